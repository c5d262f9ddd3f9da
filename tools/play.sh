#!/usr/bin/env bash
# Installs what building and playing need when it is missing, builds the game alone (no tests,
# no benchmarks) and opens its window. Without a display it says so and plays the launch headless
# instead, writing screenshots to a folder it names. VELMIRA_JOBS sets the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh play
build=${VELMIRA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_TESTS=OFF -DVELMIRA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${VELMIRA_JOBS:-$(nproc)}" --target velmira

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/velmira" "$@"
fi

shots=${VELMIRA_DEMO_DIR:-$PWD/demo-shots}
mkdir -p "$shots"
echo "velmira: there is no display here (DISPLAY is not set), so this plays the launch headless"
echo "velmira: screenshots go to $shots"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat >"$script" <<SCRIPT
wait 3.6
shot $shots/1-splash.png
wait-scene SceneLoading
wait 0.25
shot $shots/2-loading.png
wait-scene SceneMenu
wait 2.5
shot $shots/3-title-menu.png
tap 41 43
wait-scene SceneSetting
wait 1.6
shot $shots/4-settings.png
key back
wait-scene SceneMenu
wait 2
tap 614 115
wait-scene SceneRequest
wait 1
shot $shots/5-restaurant.png
SCRIPT
"$build/velmira" --headless --script "$script" --trace - "$@"
echo "velmira: done; the screenshots are in $shots"
