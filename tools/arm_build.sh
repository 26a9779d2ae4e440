#!/bin/sh
# make arm: cross-builds `game` and `editor` for 32-bit ARM Linux as a
# handheld build (the real chip, no simulated one), with Debian's ARM EABI
# compiler against Debian's own ARM builds of Allegro 4 and SDL 1.2 in a
# local system root, and the recorded runs' `replay_run` that `make arm-test`
# plays them with. Installs the cross compiler and qemu-user when missing
# (as root; otherwise it prints the line to run).
set -eu
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=$2
missing=""
for p in g++-arm-linux-gnueabi qemu-user pkg-config; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Run: sudo apt-get install -y --no-install-recommends$missing"
    exit 1
  fi
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi
"$(dirname "$0")/arm_sysroot.sh" "$out/sysroot"
export QX_ARM_SYSROOT="$out/sysroot"
cmake -S . -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/arm-linux-gnueabi.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_GP2X_HANDHELD=ON -DQX_BUILD_TESTS=OFF -DQX_BUILD_REPLAY=ON \
  -DQX_GENERATE_DATA=OFF >/dev/null
cmake --build "$out/build" -j "$jobs" --target game editor replay_run
if command -v file >/dev/null; then file "$out/build/game/flow/game" "$out/build/editor/editor" | sed "s/, BuildID[^,]*//"; fi
