#!/usr/bin/env bash
# Remakes the pictures in docs/ (or in the folder given): the demonstration window at start
# and after each preset, and sheets of the gauge and the vertical label. Needs no display.
#   scripts/pictures.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build-pictures -DCMAKE_BUILD_TYPE=Release -DLX_TESTS=OFF -DLX_BENCH=OFF -DLX_FUZZ=OFF
QT_QPA_PLATFORM=offscreen build-pictures/tools/lxsnapshot "${1:-docs}"
