#!/usr/bin/env bash
# The Debian package on a fresh machine: builds the game and its package (cpack -G DEB), checks
# the package with lintian, makes a fresh Debian tree with debootstrap, installs the package there
# with `apt-get install ./undead-wraps_*.deb` (which brings its dependencies from the archive, as
# on a player's machine), and runs the installed program there: three autoplayed days that buy in
# the store, drawn as a chart whose texts (the store's Chinese names among them) must all have
# glyphs in the font the chart drew them with, and the same chart as the build tree's; and the
# program copied away from its assets, which must say where it looked and stop.
#
# Not run by ./test: it takes minutes and needs the Debian mirror. .ci/run runs it when it has the
# time. It needs root (debootstrap, chroot) and a reachable mirror; where either is missing it
# says so and exits 0. A package that fails any check exits 1.
#
#   scripts/package_on_a_fresh_machine.sh          builds in build/ as ./test does
#   KEEP_TREE=1 scripts/package_on_a_fresh_machine.sh   keeps the Debian tree for a look
set -euo pipefail
cd "$(dirname "$0")/.."

check="fresh-machine check"
source scripts/fresh_tree.sh
[ "$(id -u)" -eq 0 ] || skip "it needs root for debootstrap and chroot"
# Its own tools, from Debian's packages: debootstrap, lintian, and dpkg-shlibdeps for cpack.
host_tools debootstrap lintian dpkg-dev

step "build and package"
source scripts/bootstrap.sh
setup
rm -f build/undead-wraps_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log; fail "cpack -G DEB"; }
deb=$(ls build/undead-wraps_*.deb)
dpkg-deb -f "$deb" Package Version Section Depends Installed-Size

step "lintian --pedantic $(basename "$deb")"
# Errors, warnings and pedantic tags fail the check; notes are shown.
lintian --pedantic -I "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --pedantic --fail-on error,warning,pedantic "$deb" >/dev/null 2>&1 || fail "lintian finds errors, warnings or pedantic tags in the package"
echo "no error, warning or pedantic tag"

make_fresh_tree
cp "$deb" "$tree/tmp/"

step "apt-get install ./$(basename "$deb") in the fresh tree"
in_tree apt-get update >"$tree.log" 2>&1 || { tail -n 5 "$tree.log"; skip "apt in the fresh tree cannot reach the mirror"; }
if ! chroot "$tree" sh -c "cd /tmp && env -i PATH=/usr/bin:/bin DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(basename "$deb")" >"$tree.log" 2>&1; then
  tail -n 20 "$tree.log"
  grep -qE "Failed to fetch|Temporary failure resolving|Could not connect" "$tree.log" && skip "the mirror went away during the install"
  fail "the package does not install on a fresh Debian"
fi
grep -E "^(Setting up|Unpacking) undead-wraps" "$tree.log" || true
echo "$(grep -c '^Setting up' "$tree.log") packages set up"

step "the installed program, headless, three autoplayed days with a chart"
in_tree undead-wraps --version
# No font package in the tree: fontconfig there knows only a Latin font, if any. The chart must
# draw every character of its texts from the game's own font all the same; the program says on
# stderr which characters had no glyph in the font it drew them with.
run=(--headless --autoplay --days 3 --seed 1)
in_tree env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy undead-wraps "${run[@]}" --report /tmp/days.png \
  >"$tree.log" 2>"$tree.errors" || { cat "$tree.log" "$tree.errors"; fail "the installed program failed"; }
cat "$tree.log"
grep -qE '^day 3: [0-9]+ customers arrived, [0-9]+ served' "$tree.log" || fail "the installed program did not play three days"
grep -q '; bought ' "$tree.log" || fail "the store bought nothing: the chart would show no item names"
if grep -q 'no glyph' "$tree.errors"; then
  cat "$tree.errors"
  fail "the chart's texts have characters without a glyph (drawn as boxes)"
fi
echo "every character of the chart's texts has a glyph in the font it was drawn with"
# With no window and no --data-dir it plays a new game in a throwaway folder: the user's is left alone.
[ ! -e "$tree/root/.local/share/UndeadWraps" ] || fail "the headless run touched the per-user data folder"
echo "the per-user data folder is left alone (the run played in a throwaway one)"
[ -s "$tree/tmp/days.png" ] || fail "the installed program drew no chart"
cp "$tree/tmp/days.png" build/fresh-machine-days.png
# The build tree's program, on this machine with its font package, draws the same chart.
work=$(mktemp -d)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/undead-wraps "${run[@]}" --data-dir "$work" --report build/build-tree-days.png >/dev/null 2>&1
rm -rf "$work"
cmp -s build/fresh-machine-days.png build/build-tree-days.png ||
  fail "the installed program's chart (build/fresh-machine-days.png) is not the build tree's (build/build-tree-days.png)"
echo "its chart, the build tree's to the byte: build/fresh-machine-days.png"

step "the installed program away from its assets"
in_tree sh -c 'mkdir -p /tmp/alone/bin && cp /usr/games/undead-wraps /tmp/alone/bin/'
status=0
in_tree env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /tmp/alone/bin/undead-wraps --headless >"$tree.log" 2>&1 || status=$?
cat "$tree.log"
[ "$status" -eq 1 ] || fail "it exited with $status, not 1"
[ "$(wc -l <"$tree.log")" -eq 1 ] || fail "it said more than one line"
grep -q "looked in /tmp/alone/bin/assets (no such folder) and /tmp/alone/share/undead-wraps/assets (no such folder); set UNDEAD_WRAPS_ASSETS" "$tree.log" ||
  fail "it did not name where it looked"

step "installed size"
echo "package (dpkg Installed-Size): $(in_tree dpkg-query -W -f='${Installed-Size}' undead-wraps) KiB"
du -sh "$tree/usr/games/undead-wraps" "$tree/usr/share/undead-wraps/assets" |
  sed "s|$tree||"

echo "fresh-machine check passed"
