#!/usr/bin/env bash
# Installs every Debian package Hatchworks needs to build, play and test, and the further ones
# named as arguments (scripts/setup.sh clang: the sanitizer, fuzz and soak scripts' compiler).
# Safe to run again: it does nothing (and prints nothing) when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl-dev
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  python3
)
# clang alone lacks the sanitizer and libFuzzer runtimes.
for extra in "$@"; do
  case "$extra" in
    clang) packages+=(clang libclang-rt-14-dev) ;;
    *) packages+=("$extra") ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: need root (or sudo) to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
