# shellcheck shell=bash
# What the window tests share, sourced by them: a display with openbox on it, the game started on
# it, and bounded waits on the game's trace and window. The sourcing script sets velmira and work
# (a folder of its own), then names the tools it needs with require_tools.
# The game's clock is its own: on a loaded machine it runs behind the wall clock (a stalled frame
# advances it by at most five steps), so the steps wait for what the game shows or logs, each
# for a bounded time that fails with what it was waiting for, never for a fixed sleep.

# The exit status is checked, so in the sanitized build leaks must not change it: SDL unloads
# the X11 client libraries at exit, after which LeakSanitizer can no longer tell their memory
# from ours by name. The game's own code is checked for leaks by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# A test's pictures go to $VELMIRA_WINDOW_SHOTS when that is set, else into its own folder.
shots=${VELMIRA_WINDOW_SHOTS:-$work}
mkdir -p "$shots"
# The tools a test needs; without one it is skipped (status 77) before it starts anything.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
  done
}
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.trace; do [ -e "$f" ] && { echo "== $f"; tail -20 "$f"; }; done; exit 1; }

# A display of the given size (Xvfb picks a free number) with openbox on it; sets DISPLAY, and
# display_server to the Xvfb's process id.
# While other tests start and stop their own servers, a new one can lose the race for its number
# (openbox then cannot open it): the display is opened afresh, at most three times.
open_display() {
  local attempt
  for attempt in 1 2 3; do try_display "$1" && return 0; done
  fail "no display of $1 with openbox on it after three attempts"
}
# An X server of the given size alone, no window manager (for tests of what a window reads and
# says, not of how it is placed); sets DISPLAY and display_server, or returns 1.
start_server() {
  local _ xvfb
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >>"$work/xvfb-$1.out" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start within 10 s" >>"$work/xvfb-$1.out"; kill "$xvfb" 2>/dev/null; return 1; }
  export DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy
  display_server=$xvfb
}
try_display() {
  local _ wm
  start_server "$1" || return 1
  openbox >>"$work/openbox-$1.out" 2>&1 &
  wm=$!
  pids+=("$wm")
  # Ready once it has named itself on the root window, as window managers do.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY" >>"$work/openbox-$1.out"
  kill "$wm" "$display_server" 2>/dev/null
  return 1
}

# Starts the game with the given options; sets game, wid and trace. Its settings files are
# $work/system-NAME.conf and $work/config-NAME/velmira/velmira.conf (none unless a test writes
# them), never the computer's own.
start_game() {
  local name=$1; shift
  trace="$work/$name.trace"
  XDG_CONFIG_HOME="$work/config-$name" VELMIRA_SYSTEM_CONFIG="$work/system-$name.conf" "$velmira" --until 60 --trace "$trace" --data "$work/data-$name" --pictures "$work/pictures-$name" "$@" \
    >"$work/$name.out" 2>&1 &
  game=$!
  pids+=("$game")
  wait_for "$trace" " scene SceneMenu$"
  # Looked for only now: SDL may replace its first window while it sets the renderer up.
  wid=
  for _ in $(seq 100); do  # a search can trip over a window closing meanwhile: try again
    wid=$(xdotool search --name '^Velmira$' 2>/dev/null | tail -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled Velmira ($name)"
  # The title's second cue plays 2.05 s of the game's time into the title: by then the 0.5 s fade
  # and the buttons' 1 s growing in are over, and the title takes keys and clicks.
  wait_for "$trace" "sfx/title_sub"
}

wait_for() {  # a trace line, at most 20 s
  for _ in $(seq 200); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  fail "the trace never showed '$2'"
}
geometry() { xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}'; }
wait_geometry() {  # the window reaches a size, at most 20 s
  for _ in $(seq 200); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is $(geometry), not $1"
}
exited_with() {  # the game ended by itself within 20 s with this status
  for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game is still running"
  wait "$game"; local st=$?
  [ "$st" = "$1" ] || fail "the game ended with status $st, not $1"
  tail -n 1 "$trace" | grep -q " exit$" || fail "the trace does not end with exit"
}
# A key pressed on the game's window. It must have the keyboard focus first: xdotool types into a
# window without it through synthetic events, which the window manager's Alt+F4 never sees.
key() {
  local _
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    timeout 1 xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 0.1
  done
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] || fail "the game's window never got the keyboard focus for $1"
  xdotool key --window "$wid" --clearmodifiers "$1"
}
