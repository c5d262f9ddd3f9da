#!/usr/bin/env bash
# The sanitized game in a window, with LeakSanitizer on: the title menu shown, the window closed,
# and the run ends with status 0 and no leak reported (Mesa's GL driver keeps a little memory
# for good; the sanitized game keeps the driver loaded, so that memory stays reachable).
# Skips (status 77) when Xvfb, openbox, xdotool or xprop is missing.
set -u
velmira=$1
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xprop
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=1"  # the later setting wins
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../sanitize.supp:print_suppressions=0"

open_display 1136x640
start_game leaks
kill -TERM "$game"  # the session asks the game to end: SDL makes a quit of it
exited_with 0
grep -q "LeakSanitizer" "$work/leaks.out" && fail "a leak was reported: $(cat "$work/leaks.out")"
echo "the sanitized window ended with status 0 and no leak"
