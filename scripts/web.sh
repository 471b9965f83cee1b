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
# The prefix is named after its versions: a new one is a new configuration.
if [ "$(cat "$folder/deps-prefix.txt" 2>/dev/null)" != "$prefix" ]; then
  rm -f "$folder/CMakeCache.txt"
fi
if [ ! -f "$folder/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DUNDEAD_WRAPS_HOST_BUILD="$PWD/build" \
    -DUNDEAD_WRAPS_WARNINGS_AS_ERRORS="${UNDEAD_WRAPS_WERROR:-OFF}" >/dev/null
  echo "$prefix" >"$folder/deps-prefix.txt"
fi
if ! cmake --build "$folder" -j"${UNDEAD_WRAPS_WEB_JOBS:-6}" >"$folder/last-build.log" 2>&1; then
  cat "$folder/last-build.log" >&2
  echo "The browser build failed (log: $folder/last-build.log)." >&2
  exit 1
fi
echo "The page: $folder/site/index.html"
[ "$action" = serve ] || exit 0
exec /usr/bin/python3 scripts/web_server.py "$folder/site"
