#!/usr/bin/env bash
# The soak: the game headless for SOAK_MINUTES of game time (default 60), watched for broken
# invariants (tests/soak/SoakWalk.cpp): a long scripted walk between two rooms, in the Release
# build (build/), whose heap growth per game hour is the figure that counts, and under ASan and
# UBSan with leak detection (the build of scripts/sanitize.sh, build-asan/), where any report
# fails it; then the autoplay bot playing new games to the credits, under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang
minutes=${SOAK_MINUTES:-60}
jobs=${JOBS:-$(nproc)}

# Release.
BUILD_DIR=build scripts/build.sh >/dev/null
echo "soak: release build, the walk for $minutes game minutes"
build/tests/soak_walk --minutes "$minutes" >/dev/null

# Sanitizers.
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHATCHWORKS_SANITIZE=ON \
  -DHATCHWORKS_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs" --target soak_walk >/dev/null
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "soak: ASan and UBSan build, the walk for $minutes game minutes"
build-asan/tests/soak_walk --minutes "$minutes" >/dev/null
echo "soak: ASan and UBSan build, the autoplay for $minutes game minutes"
build-asan/tests/soak_walk --autoplay --minutes "$minutes" >/dev/null
