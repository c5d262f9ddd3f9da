#!/usr/bin/env bash
# Installs the Debian packages that are missing, when they are missing: `setup.sh play` those that
# building and playing the game need, `setup.sh` (or `setup.sh test`) those and what building,
# testing and packaging everything else needs, `setup.sh web` those and what the web build
# (tools/web.sh) and its browser check need.
# As root it runs apt-get itself; otherwise it prints the exact command to run and stops.
# `--list` (after the set, if any) prints the packages it wants, one a line, and does nothing else.
set -euo pipefail

# The sanitizer and fuzzer runtime is versioned like clang itself and must be the installed
# clang's own; before clang is installed, the distribution's default one comes with its
# unversioned package, beside the default clang.
sanitizer_runtime() {
  local major
  major=$(clang -dumpversion 2>/dev/null | cut -d. -f1 || true)
  if [[ "$major" =~ ^[0-9]+$ ]]; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-rt-dev"
  fi
}

# The game: its build, the pack artgen draws, speaks and letters, and the icons drawn from the SVG.
play_packages=(
  cmake ninja-build g++ pkg-config
  libpng-dev libjpeg62-turbo-dev libvorbis-dev libogg-dev
  libpixman-1-dev libfreetype-dev libharfbuzz-dev libsdl2-dev libsdl2-mixer-dev libcairo2-dev
  espeak-ng fonts-dejavu-core fonts-lobster fonts-noto-color-emoji
  librsvg2-bin
)
# The tests, benchmarks and the package's checks on top of that.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libpango1.0-dev  # the labels' reference pictures
  xvfb xauth xdotool x11-apps x11-utils openbox
  strace dpkg-dev lintian appstream desktop-file-utils
  openjdk-17-jdk-headless
  clang "$(sanitizer_runtime)"
  g++-aarch64-linux-gnu qemu-user-static  # the affine blit's ARM path, cross-built and emulated
)
# The web build: the compiler, the tools that unpack and configure Debian's sources of the C
# libraries, and the browser the page is checked in. npm comes with the machine's Node.js.
web_packages=(
  emscripten meson dpkg-dev xz-utils chromium
)

set_name=test
case "${1:-}" in
  play | test | web) set_name=$1; shift ;;
esac
packages=("${play_packages[@]}")
[ "$set_name" = test ] && packages+=("${test_packages[@]}")
[ "$set_name" = web ] && packages+=("${web_packages[@]}")

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "velmira setup: these packages are missing: ${missing[*]}" >&2
  echo "Run as root:  apt-get update && $cmd" >&2
  exit 1
fi

echo "velmira setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
$cmd
