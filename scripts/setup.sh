#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build needs from Debian's archive (only what is missing), then
# configures and builds into the given folder with the given extra CMake options.
#   scripts/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libicu-dev libgtest-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core clang libclang-rt-14-dev
          qt6-tools-dev libqt6opengl6-dev libxcb1-dev xvfb openbox xdotool wmctrl x11-utils
          xfwm4 dbus-daemon at-spi2-core
          qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtquick-window
          qml6-module-qtqml-workerscript
          python3-dev python3-pyqt6 pyqt6-dev sip-tools python3-pyqtbuild)
# A Wayland compositor (headless) and Qt's Wayland platform, for the tests of boxes there.
packages+=(weston qt6-wayland)
# The layout and lint checks of scripts/check-style.sh.
packages+=(clang-format clang-tidy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir" --parallel
