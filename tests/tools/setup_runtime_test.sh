#!/usr/bin/env bash
# tools/setup.sh asks for the sanitizer runtime of the clang that is installed, whatever its
# version, and for the distribution's default one while no clang is installed.
set -euo pipefail
setup=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

check() {  # clang's answer to -dumpversion (empty: clang fails), the package expected
  local answer=$1 expected=$2
  if [ -n "$answer" ]; then
    printf '#!/bin/sh\necho %s\n' "$answer" >"$fake/clang"
  else
    printf '#!/bin/sh\nexit 1\n' >"$fake/clang"
  fi
  chmod +x "$fake/clang"
  local got
  got=$(PATH="$fake:$PATH" bash "$setup" --list | grep '^libclang-rt')
  if [ "$got" != "$expected" ]; then
    echo "clang -dumpversion '$answer': setup asks for '$got', expected '$expected'" >&2
    exit 1
  fi
}

check 14.0.6 libclang-rt-14-dev
check 16.0.6 libclang-rt-16-dev
check 19 libclang-rt-19-dev
check "" libclang-rt-dev
echo "ok"
