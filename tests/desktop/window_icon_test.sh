#!/usr/bin/env bash
# The window's icon, as the window manager (openbox under Xvfb) reads it from the window: the
# 64 px icon drawn beside the pack, opaque in the middle of its round tile and clear in its
# corners; and a pack with no icons beside it opens the same game, with the window manager's
# icon.
# Skips (status 77) when Xvfb, openbox, xdotool or xprop is missing.
set -u
velmira=$1
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb openbox xdotool xprop

open_display 1136x640
start_game with-icon
# The property as numbers: width, height, then one 0xAARRGGBB pixel each, top row first.
icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n')
[ "$(sed -n 1,2p <<<"$icon" | tr '\n' x)" = 64x64x ] || fail "the window's icon is not 64 x 64: $(head -c 80 <<<"$icon")"
[ "$(grep -c . <<<"$icon")" = $((2 + 64 * 64)) ] || fail "the window's icon has $(($(grep -c . <<<"$icon") - 2)) pixels"
pixel() { sed -n "$((3 + $2 * 64 + $1))p" <<<"$icon"; }
[ $(($(pixel 32 32) >> 24)) = 255 ] || fail "the icon's middle is not opaque: $(pixel 32 32)"
[ $(($(pixel 0 0) >> 24)) = 0 ] || fail "the icon's corner is not clear: $(pixel 0 0)"
kill "$game"; wait "$game" 2>/dev/null

# The same pack, copied where no icons lie beside it.
mkdir -p "$work/lone"
cp -r "$(dirname "$velmira")/assets" "$work/lone/assets"
start_game without-icon --assets "$work/lone/assets"
# openbox gives a window without an icon its own (48 px); the game's is the only 64 px one.
xprop -id "$wid" -notype 32c _NET_WM_ICON >"$work/lone.icon"
grep -q "= 64, 64," "$work/lone.icon" && fail "a pack without icons still gave the window the game's icon"
kill "$game"; wait "$game" 2>/dev/null
echo "the window shows the 64 px icon; without one beside the pack it opens all the same"
