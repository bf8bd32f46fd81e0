#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package the build, the tests and the demo need.
# Run as root; packages already present are left as they are.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-dev clang-format
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libpng-dev zlib1g-dev libarchive-dev libsqlite3-dev unzip
  libfuse3-dev fuse3
  z80dasm pasmo
  fonts-liberation fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick
  desktop-file-utils shared-mime-info appstream xdg-utils libfile-mimeinfo-perl bubblewrap
  fuse-emulator-utils
  dpkg-dev lintian debootstrap
  groff-base zsh fish
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
