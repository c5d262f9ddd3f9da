#!/usr/bin/env bash
# Builds the benchmarks, runs them all and writes BENCHMARKS.md: the action system, building a
# scene, every built scene's busiest frame beside cairo and a plain frame copy, whole headless
# orders, start-up to the first frame, and the memory over a soak of 100 orders; then the figures
# of the monkey's last long run, kept in bench/monkey-long.md (tools/monkey.sh --record writes it;
# the run takes minutes under the sanitizers, so it is not repeated here).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
build=${VELMIRA_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMIRA_TESTS=OFF -DVELMIRA_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target engine_bench render_bench order_bench

run() { "$build/bench/$1" "${@:2}" 2>/dev/null | grep -E '^(BM_|-|Benchmark)' ; }
engine=$(run engine_bench)
render=$(run render_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | grep -E 'Benchmark|---|_median')
orders=$(run order_bench)
soak=$("$build/bench/order_bench" --soak 100)

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
mem=$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)
{
  echo "# Benchmarks"
  echo
  echo "Written by \`tools/benchmarks.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), on $cpu ($(nproc) cores, $mem),"
  echo "$(uname -sr), $(c++ --version | head -n 1). Release build; times are per call, one thread."
  echo
  echo "## The action system and building a scene"
  echo
  echo "5,000 nodes each running a sequence of moves, a scale, fades and call-backs, stepped for ten simulated"
  echo "seconds (items per second are simulated frames per wall-clock second); building and releasing a scene"
  echo "of 300 sprites from cached textures (items per second are scenes)."
  echo
  echo '```'
  echo "$engine"
  echo '```'
  echo
  echo "## Each built scene's busiest frame at 1136 x 640"
  echo
  echo "Median of five runs. \`BM_RenderScene\` is the game's renderer; \`BM_CairoScene\` draws the same pictures"
  echo "with cairo (no clipping, no labels); \`BM_CopyFrame\` copies a whole frame, the floor. The recipe-1 lines are"
  echo "its last step with the decoration panel open and the finish with its results panel and turning rays; the"
  echo "recipe-7 lines are each of its steps at its busiest: both whirls over the pieces in the jar, the pour with its"
  echo "stream and a cavity rising, the fridge's ice sparkle, the finish with its results panel."
  echo
  echo '```'
  echo "$render"
  echo '```'
  echo
  echo "## Whole orders and start-up"
  echo
  echo "\`BM_WholeOrder\` plays complete orders of recipe 1 through the hub (photo included); its counter is"
  echo "simulated seconds per wall-clock second. \`BM_StartupToFirstFrame\` is a cold launch up to the first"
  echo "frame drawn."
  echo
  echo '```'
  echo "$orders"
  echo '```'
  echo
  echo "## Memory over a soak of 100 orders"
  echo
  echo "Live nodes, cached textures, sounds playing and the resident size after the first order and every"
  echo "tenth, and the peak resident size of the whole run."
  echo
  echo '```'
  echo "$soak"
  echo '```'
  if [ -f bench/monkey-long.md ]; then
    echo
    cat bench/monkey-long.md
  fi
} > BENCHMARKS.md
echo "wrote BENCHMARKS.md"
