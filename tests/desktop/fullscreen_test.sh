#!/usr/bin/env bash
# The window under Xvfb with a window manager (openbox), as on a family's desktop:
# - --fullscreen at 1920x1080 and at 1280x1024 covers the whole screen with the game's picture
#   (nothing black left around it), F11 goes back to the 1136x640 window and F11 again to full
#   screen, and Alt+F4 (the window manager's close) ends the program with status 0;
# - kiosk mode is full screen, and Alt+F4 and Ctrl+Q only open the title's exit panel (the back
#   key): the program goes on, until the panel's exit button ends it with status 0. Kiosk comes
#   from the user's settings file, above a system-wide file that says no; the file's bad line is
#   named and the game starts with the rest.
# Alt+F4 is the window manager's: it sends the window a close request (the program itself does
# nothing with Alt+F4 outside kiosk mode), so the same key tests the close button's path.
# Pictures of the screen are left in $VELMIRA_WINDOW_SHOTS when that is set.
# Skips (status 77) when Xvfb, openbox, xdotool or xwd is missing.
set -u
velmira=$1 xwd_to_png=$2
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xwd xprop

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

# Kiosk, on the last display, set in the user's settings file.
echo "kiosk = no" >"$work/system-kiosk.conf"
mkdir -p "$work/config-kiosk/velmira"
printf '# the family computer\nkiosk = yes\nsparkles = lots\n' >"$work/config-kiosk/velmira/velmira.conf"
start_game kiosk
wait_geometry 1280x1024
grep -q "config-kiosk/velmira/velmira.conf:3: unknown setting \"sparkles\"" "$work/kiosk.out" ||
  fail "kiosk: the settings file's bad line was not named: $(cat "$work/kiosk.out")"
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
echo "kiosk (from the settings file): full screen, Alt+F4 opened the exit panel instead of closing, the panel's exit ended the game"
exit 0
