#!/usr/bin/env bash
# Set-up for a fresh Debian machine: installs what is missing, builds, then either runs the
# demo (./setup.sh demo [options]) or the whole test suite (./setup.sh test).
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config libsdl2-dev libadplug-dev libbinio-dev libgif-dev
          libpng-dev libgtest-dev libgmock-dev libbenchmark-dev ffmpeg)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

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
    ;;
  *)
    echo "usage: ./setup.sh demo [quorbel options] | ./setup.sh test" >&2
    exit 2
    ;;
esac
