#!/bin/sh
# Makes a system root of Debian's own 32-bit ARM (armel) builds of Allegro 4
# and SDL 1.2, with everything they need, for cross-building: the packages
# are downloaded and unpacked into the folder given, never installed on this
# machine (the armel packages cannot be installed beside the amd64 ones).
# Needs root for apt; the armel architecture is added only while it runs.
set -eu
root=$1
[ -f "$root/.complete" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Making the ARM system root needs root (dpkg --add-architecture armel, apt-get update)." >&2
  exit 1
fi
added=""
if ! dpkg --print-foreign-architectures | grep -qx armel; then
  dpkg --add-architecture armel
  added=1
fi
cleanup() { if [ -n "$added" ]; then dpkg --remove-architecture armel || true; fi; }
trap cleanup EXIT
apt-get update -qq
debs="$root.debs"
rm -rf "$root" "$debs"
mkdir -p "$root" "$debs"
chown _apt "$debs" 2>/dev/null || true
# The closure of what the three need, without the virtual names.
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances --no-pre-depends liballegro4-dev:armel libsdl1.2-dev:armel libstdc++-12-dev:armel |
  grep -v '^[ <]' | sort -u > "$debs/closure"
# ARM packages, and those for every architecture (headers, data); the amd64
# tools that some of them name are this machine's own.
grep ':armel$' "$debs/closure" > "$debs/list" || true
grep -v ':armel$' "$debs/closure" | xargs -r apt-cache show --no-all-versions 2>/dev/null |
  awk '/^Package:/ { p = $2 } /^Architecture: all/ { print p }' | sort -u >> "$debs/list"
echo "Downloading $(wc -l < "$debs/list") armel packages into $debs"
(cd "$debs" && xargs apt-get download -qq < list)
for d in "$debs"/*.deb; do dpkg-deb -x "$d" "$root"; done
touch "$root/.complete"
