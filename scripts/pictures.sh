#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the pictures in docs/ (or in the folder given): the demonstration window at start
# and after each preset, and sheets of the gauge and the vertical label; then the window at
# start on a screen of device pixel ratio 2 (window-ratio2.png). Needs no display.
#   scripts/pictures.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build-pictures -DCMAKE_BUILD_TYPE=Release -DLX_TESTS=OFF -DLX_BENCH=OFF -DLX_FUZZ=OFF
folder=${1:-docs}
QT_QPA_PLATFORM=offscreen build-pictures/tools/lxsnapshot "$folder"
scaled=$(mktemp -d)
trap 'rm -rf "$scaled"' EXIT
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build-pictures/tools/lxsnapshot "$scaled"
cp "$scaled/window.png" "$folder/window-ratio2.png"
