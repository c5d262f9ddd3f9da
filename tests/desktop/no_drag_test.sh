#!/usr/bin/env bash
# The two ways of playing without dragging, in a real window (under Xvfb with openbox):
# - --sticky-drag: the title's Play pressed with one click and let go with a second opens the hub
#   (a click only puts the touch down; its release does nothing);
# - --keyboard: the arrow keys walk the large pointer from the middle of the window onto Play,
#   where it is seen (its yellow at a point inside it, where the title shows no yellow), and
#   Enter taps Play: the hub opens.
# Pictures of the window are left in $VELMIRA_WINDOW_SHOTS when that is set.
# Skips (status 77) when Xvfb, openbox, xdotool or xwd is missing.
set -u
velmira=$1 xwd_to_png=$2
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xwd xprop

# Play sits at design (614, 115): window (614, 640 - 115) in the 1136x640 window.
play_x=614 play_y=525
open_display 1280x720

start_game sticky --sticky-drag --start SceneMenu
xdotool mousemove --window "$wid" "$play_x" "$play_y" click 1
xdotool mousemove --window "$wid" "$((play_x + 4))" "$play_y" click 1
wait_for "$trace" " scene SceneRequest$"
echo "sticky drag: two clicks on Play opened the hub"

start_game keys --keyboard --start SceneMenu
# From the middle (568, 320): three steps right and thirteen down reach (616, 112), on Play.
for _ in 1 2 3; do key Right; done
for _ in $(seq 13); do key Down; done
# The arrow's tip is at (616, 640 - 112); a point of its yellow body lies 17 pixels right of it
# and 41 below (its picture is 112 pixels high in a 640-high window).
tip_x=616 tip_y=528 body="633,569"
for _ in $(seq 20); do
  xwd -id "$wid" -silent >"$work/window.xwd" || fail "no picture of the window"
  out=$("$xwd_to_png" "$work/window.xwd" "$shots/keyboard-pointer.png" "$body")
  [ "$(tail -n 1 <<<"$out")" = "ffe14a" ] && break
  sleep 0.5
done
[ "$(tail -n 1 <<<"$out")" = "ffe14a" ] || fail "no pointer at ($tip_x, $tip_y): $body shows $(tail -n 1 <<<"$out")"
key Return
wait_for "$trace" " scene SceneRequest$"
echo "keyboard: the pointer walked onto Play, seen there, and Enter opened the hub"
exit 0
