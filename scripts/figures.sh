#!/usr/bin/env bash
# Measures the README's figures on this machine and writes them into the README's performance,
# install and autoplayer tables (between their <!-- figures: ... --> markers): the benchmarks,
# the program headless and in a window on an X server of its own, the install and 30 autoplayed
# days. It builds what is needed first (build/ with the benchmarks, as ./test does). About six
# minutes; run it on a quiet machine, as its figures are times.
#   scripts/figures.sh [README]      (README.md by default)
set -euo pipefail
cd "$(dirname "$0")/.."
readme=${1:-README.md}
source scripts/bootstrap.sh
setup tests
for tool in Xvfb xdotool taskset; do
  command -v "$tool" >/dev/null || { echo "figures: $tool is missing (apt-get install xvfb xdotool util-linux)" >&2; exit 1; }
done
exec /usr/bin/python3 scripts/figures.py build "$readme"
