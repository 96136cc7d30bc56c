#!/usr/bin/env bash
# Coverage-guided fuzzing with AFL++: builds the fuzz targets (AddressSanitizer
# and UndefinedBehaviorSanitizer on), replays the seed corpus through each,
# then fuzzes every target in parallel for the given seconds (default 600),
# starting from fuzz/corpus/<target>/. Findings go to <build>/fuzz/findings/;
# any crash fails the run.
#
#   tools/run-fuzz.sh [seconds] [target...]    targets: vector_math
#       vector_manipulation fourier filtering oscillators wav_input
set -euo pipefail
KORVA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORVA_ROOT/tools/lib.sh"

ensure_packages cmake ninja-build g++ afl++ pkgconf libsndfile1-dev

seconds=${1:-600}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(vector_math vector_manipulation fourier filtering oscillators wav_input)
fi
build=${KORVA_BUILD_DIR:-$KORVA_ROOT/build}
tree=$build/fuzz

# afl-gcc and afl-g++ run the system GCC and instrument the assembly it
# writes; AFL_DONT_OPTIMIZE keeps the release build's optimisation flags.
export AFL_DONT_OPTIMIZE=1 AFL_QUIET=1
CC=afl-gcc CXX=afl-g++ configure_and_build "$tree" -DCMAKE_BUILD_TYPE=Release \
  -DKORVA_FUZZ=ON -DKORVA_SANITIZE=ON -DKORVA_BUILD_TESTS=OFF -DKORVA_BUILD_EXAMPLES=OFF

# The harness catches the floating-point faults of compiled loops itself.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:handle_sigfpe=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1

for t in "${targets[@]}"; do
  echo "== replaying the $t corpus"
  "$tree/bin/korva_fuzz_$t" "$KORVA_ROOT/fuzz/corpus/$t"/*
done

echo "== fuzzing ${targets[*]} for $seconds s each"
pids=()
for t in "${targets[@]}"; do
  out=$tree/findings/$t
  rm -rf "$out"
  mkdir -p "$out"
  dict=()
  [[ -f $KORVA_ROOT/fuzz/$t.dict ]] && dict=(-x "$KORVA_ROOT/fuzz/$t.dict")
  afl-fuzz -i "$KORVA_ROOT/fuzz/corpus/$t" -o "$out" -V "$seconds" -t 5000 -m none "${dict[@]}" \
    -- "$tree/bin/korva_fuzz_$t" >"$out/afl-fuzz.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "afl-fuzz for ${targets[$i]} failed; see $tree/findings/${targets[$i]}/afl-fuzz.log"
    status=1
  fi
done

printf '%-20s %8s %12s %8s %8s %8s\n' target seconds executions paths crashes hangs
for t in "${targets[@]}"; do
  out=$tree/findings/$t/default
  stat() { sed -n "s/^$1 *: *//p" "$out/fuzzer_stats" 2>/dev/null; }
  crashes=$(find "$out/crashes" -type f ! -name README.txt 2>/dev/null | wc -l)
  hangs=$(find "$out/hangs" -type f 2>/dev/null | wc -l)
  printf '%-20s %8s %12s %8s %8s %8s\n' "$t" "$(stat run_time)" "$(stat execs_done)" \
    "$(stat corpus_count)" "$crashes" "$hangs"
  if ((crashes > 0)); then
    echo "   crashes of $t: $out/crashes (replay: $tree/bin/korva_fuzz_$t FILE)"
    status=1
  fi
done
exit "$status"
