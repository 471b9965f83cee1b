#!/usr/bin/env bash
# The SDL2 family for the browser build: Debian's own source packages of SDL2, freetype,
# SDL2_ttf, SDL2_image and SDL2_mixer, built with emscripten into one prefix of static libraries.
#   scripts/web_deps.sh         builds the prefix when needed and prints its path (the last line)
# Emscripten's own ports would need a download, which its frozen cache refuses; Debian's sources
# are what the desktop build links, at the same versions.
#
# The prefix lives in the user's cache, outside the repository ($UNDEAD_WRAPS_WEB_CACHE, else
# $XDG_CACHE_HOME/undead-wraps/web, else ~/.cache/undead-wraps/web), in a folder named after what
# it is built from: emscripten's version, each source package's version and this script. It is
# built once and reused while they stand; a prefix is used only once complete (a stamp written
# last, renewed at every use), so a build cut short is built again. Where the archive cannot be
# reached the prefix used last is used, saying so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${UNDEAD_WRAPS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/undead-wraps/web}
jobs=${UNDEAD_WRAPS_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
say() { echo "web deps: $*" >&2; }

command -v emcmake >/dev/null || { say "emscripten is missing (apt-get install emscripten)"; exit 3; }
command -v dpkg-source >/dev/null || { say "dpkg-source is missing (apt-get install dpkg-dev)"; exit 3; }
# Debian's emscripten runs its JavaScript tools with the machine's node, which looks for their
# modules (acorn, terser) only where Debian puts them when told to.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# ---- the source index: a deb-src twin of the machine's own Debian entries, in a list of our own
# so that the system's apt is left as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qi '^URIs:.*debian' "$f" && sed 's/^Types: *deb$/Types: deb-src/' "$f" && echo
  done
} >"$apt_dir/parts/debian-src.sources"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && grep -E '^deb +[^ ]*debian' "$f" | sed 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

versions() {
  local p v
  for p in "${packages[@]}"; do
    v=$(apt-cache "${apt_options[@]}" showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1)
    [ -n "$v" ] || return 1
    echo "$p=$v"
  done
}

newest_complete_prefix() {
  ls -dt "$cache"/prefix-*/.complete 2>/dev/null | head -1 | xargs -r dirname
}

if ! listed=$(versions); then
  apt-get "${apt_options[@]}" update >/dev/null 2>&1 || true
  if ! listed=$(versions); then
    if old=$(newest_complete_prefix) && [ -n "$old" ]; then
      say "the Debian source index cannot be read; using the prefix built before: $old"
      echo "$old"
      exit 0
    fi
    say "the Debian source index cannot be read, and no prefix was built before"
    exit 3
  fi
fi

# Read whole, not through head: emcc fails on the pipe head closes, and so would this script.
emscripten_version=$(emcc --version)
emscripten_version=$(echo "${emscripten_version%%$'\n'*}" | awk '{print $NF == "()" ? $(NF-1) : $NF}')
key=$( { echo "emscripten $emscripten_version"; echo "$listed"; cat "$0"; } | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
  touch "$prefix/.complete"  # in use: see below
  echo "$prefix"
  exit 0
fi

# ---- fetch and unpack the sources (dpkg-source applies Debian's patches)
say "building the SDL2 family for the browser into $prefix (a few minutes, once)"
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
(cd "$work/src" && apt-get "${apt_options[@]}" source --download-only $(echo "$listed" | tr '\n' ' ') >/dev/null 2>&1) || {
  say "cannot fetch the source packages: $(echo "$listed" | tr '\n' ' ')"
  exit 3
}
source_folder() {  # the unpacked tree of a source package
  local dsc
  dsc=$(ls "$work/src/$1"_*.dsc | head -1)
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" "$work/src/$1-tree" >/dev/null)
  echo "$work/src/$1-tree"
}

build() {  # build NAME SOURCE_FOLDER CMAKE_OPTIONS...
  local name=$1 source=$2
  shift 2
  say "  $name"
  local log=$work/$name.log
  if ! { emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$work/build-$name" -j"$jobs" && cmake --install "$work/build-$name"; } >"$log" 2>&1; then
    tail -40 "$log" >&2
    say "building $name failed (log: $log)"
    exit 1
  fi
}

build SDL2 "$(source_folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(source_folder freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
build SDL2_ttf "$(source_folder libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game reads PNG alone (stb_image decodes it); JPEG would want a libjpeg of its own.
build SDL2_image "$(source_folder libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
build SDL2_mixer "$(source_folder libsdl2-mixer)" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF

echo "$listed" >"$prefix/versions.txt"
echo "emscripten=$emscripten_version" >>"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
# Another prefix may be another checkout's on this machine (a branch at other versions), which
# renews its stamp at every use: one unused for a month goes, and so does a build cut short a day
# ago.
for old in "$cache"/prefix-* "$cache"/work-*; do
  [ -e "$old" ] && [ "$old" != "$prefix" ] || continue
  if [ -f "$old/.complete" ]; then
    [ -z "$(find "$old/.complete" -mtime +30)" ] || rm -rf "$old"
  elif [ -n "$(find "$old" -maxdepth 0 -mtime +1)" ]; then
    rm -rf "$old"
  fi
done
say "done"
echo "$prefix"
