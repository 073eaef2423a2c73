#!/usr/bin/env bash
# Installs the Debian packages Critter Boutique needs, only those that are missing.
# Safe to run again and again: when everything is there it only checks and exits.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libmpg123-dev libasound2-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libplist-dev zlib1g-dev libpng-dev
  libcairo2-dev libmp3lame-dev libebur128-dev libespeak-ng-dev espeak-ng-data libstb-dev
  fonts-comfortaa
  openjdk-17-jdk-headless
  librapidxml-dev emscripten chromium libimagequant-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "setup-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup-deps: missing packages: ${missing[*]}" >&2
  echo "setup-deps: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
