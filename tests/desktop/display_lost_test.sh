#!/usr/bin/env bash
# The X server ending under a running game (the session logged out, the server crashed): the game
# says so once and ends as a closed window does, with status 0 and its trace closed, and the
# music switch set just before is still in the settings file.
# Skips (status 77) when Xvfb, openbox, xdotool or xprop is missing.
set -u
velmira=$1
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xprop

open_display 1136x640
start_game lost
xdotool mousemove --window "$wid" 123 597 click 1  # the title's music switch: off
wait_for "$trace" " store MUSIC false$"
kill "$display_server"
exited_with 0
grep -q "the display went away" "$work/lost.out" || fail "the game did not say that the display went away"
[ "$(grep -c . "$work/lost.out")" = 1 ] || fail "more than one line on standard error: $(cat "$work/lost.out")"
grep -qx "MUSIC=false" "$work/data-lost/settings.txt" || fail "the music switch was not kept"
echo "the display went away: the game ended cleanly and kept its setting"
