#!/usr/bin/env bash
# Installs the Debian packages Deckrunner needs to build, test and run, and only those that are
# missing. Runs apt-get as root, or through sudo when started by another user. With --fuzz it
# installs the compiler and runtime of the fuzzers instead (clang and libFuzzer).
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libpugixml-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgles-dev libegl-dev libpng-dev libasound2-dev
  libimgui-dev libharfbuzz-dev libfreetype-dev
  fonts-dejavu-core fonts-noto-cjk fonts-noto-core xvfb xauth
  python3-matplotlib
)
if [ "${1:-}" = "--fuzz" ]; then
  packages=(clang libclang-rt-dev)
elif [ $# -gt 0 ]; then
  echo "install-deps: unknown option \"$1\" (the only one is --fuzz)" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deckrunner: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
  echo "deckrunner: asking sudo for permission to run apt-get"
else
  echo "deckrunner: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
