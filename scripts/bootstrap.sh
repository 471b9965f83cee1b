# Shared set-up for ./play and ./test: install missing Debian packages, configure, build.
# Sourced, not run.

# What building and playing need: all that ./play installs.
PACKAGES=(
  cmake ninja-build g++ pkg-config                                   # the build
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev     # the engine
  libcairo2-dev                                                        # the autoplayer's chart
  libx11-dev                                                           # the window on X11: bare servers, the desktop's scale, its launch
  librsvg2-bin optipng fonts-wqy-microhei                              # art and text assets
  vorbis-tools fonttools                                               # music encoding, font subset
  python3-munkres                                                      # fonttools' lighter choice than SciPy (a third of the install)
  gettext                                                              # the text tables: found, checked, compiled
  etc1tool                                                             # the built-in logo
)

# What the tests and benchmarks add (./test): none of it is needed to build or to play.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev                           # tests and benchmarks
  xvfb xauth openbox                                                   # the window tested on X servers, with and without a window manager
  xdotool                                                              # the window measured as a player drives it (scripts/figures.sh)
  ccache                                                               # compiles a fresh clone shares with earlier builds on this machine
  android-libetc1-dev                                                  # the codec the built-in logo is checked against
  openjdk-17-jdk-headless                                              # the advert bridge's Java side and its tests
  desktop-file-utils appstream                                         # checks of the installed files
  clang-format-14                                                      # the code's layout, checked by ./test (scripts/format.sh)
)

# For scripts/check.sh (the sanitized suite and the fuzzing run): installed when we may, and
# without them that check says it is skipped.
OPTIONAL_PACKAGES=(clang libclang-rt-dev)

# For the browser build and its tests (scripts/web.sh, tests/web/): installed when we may; without
# them the browser tests say they are skipped, and why.
WEB_PACKAGES=(emscripten dpkg-dev chromium python3-websocket python3-pil ccache)

# Installs what the browser build lacks; returns non-zero (saying what is missing) when it cannot.
install_web_packages() {
  local missing=()
  for p in "${WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "The browser build needs: sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]}" >&2
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1; } ||
    { echo "Could not install ${missing[*]}" >&2; return 1; }
}

install_optional_packages() {
  [ "$(id -u)" -eq 0 ] || return 0
  local missing=()
  for p in "${OPTIONAL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]}" >&2
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1; } ||
    echo "Could not install ${missing[*]}; the sanitized check will be skipped" >&2
}

# install_packages WHAT PACKAGE...: installs those of the packages that are missing, in one quiet
# go (a line saying what; apt's own output, kept in build/apt-get.log, only when it fails). Without
# root it prints the line to run and stops.
install_packages() {
  local what=$1 missing=()
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages $what. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  local count="${#missing[@]} Debian packages"
  [ ${#missing[@]} -eq 1 ] && count="1 Debian package"
  echo "Installing $count $what (log: build/apt-get.log)" >&2
  mkdir -p build
  local log=build/apt-get.log
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0)
  # The package lists may be missing or stale (a fresh machine): fetched only when the install fails.
  if ! "${apt[@]}" install --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    if ! { "${apt[@]}" update && "${apt[@]}" install --no-install-recommends "${missing[@]}"; } >>"$log" 2>&1; then
      cat "$log" >&2
      echo "Could not install ${missing[*]} (log: $log)" >&2
      exit 1
    fi
  fi
}

# What building and playing need.
install_missing_packages() { install_packages "to build and play" "${PACKAGES[@]}"; }
# What the tests add.
install_test_packages() { install_packages "for the tests" "${TEST_PACKAGES[@]}"; }

# The compiler's cache, where ccache is installed: a fresh clone (as CI's is) compiles only what
# differs from a build made on this machine before, whatever folder it was made in. Sets
# CACHE_LAUNCHER to the configure options that use it (nothing without ccache).
compiler_cache() {
  CACHE_LAUNCHER=()
  command -v ccache >/dev/null || return 0
  export CCACHE_DIR=${UNDEAD_WRAPS_CCACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/undead-wraps/ccache}
  # Paths below the checkout are hashed as relative ones, and the folder a compile ran in is not
  # hashed, so that two clones share their objects (their debug information names the first).
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}
  CACHE_LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}

# build_game [tests]: configures build/ when it is new (with the tests when asked, or once asked
# of a folder configured without them), and builds what changed.
build_game() {
  # A build folder configured by hand (any generator) is built as it is, the tests added when asked.
  mkdir -p build
  compiler_cache
  if [ ! -f build/CMakeCache.txt ]; then
    # UNDEAD_WRAPS_WERROR=ON (set by CI) makes every warning an error.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${CACHE_LAUNCHER[@]}" \
      -DUNDEAD_WRAPS_WARNINGS_AS_ERRORS="${UNDEAD_WRAPS_WERROR:-OFF}" \
      -DUNDEAD_WRAPS_TESTS="$([ "${1:-}" = tests ] && echo ON || echo AUTO)" >build/last-configure.log 2>&1 ||
      { cat build/last-configure.log >&2; exit 1; }
  elif [ "${1:-}" = tests ] && ! grep -qx 'UNDEAD_WRAPS_TESTS:STRING=ON' build/CMakeCache.txt; then
    cmake -DUNDEAD_WRAPS_TESTS=ON build >build/last-configure.log 2>&1 || { cat build/last-configure.log >&2; exit 1; }
  fi
  # Quiet when all is well; the whole log when the build breaks.
  if ! cmake --build build > build/last-build.log 2>&1; then
    cat build/last-build.log >&2
    echo "The build failed (log: build/last-build.log)." >&2
    exit 1
  fi
}

# setup [tests]: what ./play needs, or with "tests" what ./test needs; then the build.
setup() {
  install_missing_packages
  [ "${1:-}" = tests ] && install_test_packages
  build_game "${1:-}"
}
