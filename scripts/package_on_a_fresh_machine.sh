#!/usr/bin/env bash
# The Debian package on a fresh machine: builds the game and its package (cpack -G DEB), checks
# the package with lintian, makes a fresh Debian tree with debootstrap, installs the package there
# with `apt-get install ./undead-wraps_*.deb` (which brings its dependencies from the archive, as
# on a player's machine), and runs the installed program headless for one autoplayed day.
#
# Not run by ./test: it takes minutes and needs the Debian mirror. .ci/run runs it when it has the
# time. It needs root (debootstrap, chroot) and a reachable mirror; where either is missing it
# says so and exits 0. A package that fails any check exits 1.
#
#   scripts/package_on_a_fresh_machine.sh          builds in build/ as ./test does
#   KEEP_TREE=1 scripts/package_on_a_fresh_machine.sh   keeps the Debian tree for a look
set -euo pipefail
cd "$(dirname "$0")/.."

skip() {
  echo "fresh-machine check skipped: $*"
  exit 0
}
fail() {
  echo "fresh-machine check FAILED: $*" >&2
  exit 1
}
step() { echo "== $*"; }

[ "$(id -u)" -eq 0 ] || skip "it needs root for debootstrap and chroot"

# Its own tools, from Debian's packages: debootstrap, lintian, and dpkg-shlibdeps for cpack.
tools=()
for p in debootstrap lintian dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || tools+=("$p")
done
if [ ${#tools[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends "${tools[@]}" >/dev/null 2>&1 ||
    { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends "${tools[@]}" >/dev/null 2>&1; } ||
    skip "cannot install ${tools[*]} from Debian's packages"
fi

step "build and package"
source scripts/bootstrap.sh
setup
rm -f build/undead-wraps_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log; fail "cpack -G DEB"; }
deb=$(ls build/undead-wraps_*.deb)
dpkg-deb -f "$deb" Package Version Section Depends Installed-Size

step "lintian $(basename "$deb")"
# Errors fail the check; warnings and notes are shown.
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian finds errors in the package"
echo "no errors"

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=$(grep -hs -m1 -E '^URIs: ' /etc/apt/sources.list.d/debian.sources | awk '{print $2}' || true)
[ -n "$mirror" ] || mirror=$(grep -hs -m1 -E '^deb (http|https)://' /etc/apt/sources.list | awk '{print $2}' || true)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

tree=$(mktemp -d /tmp/undead-wraps-fresh.XXXXXX)
cleanup() {
  mountpoint -q "$tree/proc" && umount "$tree/proc"
  if [ -n "${KEEP_TREE:-}" ]; then echo "the Debian tree stays in $tree"; else rm -rf "$tree"; fi
  rm -f "$tree.log"
}
trap cleanup EXIT

step "debootstrap --variant=minbase $suite $tree $mirror"
if ! debootstrap --variant=minbase "$suite" "$tree" "$mirror" >"$tree.log" 2>&1; then
  tail -n 5 "$tree.log"
  skip "debootstrap could not make a Debian tree here (no mirror reachable, or no right to make one)"
fi
# What this machine's apt needs to reach its mirror (a proxy, a frozen snapshot's dates), and its
# name server, so that apt in the tree reaches the same archive.
for conf in /etc/apt/apt.conf.d/*; do
  grep -qs '^Acquire::' "$conf" && cp "$conf" "$tree/etc/apt/apt.conf.d/"
done
[ -f /etc/resolv.conf ] && cp -L /etc/resolv.conf "$tree/etc/resolv.conf"
mount -t proc proc "$tree/proc"
cp "$deb" "$tree/tmp/"

step "apt-get install ./$(basename "$deb") in the fresh tree"
in_tree() { chroot "$tree" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DEBIAN_FRONTEND=noninteractive "$@"; }
in_tree apt-get update >"$tree.log" 2>&1 || { tail -n 5 "$tree.log"; skip "apt in the fresh tree cannot reach the mirror"; }
if ! (cd "$tree/tmp" && chroot "$tree" sh -c "cd /tmp && env -i PATH=/usr/bin:/bin DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(basename "$deb")") >"$tree.log" 2>&1; then
  tail -n 20 "$tree.log"
  grep -qE "Failed to fetch|Temporary failure resolving|Could not connect" "$tree.log" && skip "the mirror went away during the install"
  fail "the package does not install on a fresh Debian"
fi
grep -E "^(Setting up|Unpacking) undead-wraps" "$tree.log" || true
echo "$(grep -c '^Setting up' "$tree.log") packages set up"

step "the installed program, headless, one autoplayed day"
in_tree undead-wraps --version
in_tree env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy undead-wraps --headless --autoplay --days 1 --seed 1 --report /tmp/day.png \
  | tee "$tree.log"
grep -qE '^day 1: [0-9]+ customers arrived, [0-9]+ served' "$tree.log" || fail "the installed program played no day"
# With no window and no --data-dir it plays a new game in a throwaway folder: the user's is left alone.
[ ! -e "$tree/root/.local/share/UndeadWraps" ] || fail "the headless run touched the per-user data folder"
echo "the per-user data folder is left alone (the run played in a throwaway one)"
[ -s "$tree/tmp/day.png" ] || fail "the installed program drew no chart"
cp "$tree/tmp/day.png" build/fresh-machine-day.png
echo "its chart of the day: build/fresh-machine-day.png"

step "installed size"
echo "package (dpkg Installed-Size): $(in_tree dpkg-query -W -f='${Installed-Size}' undead-wraps) KiB"
du -sh "$tree/usr/games/undead-wraps" "$tree/usr/share/undead-wraps/assets" |
  sed "s|$tree||"

echo "fresh-machine check passed"
