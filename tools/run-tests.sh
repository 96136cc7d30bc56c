#!/usr/bin/env bash
# Every test: the native suite, the same suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, the same suite with ThreadSanitizer, the
# cross-built Windows suite under Wine, and a smoke fuzz of every fuzz target.
set -euo pipefail
KORVA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORVA_ROOT/tools/lib.sh"

ensure_packages cmake ninja-build g++ googletest pkgconf binutils libsndfile1-dev libpng-dev libcli11-dev python3-numpy python3-pytest fp-compiler
ensure_i386_architecture
ensure_packages g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine wine32:i386

build=${KORVA_BUILD_DIR:-$KORVA_ROOT/build}
jobs=$(nproc)

configure_and_build "$build/native" -DCMAKE_BUILD_TYPE=Release
configure_and_build "$build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_SANITIZE=ON
configure_and_build "$build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TSAN=ON
configure_and_build "$build/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$KORVA_ROOT/cmake/toolchains/mingw-i686.cmake"

# A program that ThreadSanitizer saw race exits with status 66: its test fails.
for tree in native sanitize tsan; do
  echo "== testing $tree"
  ctest --test-dir "$build/$tree" --output-on-failure --parallel "$jobs"
done

# A private Wine prefix, made before the tests; no prompts for the .NET and
# HTML runtimes. The Windows programs run one at a time: two Wine starts at
# once can race to start the Wine server. One server stays up for them all:
# a server that exits a few seconds after a program can drop the next
# program's connection as it goes ("recvmsg: Connection reset by peer"). It
# and the services it starts hold /dev/null, not the pipes CTest reads.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1 || echo "wineboot failed; the Windows tests will say why"
wineserver --wait
wineserver --persistent </dev/null >/dev/null 2>&1 || true
wineboot </dev/null >/dev/null 2>&1 || true
echo "== testing windows"
status=0
ctest --test-dir "$build/windows" --output-on-failure || status=$?
wineserver --kill || true
wineserver --wait

# A smoke fuzz: every fuzz target for 10 s from its seed corpus, in parallel
# (a minute of fuzzing in all). tools/run-fuzz.sh alone runs the long campaign.
echo "== smoke fuzzing"
bash "$KORVA_ROOT/tools/run-fuzz.sh" 10 || status=$?
exit "$status"
