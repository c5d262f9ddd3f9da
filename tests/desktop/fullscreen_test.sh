#!/usr/bin/env bash
# The window under Xvfb with a window manager (openbox), as on a family's desktop:
# - --fullscreen at 1920x1080 and at 1280x1024 covers the whole screen with the game's picture
#   (nothing black left around it), F11 goes back to the 1136x640 window and F11 again to full
#   screen, and Alt+F4 (the window manager's close) ends the program with status 0;
# - --kiosk is full screen, and Alt+F4 and Ctrl+Q only open the title's exit panel (the back
#   key): the program goes on, until the panel's exit button ends it with status 0.
# Alt+F4 is the window manager's: it sends the window a close request (the program itself does
# nothing with Alt+F4 outside kiosk mode), so the same key tests the close button's path.
# Pictures of the screen are left in $VELMIRA_WINDOW_SHOTS when that is set.
# The game's clock is its own: on a loaded machine it runs behind the wall clock (a stalled frame
# advances it by at most five steps), so the steps wait for what the game shows or logs, each
# for a bounded time that fails with what it was waiting for, never for a fixed sleep.
# Skips (status 77) when Xvfb, openbox, xdotool or xwd is missing.
set -u
velmira=$1 xwd_to_png=$2
for tool in Xvfb openbox xdotool xwd xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
# The exit status is checked, so in the sanitized build leaks must not change it: SDL unloads
# the X11 client libraries at exit, after which LeakSanitizer can no longer tell their memory
# from ours by name. The game's own code is checked for leaks by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
work=$(mktemp -d)
shots=${VELMIRA_WINDOW_SHOTS:-$work}
mkdir -p "$shots"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.trace; do [ -e "$f" ] && { echo "== $f"; tail -20 "$f"; }; done; exit 1; }

# A display of the given size (Xvfb picks a free number) with openbox on it; sets DISPLAY.
# While other tests start and stop their own servers, a new one can lose the race for its number
# (openbox then cannot open it): the display is opened afresh, at most three times.
open_display() {
  local attempt
  for attempt in 1 2 3; do try_display "$1" && return 0; done
  fail "no display of $1 with openbox on it after three attempts"
}
try_display() {
  local _ xvfb wm
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >>"$work/xvfb-$1.out" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start within 10 s" >>"$work/xvfb-$1.out"; kill "$xvfb" 2>/dev/null; return 1; }
  export DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy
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
  kill "$wm" "$xvfb" 2>/dev/null
  return 1
}

# Starts the game with the given options; sets game, wid and trace.
start_game() {
  local name=$1; shift
  trace="$work/$name.trace"
  "$velmira" --until 60 --trace "$trace" --data "$work/data-$name" --pictures "$work/pictures-$name" "$@" \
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

# The whole screen shows the game: no black corner or edge. Leaves a PNG of it. The window can
# reach the screen's size a few frames before the game has drawn a picture of that size, so the
# screen is looked at again until it is covered, at most 10 s.
look_at_screen() {
  local size=$1 w=${1%x*} h=${1#*x} out _
  for _ in $(seq 20); do
    xwd -root -silent >"$work/screen.xwd" || fail "no picture of the screen"
    out=$("$xwd_to_png" "$work/screen.xwd" "$shots/fullscreen-$size.png" 0,0 $((w - 1)),0 0,$((h - 1)) \
      $((w - 1)),$((h - 1)) $((w / 2)),0 $((w / 2)),$((h - 1)) $((w / 2)),$((h / 2)))
    [ "$(head -n 1 <<<"$out")" = "$w $h" ] || fail "the screen's picture is $(head -n 1 <<<"$out"), not $w $h"
    tail -n +2 <<<"$out" | grep -qx 000000 || return 0
    sleep 0.5
  done
  fail "black left on the $size screen: $(tail -n +2 <<<"$out" | tr '\n' ' ')"
}

for size in 1920x1080 1280x1024; do
  open_display "$size"
  start_game "full-$size" --fullscreen
  wait_geometry "$size"
  look_at_screen "$size"
  key F11
  wait_geometry 1136x640
  key F11
  wait_geometry "$size"
  key alt+F4
  exited_with 0
  echo "full screen $size: the picture covers the screen; F11 switches; Alt+F4 ends the game"
done

# Kiosk, on the last display.
start_game kiosk --kiosk
wait_geometry 1280x1024
before=$(grep -c "sfx/moveDown.ogg" "$trace")
key alt+F4
wait_for "$trace" "sfx/moveDown.ogg"  # the exit panel comes down: the back key
sleep 1.5
kill -0 "$game" 2>/dev/null || fail "kiosk: Alt+F4 ended the game"
grep -q " exit$" "$trace" && fail "kiosk: the game was told to exit"
[ "$(grep -c "sfx/moveDown.ogg" "$trace")" -gt "$before" ] || fail "kiosk: no back key"
key F11
sleep 0.5
[ "$(geometry)" = 1280x1024 ] || fail "kiosk: F11 left full screen"
# The exit panel's exit button: design (112, 586) in the band, whose offset on a 1280x1024
# screen is int((1024 * 1136 / 1280 - 640) / 2) = 134 units; 1280 / 1136 pixels a unit.
read -r x y < <(awk 'BEGIN { s = 1280 / 1136; vh = 1024 / s; o = int((vh - 640) / 2);
                        printf "%d %d\n", 112 * s, (vh - (586 + o)) * s }')
# The panel slides down for 0.5 s of the game's time, which the wall clock cannot tell on a loaded
# machine; a click before it has arrived meets no button (the title is frozen under the panel),
# so the click is repeated, once a second, until the game ends, at most 20 s.
for _ in $(seq 20); do
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  for _ in $(seq 10); do kill -0 "$game" 2>/dev/null || break 2; sleep 0.1; done
done
exited_with 0
echo "kiosk: full screen, Alt+F4 opened the exit panel instead of closing, the panel's exit ended the game"
exit 0
