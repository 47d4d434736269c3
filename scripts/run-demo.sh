#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the demonstration program and starts it. Without a display it draws the window
# into pictures instead, so that a headless machine still shows what the program looks like.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release -DLX_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  pictures=build/pictures
  # The tool's messages matter only when it fails; Qt's start-up notices would bury the sentence.
  if log=$(QT_QPA_PLATFORM=offscreen build/tools/lxsnapshot "$pictures" 2>&1 >/dev/null); then
    echo "There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set), so pictures of it were written to $pictures/ instead." >&2
  else
    echo "$log" >&2
    echo "There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set), and pictures of it could not be written to $pictures/ either." >&2
  fi
  exit 1
fi
exec build/demo/lxdemo
