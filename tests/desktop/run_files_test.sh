#!/usr/bin/env bash
# The window host reads its script and opens its trace as the headless host does: a trace that
# cannot be written, a script that cannot be read and a script with a bad line each stop both
# with status 2 and the same one-line message, before any window opens; a good script and trace
# still play. The window runs under Xvfb. Skips (status 77) when Xvfb is missing.
set -u
velmira=$1
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed (tools/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# SDL unloads the X11 client libraries at exit (see window_session.sh): leaks must not change
# the status.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start within 20 s"; cat "$work/xvfb.log"; exit 1; }
display=":$(head -n 1 "$work/display")"

printf 'wait 0.2\n' >"$work/good.txt"
printf 'wait 0.2\njump 3 4\n' >"$work/bad.txt"
mkdir "$work/folder"
failed=0
# Each case: a name, the status both hosts end with, and the arguments.
check() {
  local name=$1 status=$2; shift 2
  DISPLAY= WAYLAND_DISPLAY= timeout 60 "$velmira" --headless --until 1 --data "$work/data" "$@" \
    >/dev/null 2>"$work/headless.err"
  local headless=$?
  DISPLAY=$display timeout 60 "$velmira" --until 1 --data "$work/data" --pictures "$work/pictures" "$@" \
    >/dev/null 2>"$work/window.err"
  local window=$?
  grep -v "no audio device" "$work/window.err" >"$work/window.msg"
  if [ "$headless" != "$status" ] || [ "$window" != "$status" ]; then
    echo "FAIL: $name: headless ended with $headless, the window with $window, not $status"
    failed=1
  elif ! cmp -s "$work/headless.err" "$work/window.msg"; then
    echo "FAIL: $name: the window said '$(cat "$work/window.msg")', headless '$(cat "$work/headless.err")'"
    failed=1
  elif [ "$status" = 2 ] && [ "$(wc -l <"$work/headless.err")" != 1 ]; then
    echo "FAIL: $name: not one line: '$(cat "$work/headless.err")'"
    failed=1
  else
    echo "ok: $name: status $status $(cat "$work/headless.err")"
  fi
}
check "a trace in a missing folder" 2 --trace "$work/none/trace"
check "a trace where a folder is" 2 --trace "$work/folder"
check "a script that is not there" 2 --script "$work/none.txt"
check "a script with a bad line" 2 --script "$work/bad.txt"
check "a bad script and a bad trace: the script is named" 2 --script "$work/bad.txt" --trace "$work/none/trace"
check "a good script and trace" 0 --script "$work/good.txt" --trace "$work/trace"
grep -q " scene SceneSplash$" "$work/trace" || { echo "FAIL: the good run wrote no trace"; failed=1; }
exit $failed
