#!/usr/bin/env bash
# The game in a browser.
#   scripts/web.sh build [FOLDER]     builds the page into FOLDER (build-web/ by default): FOLDER/site/
#   scripts/web.sh serve [FOLDER]     builds it and serves FOLDER/site/ on 127.0.0.1, printing the address
# It builds the desktop game first (build/, as ./play does): the page uses the assets, the
# catalogue and the logo its host tools made. The SDL2 family for the browser comes from
# scripts/web_deps.sh, built once into the user's cache.
set -euo pipefail
cd "$(dirname "$0")/.."
action=${1:-build}
folder=${2:-build-web}
case "$action" in build | serve) ;; *)
  echo "usage: scripts/web.sh build|serve [FOLDER]" >&2
  exit 2
  ;;
esac

source scripts/bootstrap.sh
install_missing_packages
install_web_packages || exit 3
build_game
prefix=$(scripts/web_deps.sh | tail -1)

# Debian's emscripten runs its JavaScript tools with the machine's node, which finds their modules
# only where Debian keeps them when told.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The browser build's compiles are kept in the user's cache beside the SDL2 family (ccache): a
# fresh clone, as CI's is, compiles only what differs from a build made on this machine before.
# em++ is a script that runs the machine's clang: both name the compiler a compile was made by.
cache=${UNDEAD_WRAPS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/undead-wraps/web}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=$cache/ccache CCACHE_BASEDIR=$PWD CCACHE_MAXSIZE=1G
  # Read whole, not through head: emcc fails on the pipe head closes, and so would this script.
  compiler=$(emcc --version)
  export CCACHE_COMPILERCHECK="string:${compiler%%$'\n'*} $(stat -Lc '%s %Y' /usr/bin/clang 2>/dev/null)"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The prefix is named after its versions: a new one is a new configuration.
if [ "$(cat "$folder/deps-prefix.txt" 2>/dev/null)" != "$prefix" ]; then
  rm -f "$folder/CMakeCache.txt"
fi
if [ ! -f "$folder/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DUNDEAD_WRAPS_HOST_BUILD="$PWD/build" "${launcher[@]}" \
    -DUNDEAD_WRAPS_WARNINGS_AS_ERRORS="${UNDEAD_WRAPS_WERROR:-OFF}" >/dev/null
  echo "$prefix" >"$folder/deps-prefix.txt"
fi
jobs=${UNDEAD_WRAPS_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
if ! cmake --build "$folder" -j"$jobs" >"$folder/last-build.log" 2>&1; then
  cat "$folder/last-build.log" >&2
  echo "The browser build failed (log: $folder/last-build.log)." >&2
  exit 1
fi
echo "The page: $folder/site/index.html"
[ "$action" = serve ] || exit 0
exec /usr/bin/python3 scripts/web_server.py "$folder/site"
