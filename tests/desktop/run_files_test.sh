#!/usr/bin/env bash
# The window host reads its script and opens its trace as the headless host does: a trace that
# cannot be written, a script that cannot be read and a script with a bad line each stop both
# with status 2 and the same one-line message, before any window opens; a good script and trace
# still play. The window runs under Xvfb. Skips (status 77) when Xvfb is missing.
set -u
velmira=$1
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb
start_server 1280x720 || fail "no X server"
display=$DISPLAY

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
