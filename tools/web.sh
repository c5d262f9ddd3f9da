#!/usr/bin/env bash
# The game in a web browser. Builds, under build-web/:
#   prefix/  the C libraries the engine needs, compiled to WebAssembly from Debian's own source
#            packages (fetched with an apt configuration of this build's own; the system's sources
#            are never touched), each built once per version;
#   game/    the game for emscripten, and site/ the page: index.html, its .js, .wasm and the pack.
# `--libs` stops after the libraries; `--serve [PORT]` serves site/ on 127.0.0.1 (after building);
# `--check` then runs the browser tests of tests/web/ in Debian's chromium, with puppeteer-core
# installed by npm under build-web/browser (it never downloads a browser), and fails when any fails.
# VELMIRA_WEB_JOBS sets the build jobs (8); VELMIRA_WEB_SIMD=OFF builds the affine blit's scalar path
# alone instead of its SSE2 path on WebAssembly SIMD (the faster one in chromium);
# VELMIRA_WEB_NATIVE names a native build folder, already configured, to take the pack and the
# headless host from (tools/test.sh passes its own) instead of build-web/native.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${VELMIRA_WEB_DIR:-$root/build-web}
jobs=${VELMIRA_WEB_JOBS:-8}
serve=0 port=8080 libs_only=0 check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --libs) libs_only=1 ;;
    --check) check=1 ;;
    *) echo "usage: tools/web.sh [--libs] [--check] [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done

"$root/tools/setup.sh" web

prefix=$out/prefix
src=$out/src
work=$out/lib-build
stamps=$prefix/stamps
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$src" "$work" "$stamps" "$out/bin"

# The machine's node is not Debian's: emscripten's own JavaScript modules are found through
# NODE_PATH. Its output also wants fetch off under node 20, and node 20 refuses the emulator
# emcmake would use (node --experimental-wasm-threads), which breaks every configure-time check
# that runs a program; this wrapper is the emulator instead.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig  # never the host's own .pc files
export PKG_CONFIG_PATH=
emulator=$out/bin/node-run
printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' >"$emulator"
chmod +x "$emulator"

# --- Debian's sources, through this build's own apt configuration -----------------------------
apt_dir=$out/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
. /etc/os-release
mirror=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
{
  echo "deb-src [signed-by=$keyring] $mirror $VERSION_CODENAME main"
  echo "deb-src [signed-by=$keyring] $mirror $VERSION_CODENAME-updates main"
} >"$apt_dir/sources.list"
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
apt_ready=0
apt_private() { APT_CONFIG=$apt_dir/apt.conf "$@"; }
source_version() {  # the newest version of a source package in the lists
  apt_private apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}
ensure_lists() {
  if [ $apt_ready = 0 ]; then
    if [ -z "$(ls "$apt_dir/lists" | grep -v partial || true)" ] || [ -n "${VELMIRA_WEB_UPDATE:-}" ]; then
      apt_private apt-get update -qq
    fi
    apt_ready=1
  fi
}

