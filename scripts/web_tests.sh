#!/usr/bin/env bash
# The browser build and its tests in a real browser (tests/web/run_browser_tests.py), after the
# desktop suite: ./test runs it. Where emscripten or Chromium cannot be had (no root to install
# them, no archive to fetch the SDL2 family's sources from) it says the browser tests are
# skipped, and why, and passes.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/bootstrap.sh
if ! install_web_packages; then
  echo "browser tests: skipped: emscripten or Chromium is missing and cannot be installed here"
  exit 0
fi
scripts/web.sh build build-web
status=$?
if [ "$status" -eq 3 ]; then
  echo "browser tests: skipped: the browser build's SDL2 family cannot be built here (see above)"
  exit 0
elif [ "$status" -ne 0 ]; then
  exit "$status"
fi
# The pictures of the phone-sized page go beside the scenarios' own.
exec /usr/bin/python3 tests/web/run_browser_tests.py build-web/site build/undead-wraps "$@"
