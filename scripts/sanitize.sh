#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on:
# clang, RelWithDebInfo, every library and executable instrumented (HATCHWORKS_SANITIZE), built
# into build-asan/. Undefined behaviour ends the test that meets it. Leaks inside third-party
# libraries (D-Bus) are suppressed by scripts/sanitizers.supp, the GL driver is kept loaded so
# that its blocks stay reachable; a leak of ours fails the test. Window tests run under the
# suite's own Xvfb.
#   scripts/sanitize.sh            the suite
#   scripts/sanitize.sh -R Runner  the tests matching a pattern (passed on to ctest)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang
export CC=clang CXX=clang++
export BUILD_DIR=${BUILD_DIR:-build-asan}
export BUILD_TYPE=RelWithDebInfo
export CMAKE_ARGS="-DHATCHWORKS_SANITIZE=ON -DHATCHWORKS_BENCH=OFF"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa unloads its software GL driver when the last window closes; the blocks the driver still
# points to would then look leaked. Loaded from the start, it stays until the process ends.
for driver in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  if [ -e "$driver" ]; then export LD_PRELOAD=$driver; break; fi
done
if [ $# -gt 0 ]; then
  scripts/build.sh
  exec ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 1200 "$@"
fi
exec scripts/test.sh
