#!/bin/sh
# Starts the game in a window, from the data folder where it finds its files.
set -eu
build="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "make play needs a display: DISPLAY is not set (start it from a desktop session)."
  exit 1
fi
if ! xdpyinfo >/dev/null 2>&1; then
  echo "make play needs a display: cannot open display '$DISPLAY'."
  exit 1
fi
cd "$build/data"
exec "../release/game/flow/game"
