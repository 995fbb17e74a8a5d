#!/usr/bin/env bash
# Set-up for a fresh Debian machine: installs what is missing, builds, then either runs the
# demo (./setup.sh demo [options]), serves it as a web page on 127.0.0.1 (./setup.sh web), or
# runs the whole test suite (./setup.sh test); ./setup.sh record rewrites the recorded run that
# the tests compare the demo with.
set -euo pipefail
cd "$(dirname "$0")"

# What the CMake files ask for: a C and C++ compiler, CMake, pkg-config with SDL2, libpng,
# AdPlug (over libbinio) and giflib, GoogleTest, Google Benchmark; ffmpeg records --video and
# is run by the tests; dpkg-dev (dpkg-shlibdeps) builds the Debian package, which the tests
# check with lintian, and its desktop entry and metainfo with desktop-file-utils and appstream;
# clang with its runtime libraries (libFuzzer) builds the fuzz target.
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev libadplug-dev libbinio-dev
          libgif-dev libgtest-dev libbenchmark-dev ffmpeg dpkg-dev lintian desktop-file-utils
          appstream clang libclang-rt-dev)

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# Installs the Debian packages of those named that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
    echo "setup.sh: neither root nor sudo; install these as root first" >&2
    exit 1
  fi
  "${as_root[@]}" apt-get update
  # Through env, so that sudo passes the setting on and no package stops to ask a question.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"

# The browser page: Debian's emscripten, and npm where no other Node install brings it.
install_web_tools() {
  install_missing emscripten
  command -v npm >/dev/null || install_missing npm
}

# AdPlug and libbinio for the page are compiled from Debian's own source packages, unpacked in
# build/sources. apt-get source needs deb-src entries: a copy of the deb ones when there are none.
fetch_source_packages() {
  ls -d build/sources/adplug-*/src build/sources/libbinio-*/src >/dev/null 2>&1 && return
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d; then
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
      [ -e "$list" ] || continue
      sed 's/^Types: deb$/Types: deb-src/' "$list" |
        "${as_root[@]}" tee "/etc/apt/sources.list.d/deb-src-$(basename "$list")" >/dev/null
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
        "${as_root[@]}" tee /etc/apt/sources.list.d/deb-src.list >/dev/null
    fi
    "${as_root[@]}" apt-get update
  fi
  mkdir -p build/sources
  (cd build/sources && apt-get source -q adplug libbinio)
}

# The page folder build/web/src/browser/page, with the archive and tune module from the native
# build of preset $1 (made first, only those two targets).
build_web() {
  install_web_tools
  fetch_source_packages
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j"$(nproc)" --target quorbel_archive tune_module
  cmake --preset web -DQUORBEL_NATIVE_BUILD="$PWD/build/$1" >/dev/null
  cmake --build --preset web -j"$(nproc)"
}

# The page's tests in headless Chromium, and the page served to them.
test_web() {
  install_missing chromium
  build_web ci
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node --test tests/web/
}

# The picture loader's fuzz target for half a minute, from the archive's images and the
# hand-made seeds: it builds, and the inputs it makes find nothing.
fuzz_smoke() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j"$(nproc)"
  local corpus
  corpus=$(mktemp -d)
  if ! ./build/fuzz/fuzz/load_gif_fuzz -max_total_time=30 -print_final_stats=1 \
      -artifact_prefix="$corpus/" "$corpus" build/fuzz/fuzz/seeds fuzz/seeds >"$corpus/log" 2>&1; then
    tail -40 "$corpus/log"
    echo "fuzz smoke test: FAILED (the input is in $corpus)" >&2
    return 1
  fi
  echo "fuzz smoke test: $(grep -h 'stat::number_of_executed_units' "$corpus/log" | awk '{print $2}')" \
    "inputs in 30 s, nothing found"
  rm -rf "$corpus"
}

what="${1:-demo}"
[ $# -gt 0 ] && shift
case "$what" in
  demo)
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)"
    exec ./build/release/src/host/quorbel "$@"
    ;;
  test)
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j"$(nproc)"
    ctest --preset ci -j"$(nproc)"
    fuzz_smoke
    test_web
    ;;
  web)
    build_web release
    exec node src/browser/serve.mjs build/web/src/browser/page "$@"
    ;;
  record)
    # Rewrites tests/recorded_run.txt from the current code: only for a change meant to alter
    # what the demo shows or plays, after looking at the changed frames.
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j"$(nproc)" --target recorded_run_test
    (cd build/ci/tests && QUORBEL_RECORD_RUN=1 ./recorded_run_test)
    git diff --stat -- tests/recorded_run.txt
    ;;
  *)
    echo "usage: ./setup.sh demo [quorbel options] | ./setup.sh web [--port N] | ./setup.sh test |" \
         "./setup.sh record" >&2
    exit 2
    ;;
esac
