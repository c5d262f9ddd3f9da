#!/usr/bin/env bash
# Runs the monkey (every scene on three screens) in parallel processes and adds up what the runs
# counted: events, simulated seconds, scene changes, restarts after the game exited, failures,
# and the wall time.
#
#   tools/monkey.sh [BUILD_DIR] [--record FILE]
#
# BUILD_DIR holds tests/game_tests (default build). VELMIRA_MONKEY_SECONDS (simulated seconds per
# scene and screen) and VELMIRA_MONKEY_EVENTS (events of all runs together: the long mode) pass
# through to the runs. A build made with -DVELMIRA_SANITIZE=ON runs under AddressSanitizer and
# UndefinedBehaviorSanitizer. --record writes the figures as a Markdown section to FILE, which
# tools/benchmarks.sh copies into BENCHMARKS.md. Exit status 1 when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
record=
while [ $# -gt 0 ]; do
  case $1 in
    --record) record=$2; shift 2 ;;
    *) build=$1; shift ;;
  esac
done
bin=$build/tests/game_tests
[ -x "$bin" ] || { echo "monkey: $bin is not built" >&2; exit 2; }

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitize.supp:print_suppressions=0}

start=$(date +%s.%N)
status=0
for ((i = 0; i < jobs; i++)); do
  GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$bin" --gtest_filter='EverySceneOnThreeScreens/Monkey.*' \
    >"$logs/$i.txt" 2>&1 &
done
for job in $(jobs -p); do wait "$job" || status=1; done
end=$(date +%s.%N)

cat "$logs"/*.txt | grep -E '^[A-Za-z0-9]+ on [0-9]+x[0-9]+ with seed|^  shrunk to|^==[0-9]+==ERROR|runtime error' || true
sanitized=no
grep -q 'VELMIRA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null && sanitized=yes
figures=$(cat "$logs"/*.txt | awk -v t0="$start" -v t1="$end" -v sanitized="$sanitized" '
  /^monkey-run:/ {
    gsub(",", "")
    for (i = 1; i <= NF; i++) {
      if ($i == "events") e += $(i + 1)
      if ($i == "seconds") s += $(i + 1)
      if ($i == "changes") c += $(i + 1)
      if ($i == "restarts") r += $(i + 1)
      if ($i == "failures") f += $(i + 1)
    }
    n++
  }
  END {
    printf "runs %d, events %d, simulated seconds %.0f, scene changes %d, restarts %d, failures %d, wall %.1f s, sanitizers %s\n",
      n, e, s, c, r, f, t1 - t0, sanitized
  }')
echo "monkey: $figures"
if [ "$status" -ne 0 ] || ! grep -q 'failures 0, wall' <<<"$figures"; then status=1; fi

if [ -n "$record" ]; then
  {
    echo "## The monkey's long run"
    echo
    echo "Random input on every scene and three screens, under AddressSanitizer and UndefinedBehaviorSanitizer,"
    echo "run in $jobs parallel processes by \`VELMIRA_MONKEY_EVENTS=${VELMIRA_MONKEY_EVENTS:-} tools/monkey.sh $build --record $record\`"
    echo "on $(date -u '+%Y-%m-%d %H:%M UTC'), on $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')."
    echo "Events are the monkey's own (a tap, a drag, a long press, a back key, a trip to the background, a wait);"
    echo "restarts are games started again after the game exited; failures are runs that failed."
    echo
    echo '```'
    echo "$figures"
    echo '```'
  } >"$record"
  echo "monkey: wrote $record"
fi
exit "$status"
