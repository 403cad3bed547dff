#!/usr/bin/env bash
# Builds Release into build/ and runs every benchmark, each beside its bare reference, under
# a private Xvfb when there is no display (the frame and start-up benchmarks need a window).
# Arguments go to every benchmark (e.g. --benchmark_format=json, --benchmark_repetitions=5);
# LEVEL=FILE builds that level file in the room build and frame benchmarks; OUT=DIR writes
# one JSON report per benchmark there.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE=Release scripts/build.sh
build_dir=${BUILD_DIR:-build}

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 121 150); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

[ -n "${OUT:-}" ] && mkdir -p "$OUT"
for bench in "$build_dir"/bench/bench_*; do
  name=$(basename "$bench")
  [ -x "$bench" ] && [ "$name" != bench_bare_window ] || continue
  args=("$@")
  case "$name" in
    bench_room_build|bench_frame) [ -n "${LEVEL:-}" ] && args+=(--level "$LEVEL") ;;
  esac
  [ -n "${OUT:-}" ] && args+=(--benchmark_out="$OUT/$name.json" --benchmark_out_format=json)
  echo "== $name"
  "$bench" "${args[@]}"
done
