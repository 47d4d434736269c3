#!/usr/bin/env bash
# Builds the demonstration program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release -DLX_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
exec build/demo/lxdemo
