#!/usr/bin/env bash
# The benchmark: builds the Linux library and bench/ against VOLK, FFTW,
# liquid-dsp and SLEEF and runs it. Prints Google Benchmark's output and the
# closing table, which also goes to bench-out/table.md. Arguments go to the
# benchmark, e.g. bash tools/run-bench.sh --benchmark_filter='Add_S_3'
set -euo pipefail
KORVA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORVA_ROOT/tools/lib.sh"

ensure_packages cmake ninja-build g++ pkgconf libbenchmark-dev libvolk2-dev libfftw3-dev \
  libliquid-dev libsleef-dev libhwy-dev
build=${KORVA_BUILD_DIR:-$KORVA_ROOT/build}/bench
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DKORVA_BUILD_TESTS=OFF \
  -DKORVA_BUILD_EXAMPLES=OFF -DKORVA_BUILD_BENCH=ON
mkdir -p bench-out
"$build/bin/korva-bench" --table=bench-out/table.md "$@"
