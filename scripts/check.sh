#!/usr/bin/env bash
# The fault-finding build in build-check/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# libFuzzer coverage): runs the whole test suite under the sanitizers, then fuzzes the save file
# for a bounded time on the seed corpus of real saves (tests/saves/corpus).
#   scripts/check.sh [FUZZ_SECONDS]     (60 by default; 0 runs the suite alone)
# A finding is left in build-check/findings/. Without clang and its libFuzzer runtime it says so
# and does nothing.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null 2>&1 || ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "check: skipped: clang++ with its libFuzzer and sanitizer runtimes is missing (Debian: clang libclang-rt-14-dev)"
  exit 0
fi

source scripts/bootstrap.sh
compiler_cache
if [ ! -f build-check/build.ninja ]; then
  # -O1: quick to build, and fast enough that the suite runs in about the same time as usual. The
  # art, sounds and font are the desktop build's where it has made them (./test builds it first):
  # the same files, not made a second time; and the benchmarks, which only measure, are left out.
  assets=()
  [ -f build/assets/manifest.txt ] && assets=(-DUNDEAD_WRAPS_ASSETS_FROM="$PWD/build")
  cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DCMAKE_CXX_COMPILER=clang++ "${CACHE_LAUNCHER[@]}" \
    -DUNDEAD_WRAPS_FUZZ=ON -DUNDEAD_WRAPS_BENCHMARKS=OFF "${assets[@]}" >/dev/null || exit 1
fi
if ! cmake --build build-check >build-check/last-build.log 2>&1; then
  cat build-check/last-build.log >&2
  echo "check: the sanitized build failed (log: build-check/last-build.log)" >&2
  exit 1
fi

# Any report ends the program with an error; leaks count too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
echo "check: the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-check --output-on-failure -j"$(nproc)" || exit 1

[ "$seconds" -gt 0 ] || exit 0
echo "check: fuzzing the save file for $seconds s"
mkdir -p build-check/corpus build-check/findings
if build-check/save_fuzz -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix=build-check/findings/ -print_final_stats=1 build-check/corpus tests/saves/corpus >build-check/fuzz.log 2>&1; then
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' build-check/fuzz.log)
  echo "fuzz: $runs runs, 0 crashes (log: build-check/fuzz.log)"
else
  tail -60 build-check/fuzz.log >&2
  echo "fuzz: a finding, kept in build-check/findings/ (log: build-check/fuzz.log)" >&2
  exit 1
fi
