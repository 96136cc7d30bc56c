#!/usr/bin/env bash
# The main job: builds the library and the receiver for Linux and runs it.
# Without arguments it receives the embedded band into receiver-out/ (replacing
# what an earlier run left there); any arguments go to the receiver instead,
# e.g. bash tools/run-receiver.sh recording.wav -f 7100 -m usb -o out
set -euo pipefail
KORVA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORVA_ROOT/tools/lib.sh"

ensure_packages cmake ninja-build g++ pkgconf libsndfile1-dev libpng-dev libcli11-dev
build=${KORVA_BUILD_DIR:-$KORVA_ROOT/build}/example
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DKORVA_BUILD_TESTS=OFF
if (($# == 0)); then
  set -- --output receiver-out --force
fi
"$build/bin/korva-receiver" "$@"
