#!/usr/bin/env bash
# Everything from a fresh machine to playing: install packages, build, start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/apps/hatchworks" "$@"
