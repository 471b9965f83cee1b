# A fresh Debian tree, for the checks on a fresh machine (scripts/package_on_a_fresh_machine.sh,
# scripts/build_on_a_fresh_machine.sh). Sourced, not run, after the script has set `check` to
# its own name ("fresh-machine check"), which its lines start with. Needs root.
#
#   skip WHY...             says the check is skipped, and why, and exits 0
#   fail WHAT...            says the check failed, and what, and exits 1
#   step WHAT...            a heading in the check's output
#   host_tools PACKAGE...   installs on this machine what the check itself needs
#   make_fresh_tree [all]   debootstrap --variant=minbase of this machine's suite from its mirror,
#                           in $tree, reaching the archive as this machine's apt does; with "all",
#                           /dev and /sys too (for X servers and a browser), not /proc alone.
#                           Unmounted and removed at exit, unless KEEP_TREE is set.
#   in_tree COMMAND...      runs COMMAND in the tree as root, with a clean environment
#   tree_packages           the packages installed in the tree, one a line, sorted

skip() {
  echo "$check skipped: $*"
  exit 0
}
fail() {
  echo "$check FAILED: $*" >&2
  exit 1
}
step() { echo "== $*"; }

host_tools() {
  local tools=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || tools+=("$p")
  done
  [ ${#tools[@]} -eq 0 ] && return 0
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends)
  "${apt[@]}" install "${tools[@]}" >/dev/null 2>&1 ||
    { apt-get -q update >/dev/null 2>&1 && "${apt[@]}" install "${tools[@]}" >/dev/null 2>&1; } ||
    skip "cannot install ${tools[*]} from Debian's packages"
}

tree=""
unmount_tree() {
  [ -n "$tree" ] || return 0
  local m
  # Deepest first: the /dev and /sys trees hold mounts of their own.
  for m in $(findmnt -rn -o TARGET | grep "^$tree/" | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}
remove_tree() {
  unmount_tree
  [ -n "$tree" ] || return 0
  if [ -n "${KEEP_TREE:-}" ]; then
    echo "the Debian tree stays in $tree, the logs beside it"
  else
    rm -rf --one-file-system "$tree"
    rm -f "$tree".*
  fi
}

make_fresh_tree() {
  local suite mirror conf
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mirror=$(grep -hs -m1 -E '^URIs: ' /etc/apt/sources.list.d/debian.sources | awk '{print $2}' || true)
  [ -n "$mirror" ] || mirror=$(grep -hs -m1 -E '^deb (http|https)://' /etc/apt/sources.list | awk '{print $2}' || true)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian

  tree=$(mktemp -d /tmp/undead-wraps-fresh.XXXXXX)
  trap remove_tree EXIT
  echo "== debootstrap --variant=minbase $suite $tree $mirror"
  if ! debootstrap --variant=minbase "$suite" "$tree" "$mirror" >"$tree.log" 2>&1; then
    tail -n 5 "$tree.log"
    skip "debootstrap could not make a Debian tree here (no mirror reachable, or no right to make one)"
  fi
  # The archive's suites as this machine has them (the updates and the security suite, as a Debian
  # installed by its installer has: debootstrap names the release alone), what this machine's apt
  # needs to reach its mirror (a proxy, a frozen snapshot's dates), and its name server, so that
  # apt in the tree reaches the same archive.
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1 || grep -qs '^deb ' /etc/apt/sources.list; then
    : >"$tree/etc/apt/sources.list"
    grep -s '^deb ' /etc/apt/sources.list >"$tree/etc/apt/sources.list" || true
    for conf in /etc/apt/sources.list.d/*.sources; do
      [ -f "$conf" ] && cp "$conf" "$tree/etc/apt/sources.list.d/"
    done
  fi
  for conf in /etc/apt/apt.conf.d/*; do
    grep -qs '^Acquire::' "$conf" && cp "$conf" "$tree/etc/apt/apt.conf.d/"
  done
  [ -f /etc/resolv.conf ] && cp -L /etc/resolv.conf "$tree/etc/resolv.conf"
  mount -t proc proc "$tree/proc"
  if [ "${1:-}" = all ]; then
    mount --rbind /dev "$tree/dev" && mount --make-rslave "$tree/dev"
    mount --rbind /sys "$tree/sys" && mount --make-rslave "$tree/sys"
  fi
  echo "$(tree_packages | wc -l) packages in the fresh tree"
}

in_tree() {
  chroot "$tree" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin:/usr/games \
    DEBIAN_FRONTEND=noninteractive "$@"
}

tree_packages() {
  chroot "$tree" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort
}
