#!/usr/bin/env bash
# A child plays by finger alone in a real window (under Xvfb with openbox): the title's Play, the
# first customer's balloon and Cook in the hub, the pasta step's stove switched on and the box of
# pasta dragged into the pot, which sounds its pieces falling in (sfx/kluk). Xvfb has no touch
# device, so the script's touches are turned into a touch screen's finger events on the window's
# own queue (VELMIRA_SCRIPT_FINGERS), read as a real screen's are; the mouse is never used. The
# window goes through the same scenes, and sounds as many pieces falling, as the headless run of
# the same script.
# Skips (status 77) when Xvfb, openbox, xdotool or xprop is missing.
set -u
velmira=$1
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xprop

cat >"$work/fingers.txt" <<'SCRIPT'
wait-scene SceneMenu 20
wait 2.1
tap 614 115
wait-scene SceneRequest 5
wait 5.2
tap 988 376
wait 1.1
tap 664 213
wait-scene SceneMenu6Step1 5
wait 0.6
tap 455 99
wait 1.1
drag 918 286 330 300 0.3
SCRIPT
scenes() { awk '$2 == "scene" {print $3}' "$1" | tr '\n' ' '; }

"$velmira" --headless --seed 1 --script "$work/fingers.txt" --trace "$work/headless.trace" --data "$work/data-headless" \
  >"$work/headless.out" 2>&1 || fail "the headless run of the script did not play"
want_scenes=$(scenes "$work/headless.trace") want_pieces=$(grep -c "sfx/kluk" "$work/headless.trace")
[ "$want_pieces" -gt 0 ] || fail "headless, the box did not go into the pot"

open_display 1280x720
export VELMIRA_SCRIPT_FINGERS=1
start_game fingers --seed 1 --script "$work/fingers.txt"
wait_for "$trace" " scene SceneRequest$"
wait_for "$trace" " scene SceneMenu6Step1$"
wait_for "$trace" "sfx/kluk"
for _ in $(seq 50); do [ "$(grep -c "sfx/kluk" "$trace")" -ge "$want_pieces" ] && break; sleep 0.1; done
got_scenes=$(scenes "$trace") got_pieces=$(grep -c "sfx/kluk" "$trace")
[ "$got_scenes" = "$want_scenes" ] || fail "by finger the window went through $got_scenes, headless $want_scenes"
[ "$got_pieces" = "$want_pieces" ] || fail "by finger $got_pieces pieces fell into the pot, headless $want_pieces"
echo "by finger: $got_scenes; $got_pieces pieces of pasta into the pot, as headless"
exit 0
