# Shared set-up for ./play and ./test: install missing Debian packages, configure, build.
# Sourced, not run.

PACKAGES=(
  cmake ninja-build g++ pkg-config                                   # the build
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev     # the engine
  libcairo2-dev                                                        # the autoplayer's chart
  libx11-dev                                                           # fullscreen with no window manager
  xvfb xauth xdotool                                                   # the window tested on an X server, and measured
  librsvg2-bin optipng fonts-wqy-microhei                              # art and text assets
  vorbis-tools fonttools                                               # music encoding, font subset
  gettext                                                              # the text tables: found, checked, compiled
  etc1tool android-libetc1-dev                                         # the built-in logo and its check
  openjdk-17-jdk-headless                                              # the advert bridge's Java side and its tests
  libgtest-dev libgmock-dev libbenchmark-dev                           # tests and benchmarks
  desktop-file-utils appstream                                         # checks of the installed files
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

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  if ! apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; then
    apt-get update >/dev/null
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

build_game() {
  # A build folder configured by hand (any generator) is built as it is.
  if [ ! -f build/CMakeCache.txt ]; then
    # UNDEAD_WRAPS_WERROR=ON (set by CI) makes every warning an error.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DUNDEAD_WRAPS_WARNINGS_AS_ERRORS="${UNDEAD_WRAPS_WERROR:-OFF}" >/dev/null
  fi
  # Quiet when all is well; the whole log when the build breaks.
  if ! cmake --build build > build/last-build.log 2>&1; then
    cat build/last-build.log >&2
    echo "The build failed (log: build/last-build.log)." >&2
    exit 1
  fi
}

setup() {
  install_missing_packages
  build_game
}
