#!/usr/bin/env bash
# Set-up for a fresh Debian machine: installs what is missing, builds, then either runs the
# demo (./setup.sh demo [options]) or the whole test suite (./setup.sh test); ./setup.sh record
# rewrites the recorded run that the tests compare the demo with.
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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      { echo "setup.sh: neither root nor sudo; install these as root first" >&2; exit 1; }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  # Through env, so that sudo passes the setting on and no package stops to ask a question.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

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
    echo "usage: ./setup.sh demo [quorbel options] | ./setup.sh test | ./setup.sh record" >&2
    exit 2
    ;;
esac
