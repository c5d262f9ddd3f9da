#!/usr/bin/env bash
# Frame times of the web page beside the native build's, over one whole order (recipe 8 from the
# launch, tests/web/whole_order_recipe8.txt), written to bench/web.md, which tools/benchmarks.sh puts
# into BENCHMARKS.md. The page is built twice by tools/web.sh, with the affine blit's SSE2 path on
# WebAssembly SIMD and with its scalar path alone (VELMIRA_WEB_SIMD=OFF), and each build plays the
# order in headless chromium (tests/web/whole_order.js, one frame per animation frame); the native
# figure is bench/script_frames replaying the same script. The web build is left as tools/web.sh
# makes it by default (SIMD on).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${VELMIRA_WEB_DIR:-$root/build-web}
bench=${VELMIRA_BENCH_DIR:-build-bench}
script=tests/web/whole_order_recipe8.txt
runs=${VELMIRA_WEB_BENCH_RUNS:-2}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake -S . -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMIRA_TESTS=OFF -DVELMIRA_BENCHMARKS=ON \
  -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized >/dev/null
cmake --build "$bench" -j "$(nproc)" --target script_frames velmira >/dev/null
native=$("$bench/bench/script_frames" "$script" 5)

# One build's figures: those of the play with the best median of $runs.
browser() {
  local simd=$1 best="" i
  VELMIRA_WEB_SIMD=$simd VELMIRA_WEB_DIR=$out tools/web.sh >"$tmp/build-$simd.log" 2>&1 || {
    tail -20 "$tmp/build-$simd.log" >&2
    return 1
  }
  for i in $(seq "$runs"); do
    VELMIRA_WEB_DIR=$out node tests/web/whole_order.js "$out/site" "$bench/velmira" --out "$tmp/order" \
      --frames-json "$tmp/$simd-$i.json" >"$tmp/order-$simd-$i.log" || {
      cat "$tmp/order-$simd-$i.log" >&2
      return 1
    }
  done
  node -e '
    const runs = process.argv.slice(1).map((f) => JSON.parse(require("fs").readFileSync(f, "utf8")));
    const b = runs.sort((x, y) => x.median - y.median)[0];
    console.log(`frames ${b.n} median_ms ${b.median.toFixed(3)} p95_ms ${b.p95.toFixed(3)} ` +
                `mean_ms ${b.mean.toFixed(3)} worst_ms ${b.worst.toFixed(3)}`);
  ' "$tmp/$simd"-*.json
}
scalar=$(browser OFF)
simd=$(browser ON)

field() { sed -n "s/.*$2 \([0-9.]*\).*/\1/p" <<<"$1"; }
row() {
  printf '| %s | %s | %s | %s | %s | %s |\n' "$1" "$(field "$2" frames)" "$(field "$2" median_ms)" \
    "$(field "$2" p95_ms)" "$(field "$2" mean_ms)" "$(field "$2" worst_ms)"
}
chromium_version=$(chromium --version 2>/dev/null | head -1)
{
  echo "## The web page's frames, beside the native build's"
  echo
  echo "Written by \`tools/web_bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), $chromium_version headless"
  echo "(WebGL in software), emscripten $(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p'), Release build (-O3)."
  echo "One whole order of recipe 8 from the launch (\`tests/web/whole_order_recipe8.txt\`, seed 1, 1136 x 640, up to"
  echo "4 s after the last touch), every frame timed from its input to its picture shown: the game's frame, then"
  echo "the presenter drawing the tiles that changed and handing them to the canvas (the page, in"
  echo "\`?fixedstep=1\`, one frame per animation frame, the touches dispatched as real touch events) or to SDL's"
  echo "software renderer (\`bench/script_frames\`, the native Release build, best median of 5 replays). The"
  echo "browser's clock is coarse (\`performance.now()\` in steps of 0.1 ms without cross-origin isolation), so"
  echo "its median is good to about 0.1 ms; the mean over the order is finer. The page's figures are those of the"
  echo "play with the best median of $runs of each build. Most frames redraw a few tiles; the worst are those that build"
  echo "a scene (the grill, the title) and the one that writes the photo."
  echo
  echo "| build | frames | median ms | 95th percentile ms | mean ms | worst ms |"
  echo "|---|---|---|---|---|---|"
  row "native (x86-64, SSE2/AVX2 blit)" "$native"
  row "web page, SSE2 blit on WebAssembly SIMD (VELMIRA_WEB_SIMD=ON)" "$simd"
  row "web page, scalar blit (VELMIRA_WEB_SIMD=OFF)" "$scalar"
} >bench/web.md
cat bench/web.md
