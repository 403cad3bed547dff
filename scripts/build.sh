#!/usr/bin/env bash
# Configures and builds Hatchworks into build/ (Release by default; BUILD_TYPE=Debug for a debug build).
# BUILD_DIR, CMAKE_ARGS (more configure options) and JOBS (parallel jobs) change the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}"
