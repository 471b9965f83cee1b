#!/usr/bin/env bash
# ./play and ./test on a fresh machine: makes a fresh Debian tree with debootstrap, puts the
# repository's files there, and runs ./play in it (headless: one autoplayed day), which must
# install what building and playing need and no package of the tests'; then ./test, which must
# add the rest and pass. It prints how many packages each installed, and their size.
#
# Not run by ./test nor by CI: it builds the game twice and the browser build once, in a machine
# of its own, which takes the better part of an hour. It needs root (debootstrap, chroot) and a
# reachable mirror; where either is missing it says so and exits 0. Its builds and tests keep to
# six processors of this machine.
#
#   scripts/build_on_a_fresh_machine.sh            ./play, then ./test
#   scripts/build_on_a_fresh_machine.sh play       ./play alone
#   KEEP_TREE=1 scripts/build_on_a_fresh_machine.sh   keeps the Debian tree for a look
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}

check="fresh-build check"
source scripts/fresh_tree.sh
[ "$(id -u)" -eq 0 ] || skip "it needs root for debootstrap and chroot"
source scripts/bootstrap.sh  # the package lists, nothing more
host_tools debootstrap
make_fresh_tree all
in_tree apt-get -q update >"$tree.log" 2>&1 || { tail -n 5 "$tree.log"; skip "apt in the fresh tree cannot reach the mirror"; }
tree_packages >"$tree.before"

# The repository's own files, as a clone would have them.
mkdir -p "$tree/src"
git ls-files -z | tar --null -T - -c | tar -x -C "$tree/src"
cpus=$(( $(nproc) < 6 ? $(nproc) : 6 ))
limits=(taskset -c "0-$((cpus - 1))" env OMP_NUM_THREADS="$cpus" CMAKE_BUILD_PARALLEL_LEVEL="$cpus" UNDEAD_WRAPS_WEB_JOBS="$cpus")

# What was installed since the list `before`: how many packages, and their installed size.
installed_since() {
  local before=$1
  tree_packages | comm -13 "$before" - >"$tree.new"
  local size
  size=$(chroot "$tree" xargs -r -a /dev/stdin dpkg-query -W -f='${Installed-Size}\n' <"$tree.new" | awk '{t += $1} END {printf "%.0f", t / 1024}')
  echo "$(wc -l <"$tree.new") packages, $size MiB installed"
}

step "./play in the fresh tree"
start=$(date +%s)
if ! in_tree "${limits[@]}" sh -c 'cd /src && ./play --headless --autoplay --days 1 --seed 1' >"$tree.play" 2>&1; then
  tail -n 40 "$tree.play"
  fail "./play failed on a fresh Debian"
fi
cat "$tree.play"
grep -qE '^day 1: [0-9]+ customers arrived' "$tree.play" || fail "./play played no day"
echo "./play took $(($(date +%s) - start)) s and installed $(installed_since "$tree.before")"
cp "$tree.new" "$tree.played"
test_only=()
for p in "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${OPTIONAL_PACKAGES[@]}" libgtest-dev googletest openjdk-17-jre-headless; do
  grep -qx "$p" "$tree.played" && test_only+=("$p")
done
[ ${#test_only[@]} -eq 0 ] || fail "./play installed packages that only the tests need: ${test_only[*]}"
echo "none of them is a test's package"

[ "$what" = play ] && { echo "fresh-build check passed (./play)"; exit 0; }

step "./test in the fresh tree"
tree_packages >"$tree.before"
start=$(date +%s)
if ! in_tree "${limits[@]}" sh -c 'cd /src && ./test' >"$tree.test" 2>&1; then
  tail -n 60 "$tree.test"
  fail "./test failed on a fresh Debian (its output: $tree.test, kept with KEEP_TREE=1)"
fi
# Its summaries: the suite's, the browser tests' (each, and the count), the sanitized suite's and
# the fuzzing's; none of them skipped.
grep -E '^([0-9]+% tests passed|browser( tests)?:|[0-9]+ passed, [0-9]+ failed|check:|fuzz:)' "$tree.test"
if grep -qE '^(browser tests|check): skipped' "$tree.test"; then
  fail "a part of ./test was skipped on a fresh Debian"
fi
echo "./test took $(($(date +%s) - start)) s and installed $(installed_since "$tree.before") more"
echo "fresh-build check passed"
