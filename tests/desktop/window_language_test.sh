#!/usr/bin/env bash
# A window speaks the system's language: LC_ALL above LC_MESSAGES above LANG, a language the pack
# lacks (or C) is English, the settings file's language is above the locale and --language above
# both. Each run is the splash's first second, whose trace names the tagline's recording. The
# window runs under Xvfb. Skips (status 77) when Xvfb is missing.
set -u
velmira=$1
work=$(mktemp -d)
# shellcheck source=tests/desktop/window_session.sh
source "$(dirname "$0")/window_session.sh"
require_tools Xvfb
start_server 1280x720 || fail "no X server"
display=$DISPLAY

mkdir -p "$work/config/velmira"
: >"$work/system.conf"
failed=0
# Each case: a name, the tagline's file expected, the settings file's text, then env and arguments.
check() {
  local name=$1 expected=$2 settings=$3; shift 3
  printf '%s' "$settings" >"$work/config/velmira/velmira.conf"
  env -u LC_ALL -u LC_MESSAGES -u LANG DISPLAY="$display" XDG_CONFIG_HOME="$work/config" \
    VELMIRA_SYSTEM_CONFIG="$work/system.conf" timeout 60 "$@" --until 1 --data "$work/data" \
    --pictures "$work/pictures" --trace "$work/trace" >/dev/null 2>"$work/err"
  if grep -q " sound play [0-9]* $expected 0$" "$work/trace"; then
    echo "ok: $name: $expected"
  else
    echo "FAIL: $name: not $expected in"
    cat "$work/trace" "$work/err"
    failed=1
  fi
}
check "no locale" sfx/quosa_tagline.ogg "" "$velmira"
check "LANG" sfx/de/quosa_tagline.ogg "" env LANG=de_DE.UTF-8 "$velmira"
check "LC_MESSAGES above LANG" sfx/pt/quosa_tagline.ogg "" env LANG=de_DE.UTF-8 LC_MESSAGES=pt_BR.UTF-8 "$velmira"
check "LC_ALL above both" sfx/fr/quosa_tagline.ogg "" env LANG=de_DE LC_MESSAGES=pt_BR LC_ALL=fr_CA.UTF-8 "$velmira"
check "C is English" sfx/quosa_tagline.ogg "" env LANG=C "$velmira"
check "a language the pack lacks" sfx/quosa_tagline.ogg "" env LANG=ja_JP.UTF-8 "$velmira"
check "the settings file above the locale" sfx/it/quosa_tagline.ogg "language = it
" env LANG=de_DE.UTF-8 "$velmira"
check "--language above both" sfx/id/quosa_tagline.ogg "language = it
" env LANG=de_DE.UTF-8 "$velmira" --language id
exit $failed
