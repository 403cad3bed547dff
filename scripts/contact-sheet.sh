#!/usr/bin/env bash
# Renders the contact sheet of the hero's poses, every fighter and every room theme to a PNG
# (default /tmp/hatchworks-contact-sheet.png) and runs its checks; needs Xvfb or a display.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/hatchworks-contact-sheet.png}
build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" -j"${JOBS:-6}" --target test_game_content >/dev/null
run=("$build_dir/tests/test_game_content" --gtest_filter='ContactSheet.*')
if [ -z "${DISPLAY:-}" ]; then
  HATCHWORKS_CONTACT_SHEET="$out" xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
else
  HATCHWORKS_CONTACT_SHEET="$out" "${run[@]}"
fi
echo "contact sheet: $out"
