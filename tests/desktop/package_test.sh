#!/usr/bin/env bash
# The Debian package built from the install rules: its control fields and files, installed
# into a scratch root, and the installed program playing the launch headless with the
# installed pack, byte for byte as the program in the build folder plays it. `cmake --install`
# under another prefix finds its pack the same way. Then Debian's and AppStream's own checks:
# lintian --pedantic and appstreamcli validate, with no error and no warning (without those
# tools the test is skipped once everything else has passed).
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb; do command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"; done

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.out" 2>&1 || { cat "$work/cpack.out"; fail "cpack"; }
deb=$(ls "$work"/pkg/velmira_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made"
[ "$(dpkg-deb -f "$deb" Package)" = velmira ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpixman-1-0 libpng16-16 libvorbisfile3 fonts-lobster; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" >"$work/contents"
for f in ./usr/games/velmira ./usr/share/velmira/gfx/FG.png ./usr/share/velmira/fonts/ ./usr/share/velmira/sfx/ \
  ./usr/share/applications/velmira.desktop ./usr/share/icons/hicolor/scalable/apps/velmira.svg \
  ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/velmira.png \
  ./usr/share/metainfo/org.example.velmira.metainfo.xml ./usr/share/man/man6/velmira.6.gz \
  ./usr/share/doc/velmira/copyright ./usr/share/doc/velmira/changelog.Debian.gz; do
  grep -q " $f" "$work/contents" || fail "the package lacks $f"
done

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
entry=$root/usr/share/applications/velmira.desktop
grep -qx "Exec=velmira" "$entry" || fail "the menu entry does not run velmira"
grep -qx "Icon=velmira" "$entry" || fail "the menu entry has no icon"
grep -qx "Categories=Game;KidsGame;" "$entry" || fail "the menu entry is not among the games"
gzip -t "$root/usr/share/man/man6/velmira.6.gz" || fail "the manual page is not a gzip file"
for size in 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/velmira.png
  got=$(od -An -tu1 -j 16 -N8 "$png" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')
  [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
done
# The label font is fonts-lobster's file under the pack's name; in the scratch root the
# dependency's file is put where dpkg would have it.
font=$root/usr/share/velmira/fonts/snaphand-v1-free.ttf
lobster=/usr/share/fonts/opentype/lobster/lobster.otf
[ -L "$font" ] || fail "the label font is not a link"
[ "$(readlink -m "$font")" = "$root$lobster" ] || fail "the label font links to $(readlink "$font")"
[ -f "$lobster" ] || fail "fonts-lobster is not installed (tools/setup.sh installs it)"
mkdir -p "$root$(dirname "$lobster")" && ln -s "$lobster" "$root$lobster"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "desktop-file-validate"; fi

installed=$root/usr/games/velmira
"$installed" --help >"$work/help" || fail "--help"
grep -q "pack      $root/usr/share/velmira$" "$work/help" || fail "the installed program does not use its own pack: $(grep pack "$work/help")"
"$installed" --check-assets >/dev/null || fail "the installed pack is incomplete"

run() { "$1" --headless --until 8 --trace - --data "$work/data-$2" --shot "7:$work/$2.png" "${@:3}"; }
run "$installed" installed >"$work/installed.trace" || fail "the installed program did not play the launch"
run "$build/velmira" built --assets "$build/assets" >"$work/built.trace" || fail "the built program did not play the launch"
grep -q " scene SceneMenu$" "$work/installed.trace" || fail "the installed program never reached the title"
cmp -s "$work/installed.trace" "$work/built.trace" || { diff "$work/built.trace" "$work/installed.trace" | head; fail "the traces differ"; }
size=$(od -An -tu1 -j 16 -N8 "$work/installed.png" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')
[ "$size" = 1136x640 ] || fail "the installed program's screenshot is $size"

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
"$work/prefix/bin/velmira" --help | grep -q "pack      $work/prefix/share/velmira$" || fail "cmake --install: the pack is not found beside the program"
cmp -s "$work/prefix/share/velmira/fonts/snaphand-v1-free.ttf" "$build/assets/fonts/snaphand-v1-free.ttf" ||
  fail "cmake --install: the label font is not the pack's"
[ ! -e "$work/prefix/games" ] || fail "cmake --install: the Debian package's games/ folder was installed too"

# Debian's and AppStream's checks: an error or a warning fails; infos are shown.
for tool in lintian appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1
status=$?
grep -v "^running with root privileges" "$work/lintian"
[ $status -eq 0 ] || fail "lintian found errors or warnings"
! grep -q "^[EW]: " "$work/lintian" || fail "lintian found errors or warnings"
metainfo=$root/usr/share/metainfo/org.example.velmira.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 && appstreamcli validate-tree --no-net "$root" >>"$work/appstream" 2>&1
status=$?
cat "$work/appstream"
[ $status -eq 0 ] || fail "appstreamcli validate found errors or warnings"
! grep -q "^[EW]: " "$work/appstream" || fail "appstreamcli validate found errors or warnings"
echo "$(basename "$deb"): $(grep -c . "$work/contents") entries; installed, it plays the launch with its own pack"
