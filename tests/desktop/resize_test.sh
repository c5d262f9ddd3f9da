#!/usr/bin/env bash
# A window that changes shape while the game runs (under Xvfb with openbox, as a family's desktop
# does when the window is dragged or maximised). The visible area is the one chosen at launch; in
# every new shape the same frame is scaled to fit the window, centred, with black bars. From a
# 1136x640 and from a 400x900 launch the window goes through a very narrow, a very wide, a one
# pixel wide, a large and the usual shape, and in each:
# - the picture is not black inside the fitted frame and is black on the bars;
# - the game's resident memory stays under 400 MB (the frame does not grow with the window);
# - a click on a bar where the exit panel's Review button waits out of sight (parked above the
#   band) does nothing: the bars are outside the visible area, which a finger never leaves;
# - the title's exit panel opens on the back key (Escape) and closes on a click on its close
#   button where the window shows it now; a window too small to show the button (one pixel wide)
#   keeps the panel open into the next shape, where it is closed.
# At the end the panel's exit button, clicked where it is seen, ends the game with status 0.
# Pictures of the window are left in $VELMIRA_WINDOW_SHOTS when that is set.
# Skips (status 77) when Xvfb, openbox, xdotool or xwd is missing.
set -u
velmira=$1 xwd_to_png=$2
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xwd xprop

# The bound is on what the game itself holds. In the sanitized build freed blocks are kept back
# (up to 256 MB by default) to catch late uses; a small quarantine keeps them from passing for it.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"
max_resident_kb=$((400 * 1024))
# Design points of the exit panel's buttons in the 1136x640 band, and their pictures' size.
close_x=903 close_y=491 exit_x=112 exit_y=586 button_units=100
review_x=568 review_parked_y=$((133 + 640))

png_size() { od -An -tu1 -j 16 -N8 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}'; }
count() { grep -c "$1" "$trace" 2>/dev/null; }
wait_count() {  # more than $2 trace lines with $1, at most 20 s
  for _ in $(seq 200); do [ "$(count "$1")" -gt "$2" ] && return 0; sleep 0.1; done
  fail "the trace never showed '$1' again ($label)"
}

# The frame's place in a window of the current shape: the frame (frame_w x frame_h, the visible
# area chosen at launch) scaled by one factor to fit, centred, and stretched to the window's edge
# when it falls short by no more than a two-hundredth of it. Sets fit_x fit_y fit_w fit_h.
fit() {
  read -r fit_x fit_y fit_w fit_h < <(awk -v W="$1" -v H="$2" -v fw="$frame_w" -v fh="$frame_h" 'BEGIN {
    s = W / fw < H / fh ? W / fw : H / fh
    w = int(fw * s + 0.5); h = int(fh * s + 0.5)
    if (w < 1) w = 1; if (w > W) w = W; if (h < 1) h = 1; if (h > H) h = H
    if (W - w <= int(W / 200)) w = W; if (H - h <= int(H / 200)) h = H
    print int((W - w) / 2), int((H - h) / 2), w, h }')
}
# A band design point as a window point: the band sits in the frame moved right by the margin of a
# frame wider than it and up by the offset of a taller one.
window_point() {
  awk -v dx="$1" -v dy="$2" -v fw="$frame_w" -v fh="$frame_h" -v x="$fit_x" -v y="$fit_y" -v w="$fit_w" \
    -v h="$fit_h" 'BEGIN { vx = dx + (fw - 1136) / 2; vy = dy + int((fh - 640) / 2)
                           printf "%d %d\n", x + vx * w / fw, y + (fh - vy) * h / fh }'
}

# The window's picture: not black at three points of the fitted frame, black in the middle of each
# bar wider than a few pixels. The window reaches its new size a few frames before the game has
# shown the frame fitted anew, so it is looked at again until it is right, at most 10 s.
look_at_window() {
  local W=$1 H=$2 inside bars out _ png="$shots/resize-$label.png"
  inside="$((fit_x + fit_w / 2)),$((fit_y + fit_h / 2)) $((fit_x + fit_w / 4)),$((fit_y + fit_h / 4))"
  inside+=" $((fit_x + fit_w * 3 / 4)),$((fit_y + fit_h * 3 / 4))"
  bars=
  [ "$fit_x" -ge 4 ] && bars+=" $((fit_x / 2)),$((H / 2)) $(((W + fit_x + fit_w) / 2)),$((H / 2))"
  [ "$fit_y" -ge 4 ] && bars+=" $((W / 2)),$((fit_y / 2)) $((W / 2)),$(((H + fit_y + fit_h) / 2))"
  for _ in $(seq 20); do
    xwd -id "$wid" -silent >"$work/window.xwd" || fail "no picture of the window ($label)"
    # shellcheck disable=SC2086
    out=$("$xwd_to_png" "$work/window.xwd" "$png" $inside $bars)
    [ "$(head -n 1 <<<"$out")" = "$W $H" ] || fail "the window's picture is $(head -n 1 <<<"$out"), not $W $H ($label)"
    ! head -n 4 <<<"$out" | tail -n 3 | grep -qx 000000 && ! tail -n +5 <<<"$out" | grep -qvx 000000 && return 0
    sleep 0.5
  done
  fail "$label: the frame at ($fit_x, $fit_y) ${fit_w}x${fit_h} shows $(head -n 4 <<<"$out" | tail -n 3 | tr '\n' ' ')" \
    "and the bars$bars show $(tail -n +5 <<<"$out" | tr '\n' ' ') (black is 000000)"
}

