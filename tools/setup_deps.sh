#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build, play and test,
# the file readers' fuzzers among the tests (clang and its libFuzzer and
# sanitizer runtimes). As root it runs apt-get itself; otherwise it prints the
# one line to run.
set -eu
PKGS="cmake g++ make pkg-config liballegro4-dev libsdl1.2-dev libgtest-dev libgmock-dev
      libbenchmark-dev valgrind xvfb xauth x11-utils xdotool imagemagick sox ffmpeg
      clang libclang-rt-14-dev"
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
