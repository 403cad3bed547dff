#!/usr/bin/env bash
# Builds the fuzzers with clang, the whole game and engine instrumented (coverage, ASan, UBSan),
# into build-fuzz/, and runs each one for a bounded time on its seeds and dictionary:
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS (default 60) each
#   scripts/fuzz.sh fuzz_script     one target
# Corpora grow in build-fuzz/corpus/<target>; a crash is written to build-fuzz/crashes/ and ends
# the run with status 1: reduce it and add it as a row of the hostile-input table test
# (tests/apps/HostileInputTest.cpp) before fixing it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-6}

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DHATCHWORKS_FUZZ=ON -DHATCHWORKS_TESTS=OFF -DHATCHWORKS_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$jobs" >/dev/null

# target -> dictionary and seed folders
declare -A dict=(
  [fuzz_level_file]=level [fuzz_room_build]=level [fuzz_saved_records]=records
  [fuzz_prefs_file]=prefs [fuzz_script]=script [fuzz_replay]=replay
)
declare -A seeds=(
  [fuzz_level_file]="tests/data/levels assets/Resources/Levels"
  [fuzz_room_build]="tests/data/levels assets/Resources/Levels"
  [fuzz_saved_records]="fuzz/seeds/records"
  [fuzz_prefs_file]="fuzz/seeds/prefs"
  [fuzz_script]="fuzz/seeds/script"
  [fuzz_replay]="fuzz/seeds/replay"
)
# Below this many covered edges a target does not see the code it tests: the libraries were
# not instrumented.
declare -A min_cov=(
  [fuzz_level_file]=900 [fuzz_room_build]=5000 [fuzz_saved_records]=900 [fuzz_prefs_file]=600 [fuzz_script]=900
  [fuzz_replay]=900
)

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_level_file fuzz_room_build fuzz_saved_records fuzz_prefs_file fuzz_script fuzz_replay)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  crashes="$build_dir/crashes"
  mkdir -p "$corpus" "$crashes"
  for folder in ${seeds[$target]}; do
    for file in "$folder"/*; do cp -n "$file" "$corpus/$(basename "$folder")-$(basename "$file")"; done
  done
  log="$build_dir/$target.log"
  echo "fuzz: $target for ${seconds}s"
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -dict="fuzz/dict/${dict[$target]}.dict" \
       -artifact_prefix="$crashes/$target-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    echo "fuzz: $target found a fault; see $log and $crashes" >&2
    grep -E "ERROR|SUMMARY|Test unit written" "$log" >&2 || true
    status=1
    continue
  fi
  cov=$(grep -oE "cov: [0-9]+" "$log" | tail -1 | cut -d' ' -f2)
  runs=$(grep -oE "stat::number_of_executed_units: [0-9]+" "$log" | cut -d' ' -f2)
  echo "fuzz: $target ran $runs inputs, $cov edges covered"
  if [ "${cov:-0}" -lt "${min_cov[$target]}" ]; then
    echo "fuzz: $target covers only $cov edges (expected ${min_cov[$target]} or more): is the game instrumented?" >&2
    status=1
  fi
done
exit $status
