#!/usr/bin/env bash
# The main job: builds the library and the example host for Linux and runs it.
set -euo pipefail
KORVA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORVA_ROOT/tools/lib.sh"

ensure_packages cmake ninja-build g++
build=${KORVA_BUILD_DIR:-$KORVA_ROOT/build}/example
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DKORVA_BUILD_TESTS=OFF
"$build/bin/korva_host_demo"
