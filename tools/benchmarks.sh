#!/usr/bin/env bash
# Builds the benchmarks, runs them all and writes BENCHMARKS.md: the action system, building a
# scene, every built scene's frames as play draws them beside cairo drawing the same frames, and a
# frame copy in cache and through memory, chosen moments of each scene, the rays' cost per pixel, the
# photo's PNG settings and its frames, whole headless orders, start-up to the first frame, and the
# memory over a soak of 100 orders; the web page's frames beside the native build's (bench/web.md,
# from tools/web_bench.sh); then the figures of the monkey's last long run, kept in bench/monkey-long.md
# (tools/monkey.sh --record writes it; the run takes minutes under the sanitizers, so it is not
# repeated here).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
build=${VELMIRA_BENCH_DIR:-build-bench}
# GCC 12 at -O3 warns of an uninitialised string in designated initialisers of string members
# (a false alarm that -O2 does not raise); warnings are errors, so that one is off here.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMIRA_TESTS=OFF -DVELMIRA_BENCHMARKS=ON \
  -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized >/dev/null
cmake --build "$build" -j "$(nproc)" --target engine_bench render_bench order_bench worst_frame

run() { "$build/bench/$1" "${@:2}" 2>/dev/null | grep -E '^(BM_|-|Benchmark)' ; }
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
engine=$(run engine_bench)
# The frames' table on one core of its own choosing (the last), where taskset is there.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")
worst=$("${pin[@]}" "$build/bench/worst_frame")
moments=$(run render_bench --benchmark_filter='RenderScene|CairoScene|Moment|CopyFrame' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | grep -E 'Benchmark|---|_median')
rays=$(run render_bench --benchmark_filter='Rays')
photo=$(run order_bench --benchmark_filter='EncodePhoto')
photo_frames=$(run order_bench --benchmark_filter='PhotoFrames')
orders=$(run order_bench --benchmark_filter='WholeOrder|Startup')
soak=$("$build/bench/order_bench" --soak 100)
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
# The web page's frames beside the native build's (bench/web.md): played again when chromium and
# emscripten are here (VELMIRA_BENCH_WEB=0 keeps the recorded figures).
if [ "${VELMIRA_BENCH_WEB:-1}" != 0 ] && command -v chromium >/dev/null && command -v emcc >/dev/null; then
  VELMIRA_BENCH_DIR=$build tools/web_bench.sh >/dev/null
