#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
build=${VELMIRA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
if [ ! -x "$build/velmira" ]; then
  echo "velmira: the playable game is not part of this version yet (only the engine layer is built)." >&2
  exit 1
fi
exec "$build/velmira" "$@"
