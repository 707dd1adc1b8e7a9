#!/usr/bin/env bash
# Installs the Debian packages the build needs; only what is missing.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev ccache libpng-dev
          libfreetype-dev)
# The free faces that draw the Windows faces (docs/graphics.md, "Text").
packages+=(fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-wqy-microhei)
# vyxmachine view draws with SDL2; its tests run it on Xvfb and drive it with xdotool.
packages+=(libsdl2-dev xvfb xdotool)

# An independent reader of shortcut files, which the shortcut tests check ours against.
packages+=(liblnk-utils)
# scripts/fuzz.sh needs clang and its fuzzing runtime as well.
if [ -n "${VYX_FUZZ_DEPS:-}" ]; then
    packages+=(clang libclang-rt-14-dev)
fi
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