# Whether a window point lies on a bar: in the window but off the fitted frame.
on_bar() {
  [ "$1" -ge 0 ] && [ "$1" -lt "$W" ] && [ "$2" -ge 0 ] && [ "$2" -lt "$H" ] &&
    { [ "$1" -lt "$fit_x" ] || [ "$1" -ge $((fit_x + fit_w)) ] || [ "$2" -lt "$fit_y" ] || [ "$2" -ge $((fit_y + fit_h)) ]; }
}

# Clicks a band design point ($1, $2) where the window shows it, once a second, until the trace
# shows $3 again or the game ends, at most 20 s. The exit panel slides in for 0.5 s of the game's time,
# which the wall clock cannot tell on a loaded machine; a click before it has arrived meets no
# button (the title is frozen under the panel).
click_until() {
  local x y before _
  read -r x y < <(window_point "$1" "$2")
  before=$(count "$3")
  for _ in $(seq 20); do
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    for _ in $(seq 10); do
      [ "$(count "$3")" -gt "$before" ] && return 0
      kill -0 "$game" 2>/dev/null || return 0
      sleep 0.1
    done
  done
  fail "a click at ($x, $y) on ($1, $2) never brought '$3' ($label)"
}

open_display 2560x1600
for launch in 1136x640 400x900; do
  # The frame's size in units is the headless screen's of the same shape.
  "$velmira" --headless --screen "$launch" --start SceneMenu --until 0.2 --shot "0.1:$work/frame.png" \
    --data "$work/data-headless" >/dev/null 2>&1 || fail "no headless picture at $launch"
  read -r frame_w frame_h < <(png_size "$work/frame.png")
  label=$launch
  start_game "launch-$launch" --screen "$launch" --start SceneMenu --until 300
  panel_open=0 peak=0
  for shape in 200x900 2400x300 1x1000 1600x1000 1136x640; do
    label="$launch-in-$shape"
    W=${shape%x*} H=${shape#*x}
    xdotool windowmove "$wid" 0 0  # on the screen whole, however wide it grows
    xdotool windowsize "$wid" "$W" "$H"
    wait_geometry "$shape"
    fit "$W" "$H"
    look_at_window "$W" "$H"
    resident=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status")
    [ "$resident" -lt "$max_resident_kb" ] || fail "$label: the game holds $((resident / 1024)) MB"
    [ "$resident" -gt "$peak" ] && peak=$resident
    bar_click=
    if [ "$panel_open" = 0 ]; then
      # Traced, if it pressed anything, before the panel's own sounds that follow it.
      read -r x y < <(window_point "$review_x" "$review_parked_y")
      on_bar "$x" "$y" && xdotool mousemove --window "$wid" "$x" "$y" click 1 && bar_click=" (a click on the bar at ($x, $y) pressed nothing)"
      before=$(count "sfx/moveDown")
      key Escape
      wait_count "sfx/moveDown" "$before"
      panel_open=1
    fi
    button_px=$((button_units * fit_w / frame_w))
    if [ "$button_px" -ge 4 ]; then
      click_until "$close_x" "$close_y" "sfx/touch\.ogg"
      kill -0 "$game" 2>/dev/null || fail "$label: the close button ended the game"
      grep -q "bridge showRate" "$trace" &&
        fail "$label: the Review button took a click${bar_click:+ on the bar where it waits out of sight}"
      panel_open=0
      closed="closed by a click"
    else
      closed="left open: its close button would be $button_px pixels across"
    fi
    echo "$launch in $shape: frame ${fit_w}x${fit_h} at ($fit_x, $fit_y), $((resident / 1024)) MB resident;" \
      "exit panel $closed$bar_click"
  done
  # The back key opens the panel only when it is closed: the last click did close it.
  before=$(count "sfx/moveDown")
  key Escape
  wait_count "sfx/moveDown" "$before"
  # The kernel's high-water mark catches what a look between the shapes may miss.
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$game/status")
  [ "$hwm" -gt "$peak" ] && peak=$hwm
  [ "$peak" -lt "$max_resident_kb" ] || fail "$launch: the game held up to $((peak / 1024)) MB"
  label="$launch-exit"
  click_until "$exit_x" "$exit_y" " exit$"
  exited_with 0
  echo "$launch: at most $((peak / 1024)) MB resident; the exit button ended the game"
done
exit 0
