#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build, play and test.
# As root it runs apt-get itself; otherwise it prints the one line to run.
# "setup_deps.sh fuzz" installs what the fuzzers need as well (clang and its
# libFuzzer and sanitizer runtimes).
set -eu
PKGS="cmake g++ make pkg-config liballegro4-dev libsdl1.2-dev libgtest-dev libgmock-dev
      libbenchmark-dev valgrind xvfb xauth x11-utils xdotool imagemagick sox ffmpeg"
if [ "${1:-}" = fuzz ]; then
  PKGS="$PKGS clang libclang-rt-14-dev"
fi
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
else
  echo "Some packages are missing. Run: sudo apt-get install -y --no-install-recommends$missing"
  exit 1
fi
