#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite; then builds the web
# page (tools/web.sh: its libraries once per version under build-web/, so a rerun only rebuilds what
# changed) and runs the browser tests of tests/web/ in headless chromium; then builds it all again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite once more.
# VELMIRA_QUICK=1 skips the sanitized pass (the browser tests still run: with the web build
# cached they take about two minutes); VELMIRA_WEB=0 skips the web page; VELMIRA_JOBS sets the build's and the tests' jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh test
[ "${VELMIRA_WEB:-1}" = 0 ] || bash tools/setup.sh web
jobs=${VELMIRA_JOBS:-$(nproc)}
build=${VELMIRA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_TESTS=ON -DVELMIRA_BENCHMARKS=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [ "${VELMIRA_WEB:-1}" != 0 ]; then
  # The page takes its pack and the headless host it is compared with from the build above.
  VELMIRA_WEB_JOBS=$jobs VELMIRA_WEB_NATIVE=$(cd "$build" && pwd) bash tools/web.sh --check || {
    echo "velmira test: the web page's build or its browser tests FAILED (see above)" >&2
    exit 1
  }
fi

if [ "${VELMIRA_QUICK:-0}" != 1 ]; then
  sanitized=${VELMIRA_SANITIZE_DIR:-build-sanitize}
  cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_TESTS=ON -DVELMIRA_BENCHMARKS=OFF \
    -DVELMIRA_SANITIZE=ON
  cmake --build "$sanitized" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitize.supp:print_suppressions=0 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"
fi
