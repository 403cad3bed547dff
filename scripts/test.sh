#!/usr/bin/env bash
# Everything from a fresh machine to a tested build: install packages, build, run every test.
# Tests that need a display run under a private Xvfb started here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${BUILD_DIR:-build}

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if [ ! -e "/tmp/.X11-unix/X$n" ]; then
      # Without a display the window tests report themselves skipped.
      echo "test: Xvfb did not start; window tests will be skipped" >&2
      kill "$xvfb_pid" 2>/dev/null || true
      xvfb_pid=""
      unset DISPLAY
    fi
    break
  done
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

ctest --test-dir "$build_dir" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600