# Unpacks source package $1 into $src/$1-<version> (once) and prints that folder.
fetch() {
  local pkg=$1 ver dir
  ver=$(source_version "$pkg")
  [ -n "$ver" ] || { echo "web: no source package $pkg" >&2; return 1; }
  dir=$src/$pkg-$ver
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$src/dl-$pkg"
    mkdir -p "$src/dl-$pkg"
    if ! (cd "$src/dl-$pkg" && apt_private apt-get source -qq "$pkg=$ver" >/dev/null 2>&1); then
      # pixman's Debian diff has answered 404 while its upstream tarball, checked against the
      # .dsc, arrived: the upstream tree is what is built anyway.
      local orig
      orig=$(ls "$src/dl-$pkg"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1 || true)
      [ -n "$orig" ] || { echo "web: cannot fetch the source of $pkg" >&2; return 1; }
      mkdir -p "$src/dl-$pkg/orig" && tar -xf "$orig" -C "$src/dl-$pkg/orig"
      mv "$src/dl-$pkg/orig"/* "$dir"
    else
      local unpacked
      unpacked=$(find "$src/dl-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
      mv "$unpacked" "$dir"
    fi
    rm -rf "$src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

common_cmake=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator"
)

# Builds library $1 from source package $2 with function $3 (given the source folder and a
# build folder), unless this version of it, built by this same function, is already in the
# prefix: the stamp names the version and a digest of the function, so a changed flag rebuilds.
library() {
  local name=$1 pkg=$2 how=$3 ver recipe
  ensure_lists
  ver=$(source_version "$pkg")
  recipe=$(declare -f "$how" | md5sum | cut -c1-8)
  if [ -f "$stamps/$name-$ver-$recipe" ]; then
    echo "web: $name $ver (built)"
    return 0
  fi
  local t0=$SECONDS dir
  dir=$(fetch "$pkg")
  echo "web: building $name $ver"
  mkdir -p "$work/$name-$ver"
  "$how" "$dir" "$work/$name-$ver" >"$work/$name-$ver.log" 2>&1 || {
    echo "web: $name failed; see $work/$name-$ver.log" >&2
    tail -20 "$work/$name-$ver.log" >&2
    return 1
  }
  rm -f "$stamps/$name"-*
  touch "$stamps/$name-$ver-$recipe"
  echo "web: $name $ver built in $((SECONDS - t0)) s"
}

cmake_lib() {  # source, build, extra flags...
  local s=$1 b=$2
  shift 2
  emcmake cmake -S "$s" -B "$b" "${common_cmake[@]}" "$@"
  cmake --build "$b" -j "$jobs"
  cmake --install "$b"
}

build_zlib() {
  rm -rf "$2/tree" && cp -a "$1" "$2/tree"
  (cd "$2/tree" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a && emmake make install)
}
build_libpng() {
  cmake_lib "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}
build_freetype() {
  cmake_lib "$1" "$2" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON  # the colour emoji font is PNG inside
}
build_libjpeg() {
  cmake_lib "$1" "$2" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
}
build_libogg() { cmake_lib "$1" "$2" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_lib "$1" "$2"; }
# meson's cross file for emscripten, into folder $1.
meson_cross() {
  cat >"$1/cross.txt" <<EOF
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
strip = 'emstrip'
pkgconfig = 'pkg-config'
exe_wrapper = '$emulator'
[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
[properties]
needs_exe_wrapper = true
pkg_config_libdir = '$prefix/lib/pkgconfig'
EOF
}
build_pixman() {
  # meson's threads dependency would put -pthread into every object: a copy of the tree with
  # it made an empty one.
  rm -rf "$2/tree" && cp -a "$1" "$2/tree"
  sed -i "s/dependency('threads')/dependency('', required : false)/" "$2/tree/meson.build"
  meson_cross "$2"
  local off=() opt
  for opt in loongson-mmi mmx sse2 ssse3 vmx arm-simd neon a64-neon iwmmxt mips-dspr2 gnu-inline-asm \
    openmp gtk libpng tests demos; do  # features
    if grep -q "'$opt'" "$2/tree/meson_options.txt"; then off+=("-D$opt=disabled"); fi
  done
  for opt in iwmmxt2 timers gnuplot; do  # yes-or-no options
    if grep -q "'$opt'" "$2/tree/meson_options.txt"; then off+=("-D$opt=false"); fi
  done
  rm -rf "$2/meson"
  meson setup "$2/meson" "$2/tree" --cross-file "$2/cross.txt" --prefix "$prefix" --libdir lib \
    --buildtype release -Ddefault_library=static "${off[@]}"
  ninja -C "$2/meson" -j "$jobs" install
}
build_harfbuzz() {
  # The labels' shaping, on the FreeType built above; no threads (as pixman), no GLib, no ICU.
  rm -rf "$2/tree" && cp -a "$1" "$2/tree"
  sed -i "s/dependency('threads'[^)]*)/dependency('', required : false)/" "$2/tree/meson.build"
  meson_cross "$2"
  local off=() opt
  for opt in glib gobject cairo chafa icu graphite graphite2 tests introspection docs benchmark utilities; do
    if grep -q "'$opt'" "$2/tree/meson_options.txt"; then off+=("-D$opt=disabled"); fi
  done
  rm -rf "$2/meson"
  meson setup "$2/meson" "$2/tree" --cross-file "$2/cross.txt" --prefix "$prefix" --libdir lib \
    --buildtype release -Ddefault_library=static -Dfreetype=enabled "${off[@]}"
  ninja -C "$2/meson" -j "$jobs" install
}
sdl2_flags=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
build_sdl2() {
  # Its configure runs some 300 checks one by one (about three minutes): the build folder is
  # kept, so that a rebuild of the same version configures from its cache.
  cmake_lib "$1" "$2" "${sdl2_flags[@]}"
}
build_sdl2_mixer() {
  # vorbisfile linked in, not loaded at run time: a page loads no libraries (the mixer's own
  # default for it ignores DEPS_SHARED).
  cmake_lib "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
}

t_libs=$SECONDS
ensure_lists
# SDL2 needs none of the others, and its configure is long and serial: it runs beside them.
sdl_log=$work/sdl2-chain.log
(library sdl2 libsdl2 build_sdl2) >"$sdl_log" 2>&1 &
sdl_pid=$!
trap 'kill $sdl_pid 2>/dev/null || true' EXIT  # a failure here stops SDL2's build too
library zlib zlib build_zlib
library libpng libpng1.6 build_libpng
library freetype freetype build_freetype
library harfbuzz harfbuzz build_harfbuzz
library libjpeg libjpeg-turbo build_libjpeg
library libogg libogg build_libogg
library libvorbis libvorbis build_libvorbis
library pixman pixman build_pixman
sdl_status=0
wait $sdl_pid || sdl_status=$?
cat "$sdl_log"
trap - EXIT
[ $sdl_status = 0 ] || exit 1
library sdl2_mixer libsdl2-mixer build_sdl2_mixer
echo "web: libraries ready in $((SECONDS - t_libs)) s"
[ $libs_only = 1 ] && exit 0

# --- The pack: drawn by artgen, a program of this machine --------------------------------------
t_pack=$SECONDS
native=${VELMIRA_WEB_NATIVE:-$out/native}
if [ -z "${VELMIRA_WEB_NATIVE:-}" ]; then
  env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELMIRA_TESTS=OFF -DVELMIRA_BENCHMARKS=OFF >"$out/pack-configure.log" 2>&1 || {
    tail -30 "$out/pack-configure.log" >&2
    exit 1
  }
fi
env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake --build "$native" -j "$jobs" --target asset_pack
echo "web: pack ready in $((SECONDS - t_pack)) s"

# --- The game ---------------------------------------------------------------------------------
t_game=$SECONDS
game=$out/game
emcmake cmake -S "$root" -B "$game" "${common_cmake[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DVELMIRA_TESTS=OFF -DVELMIRA_BENCHMARKS=OFF -DVELMIRA_WEB_PACK="$native/assets" \
  -DVELMIRA_WEB_SIMD="${VELMIRA_WEB_SIMD:-ON}" \
  >"$out/game-configure.log" 2>&1 || {
  tail -30 "$out/game-configure.log" >&2
  exit 1
}
cmake --build "$game" -j "$jobs" --target velmira_web velmira_web_voices
site=$out/site
mkdir -p "$site"
rm -f "$site"/voices-*  # a language the pack no longer has
voices=()
for f in "$game"/web/voices-*; do voices+=("$(basename "$f")"); done
for f in index.html velmira.js velmira.wasm velmira.data "${voices[@]}"; do
  cp -p "$game/web/$f" "$site/$f.tmp" && mv "$site/$f.tmp" "$site/$f"
done
echo "web: game built in $((SECONDS - t_game)) s: $site"
# What a page fetches: these four, and the voices of one language other than English.
for f in velmira.wasm velmira.js velmira.data index.html "${voices[@]}"; do
  printf 'web:   %-16s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done

if [ $check = 1 ]; then
  browser=$out/browser
  if [ ! -f "$browser/node_modules/puppeteer-core/package.json" ]; then
    mkdir -p "$browser"
    (cd "$browser" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@24.43.1)
  fi
  # The headless host the page is compared with: the native build beside this one.
  env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake --build "$native" -j "$jobs" --target velmira
  # Each test prints its figures and PASS or FAIL; all run, and any failure fails the check.
  t_check=$SECONDS
  failed=()
  # The launch runs on the browser's own clock up to the title and on, through the script given to
  # the page, into the restaurant; the whole order is played by touch events on the fixed step.
  tests=("launch_trace --until 14 --script $root/tests/web/title_to_hub.txt" whole_order host_checks)
  for t in "${tests[@]}"; do
    read -r -a test <<<"$t"
    echo "web: browser test ${test[0]}"
    VELMIRA_WEB_DIR=$out node "$root/tests/web/${test[0]}.js" "$site" "$native/velmira" "${test[@]:1}" ||
      failed+=("${test[0]}")
  done
  passed=$((${#tests[@]} - ${#failed[@]}))
  echo "web: browser tests took $((SECONDS - t_check)) s"
  echo "browser: $passed passed, ${#failed[@]} failed"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "web: FAILED browser tests: ${failed[*]}" >&2
    exit 1
  fi
fi

if [ $serve = 1 ]; then
  echo "web: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  cd "$site" && exec python3 -m http.server "$port" --bind 127.0.0.1
fi