fi

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
mem=$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)
{
  echo "# Benchmarks"
  echo
  echo "Written by \`tools/benchmarks.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), on $cpu ($(nproc) cores, $mem),"
  echo "$(uname -sr), $(c++ --version | head -n 1). Release build; times are per call, one thread."
  echo "Load average before and after the run: $load_before; $load_after (other work on the machine slows"
  echo "memory-bound drawing most)."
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
  echo "## Each built scene's frames at 1136 x 640 as play draws them, beside cairo"
  echo
  echo "\`worst_frame\` plays every built scene by touches (\`bench/scene_journeys.cpp\`): entered from the scene"
  echo "before it, played first (the hub sends a first step its dish's order), through the leave question of a"
  echo "recipe step (back, the panel, No), to its way out; the recipe steps with a whole order's touches, each last"
  echo "one through decorating and the finish; recipe 2 once for each fruit (fruit 4 the grapes, and the steps"
  echo "after the cutting with fruits 4, 2 and 3, whose blends differ). The journey is replayed three times with"
  echo "the game's renderer and three with cairo, in turns; each replay draws every frame exactly once, in order"
  echo "(the scene before too, not timed), so that a frame meets only what the renderer kept from the frames"
  echo "before it, as in play. A frame's cost is the fastest of its three replays; cairo's includes its walk of"
  echo "the tree (\`bench/cairo_list.cpp\`: clipping groups through cairo's clip or a thresholded mask, clipping"
  echo "rectangles, labels from the same glyph pictures, built anew each replay as the game's are, progress"
  echo "bars and wedges, tints, flips, additive blending, particle colours, the fade cover, the bilinear filter)."
  echo "The game and cairo are compared on the same frame: \"game worst\" is the game's slowest frame (\"at s\", the"
  echo "time since the scene's entry) and cairo on that frame beside it; then the frames that cost the game at"
  echo "least 0.25 ms, how many of them are below 1.5 times cairo, and the least ratio of all. The first cairo"
  echo "replay also compares the two pictures of every frame: the share of pixels with a channel more than 2"
  echo "levels apart and the mean difference per channel (cairo draws an additive particle's colour through the"
  echo "picture's alpha, exact for white pictures only; the game folds the fade into its colours, within 2 levels"
  echo "of cairo's cover), and draws the window host's frame (only the tiles that changed). The last lines give"
  echo "the goals' figures over every row, and a frame copy with both frames in the cache and through memory."
  echo
  echo "$worst"
  echo
  echo "## Chosen moments"
  echo
  echo "Median of five runs. \`BM_RenderScene\` is the game's renderer at one moment of each scene and"
  echo "\`BM_CairoScene\` the same frame through cairo as above; \`BM_CopyFrame\` copies a whole frame, the floor."
  echo "\`BM_Moment/<dish>/<moment>\` is the game's renderer at each recipe step's busiest moments, reached from"
  echo "the step's start by the touches of a whole order (\`bench/render_bench.cpp\` says what each one shows);"
  echo "the dishes are named as in \`BM_WholeOrder\` below."
  echo
  echo '```'
  echo "$moments"
  echo '```'
  echo
  echo "## The finish's rays"
  echo
  echo "The rays (640 x 640) at full size turned 22.5 degrees over a frame: pixman's bilinear sampler, which"
  echo "drew them before, and the renderer's own blit on each of its paths (the renderer takes AVX2 where"
  echo "the processor has it, else SSE2). \`ns_per_pixel\` is per pixel of the turned picture."
  echo
  echo '```'
  echo "$rays"
  echo '```'
  echo
  echo "## The photo's PNG settings"
  echo
  echo "The dish photo (a 1136 x 640 frame of the last step) encoded at zlib levels and row filters; \`bytes\` is"
  echo "the file's size. The game uses level 1 with the \"up\" filter; libpng's defaults are level 6 with every"
  echo "filter (\`level:6/filters:248\`)."
  echo
  echo '```'
  echo "$photo"
  echo '```'
  echo
  echo "## The photo's frames"
  echo
  echo "\`BM_PhotoFrames\` times every frame of recipe 1's photo on the main thread, from the tap to just past the"
  echo "way out. The time is the frame in which the finish renders the picture and hands it to the worker that"
  echo "encodes and writes it; \`next_ms\` is the frame after it, \`others_ms\` the slowest of the rest, \`frame\`"
  echo "the capture's frame after the tap and \`reported\` how many frames after it the shell is asked to copy the"
  echo "file. \`window\` paces the frames 1/60 s apart and reports the photo at the first frame after it is written"
  echo "(a frame never waits); \`headless\` reports it exactly one"
  echo "frame later, waiting there for the worker, so that traces repeat."
  echo
  echo '```'
  echo "$photo_frames"
  echo '```'
  echo
  echo "## Whole orders and start-up"
  echo
  echo "\`BM_WholeOrder\` plays complete orders through the hub (photo included), one benchmark per built dish"
  echo "(\`Drink\` recipe 1, \`Ice\` 2, \`Pies\` 3, \`Pudding\` 4, \`Sushi\` 5, \`Pasta\` 6, \`Popsicles\` 7, \`GrilledMeat\` 8), sending other customers home; its counter is"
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
  if [ -f bench/web.md ]; then
    echo
    cat bench/web.md
  fi
  if [ -f bench/monkey-long.md ]; then
    echo
    cat bench/monkey-long.md
  fi
} > BENCHMARKS.md
echo "wrote BENCHMARKS.md"
