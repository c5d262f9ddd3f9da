#!/usr/bin/env bash
# The game in a real window under Xvfb: a left click on the title menu's Settings button opens
# the settings (seen in the trace), and a picture of the window has the size of the headless
# screenshot of the same moment. A click where More Apps sits on the phone asks the shell for
# nothing: the desktop shell opens no links, so the button is not there. Skips (status 77) when Xvfb or xdotool is missing.
# The game's clock runs behind the wall clock on a loaded machine, so every step waits, bounded,
# for what the game logs rather than sleeping a fixed time.
set -u
velmira=$1
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
game= xvfb=
cleanup() { kill $game $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# Xvfb picks a free display itself: a number of our own choosing may be one another test's
# server holds, whose socket would then pass for ours.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start within 20 s"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy

"$velmira" --until 30 --trace "$work/trace" --data "$work/data" >"$work/out" 2>&1 &
game=$!
wid=$(timeout 30 xdotool search --sync --name '^Velmira$' | head -n 1)
[ -n "$wid" ] || { echo "FAIL: no window titled Velmira within 30 s"; cat "$work/out"; exit 1; }

wait_for() {  # a trace line, at most 20 s
  for _ in $(seq 200); do grep -q "$1" "$work/trace" 2>/dev/null && return 0; sleep 0.1; done
  echo "FAIL: the trace never showed '$1'"; cat "$work/trace"; exit 1
}
wait_for " scene SceneMenu$"
# The title's second cue plays 2.05 s of the game's time into the title: by then the 0.5 s fade
# and the buttons' 1 s scale-in are over, and Settings takes a click.
wait_for "sfx/title_sub"
# More Apps would sit at design (1060, 80), Settings sits at (41, 43): window (x, 640 - y) in the
# 1136 x 640 window. The clicks are taken in turn, so the first has been taken once the
# settings open.
xdotool mousemove --window "$wid" 1060 560 click 1
xdotool mousemove --window "$wid" 41 597 click 1
wait_for " scene SceneSetting$"
! grep -q "bridge showMore" "$work/trace" || { echo "FAIL: the window showed More Apps, which opens nothing here"; exit 1; }

xwd -id "$wid" -silent >"$work/window.xwd" || { echo "FAIL: no picture of the window"; exit 1; }
be32() { od -An -tu1 -j "$1" -N4 "$work/window.xwd" | awk '{print ($1*16777216)+($2*65536)+($3*256)+$4}'; }
w=$(be32 16) h=$(be32 20)
# The headless screenshot of the same moment, for its size (a PNG's IHDR holds it at byte 16).
printf 'wait-scene SceneSetting\nshot %s\n' "$work/headless.png" >"$work/script"
printf 'wait-scene SceneMenu\nwait 2\ntap 41 43\n' | cat - "$work/script" >"$work/script2"
"$velmira" --headless --script "$work/script2" --data "$work/data2" >/dev/null 2>&1 ||
  { echo "FAIL: the headless run did not reach the settings"; exit 1; }
pw=$(od -An -tu1 -j 16 -N4 "$work/headless.png" | awk '{print ($1*16777216)+($2*65536)+($3*256)+$4}')
ph=$(od -An -tu1 -j 20 -N4 "$work/headless.png" | awk '{print ($1*16777216)+($2*65536)+($3*256)+$4}')
[ "$w" = "$pw" ] && [ "$h" = "$ph" ] || { echo "FAIL: the window is ${w}x${h}, the headless screen ${pw}x${ph}"; exit 1; }
echo "window ${w}x${h} = headless ${pw}x${ph}; the settings opened on a click; no More Apps"
exit 0
