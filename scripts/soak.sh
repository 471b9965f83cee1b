#!/usr/bin/env bash
# A long headless run of the autoplayer on a new game, as a player's long session would be:
#   scripts/soak.sh [DAYS] [SEED]        (100 days, seed 1 by default; builds what is needed)
# It checks every day line (the balance is the last one plus the day's takings, less what the store
# visit bought), that the run ends cleanly and that the save holds the last balance, and samples the
# game's resident memory five times a second to show whether it stays flat. Not a test: it takes
# minutes.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/bootstrap.sh
setup
days=${1:-100}
seed=${2:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

game=$(readlink -f build/undead-wraps)
start=$(date +%s)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/undead-wraps --headless --autoplay --days "$days" --seed "$seed" \
  --data-dir "$work/data" >"$work/days.log" 2>"$work/errors.log" &
pid=$!
# Each sample: the resident memory now and its peak so far, in KiB, of the game's own process.
# Until it has become the game, the process is the shell that starts it: not sampled.
: >"$work/rss.log"
while kill -0 "$pid" 2>/dev/null; do
  if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$game" ]; then
    awk '/VmRSS/ {rss = $2} /VmHWM/ {peak = $2} END {if (rss) print rss, peak}' "/proc/$pid/status" 2>/dev/null >>"$work/rss.log"
  fi
  sleep 0.2
done
wait "$pid"
code=$?
seconds=$(($(date +%s) - start))

awk -v days="$days" -v code="$code" -v seconds="$seconds" -v save="$(cat "$work/data/ArchiveData_StoreData.json" 2>/dev/null)" '
  FILENAME ~ /rss/ { rss[++samples] = $1; if ($2 > peak) peak = $2; next }
  /^day [0-9]+:/ {
    n++
    match($0, /takings [0-9]+/); takings = substr($0, RSTART + 8, RLENGTH - 8)
    match($0, /balance [0-9]+/); balance = substr($0, RSTART + 8, RLENGTH - 8)
    if (n == 1) expected = balance - takings  # the start balance is the first line less its takings
    expected += takings
    if (balance != expected) { bad++; print "day " n ": balance " balance ", expected " expected > "/dev/stderr" }
    line = $0
    while (match(line, /for [0-9]+/)) { expected -= substr(line, RSTART + 4, RLENGTH - 4); line = substr(line, RSTART + RLENGTH) }
    total += takings
  }
  END {
    quarter = int(samples / 4); if (quarter < 1) quarter = 1
    for (i = 1; i <= quarter; i++) early += rss[i]
    for (i = samples - quarter + 1; i <= samples; i++) late += rss[i]
    saved = (save ~ "\"currentCoins\":" expected ",") ? "yes" : "NO"
    printf "%d days in %d s, exit code %d; %d days whose balance is not the last plus the takings; takings %d in all\n", n, seconds, code, bad, total
    printf "the save holds the last balance (%d): %s\n", expected, saved
    if (samples > 0) printf "resident memory of the game (%d samples): %.1f MB over the first quarter of the run, %.1f MB over the last, %.1f MB at the peak\n", samples, early / quarter / 1024, late / quarter / 1024, peak / 1024
    else print "resident memory: the run ended before it could be sampled"
    exit (n == days && bad == 0 && code == 0 && saved == "yes") ? 0 : 1
  }' "$work/rss.log" "$work/days.log"
result=$?
if [ -s "$work/errors.log" ]; then
  echo "stderr of the run:" >&2
  grep -v '^\r' "$work/errors.log" | tail -20 >&2
fi
exit $result
