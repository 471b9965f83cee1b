#!/usr/bin/env bash
# The C++ files laid out as .clang-format says, by Debian 12's clang-format 14 (the package
# clang-format-14). The tool's version is pinned: another one lays some lines out otherwise, so
# the tree is formatted and checked with this one alone.
#   scripts/format.sh                  formats every C++ file git tracks, in place
#   scripts/format.sh FILE...          formats those files
#   scripts/format.sh --check [FILE...] changes nothing: names each file that differs from the
#                                      layout and exits 1 when one does, 0 when none does
# Without clang-format 14 the check says it is skipped and exits 0; formatting refuses (exit 1)
# rather than lay the code out with another version.
set -uo pipefail
cd "$(dirname "$0")/.."
readonly pinned=14

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi

tool=""
for candidate in clang-format-$pinned clang-format; do
  command -v "$candidate" >/dev/null 2>&1 || continue
  version=$("$candidate" --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')
  if [ "$version" = "$pinned" ]; then
    tool=$candidate
    break
  fi
done
if [ -z "$tool" ]; then
  why="clang-format $pinned is missing (Debian: apt-get install clang-format-$pinned)"
  if $check; then
    echo "format: skipped: $why"
    exit 0
  fi
  echo "format: $why; another version would lay the code out otherwise" >&2
  exit 1
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P 6 "$tool" -i --style=file
  exit $?
fi

mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P 6 "$tool" --dry-run --Werror --style=file 2>&1 >/dev/null |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format-violations.*/\1/p' | sort -u)
if [ ${#differing[@]} -gt 0 ]; then
  printf '  %s\n' "${differing[@]}"
  echo "format: ${#differing[@]} of ${#files[@]} files differ from .clang-format (scripts/format.sh lays them out)" >&2
  exit 1
fi
echo "format: every one of the ${#files[@]} files is laid out as .clang-format says"
