#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Idempotent: asks dpkg what is missing and installs only that.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-posix cmake make g++ pkg-config
  wine wine32:i386 xvfb xauth googletest libgtest-dev libgmock-dev libbenchmark-dev
  xdotool imagemagick libcairo2-dev libmp3lame-dev libmpg123-dev libstb-dev fonts-dejavu-core
  lame python3 nsis
  clang-14 libclang-rt-14-dev libfuzzer-14-dev clang-format
  libxi6:i386
  zlib1g-dev libz-mingw-w64-dev libsdl2-dev libx11-dev libxext-dev
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
