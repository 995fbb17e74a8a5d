#!/bin/sh
# The program as a user installs it, run from another directory:
#   install_test.sh prefix BUILD_DIR    cmake --install into a prefix chosen at install time,
#                                       and again with DESTDIR
#   install_test.sh package BUILD_DIR   the Debian package, unpacked with dpkg-deb -x, and
#                                       lintian on it
# Each installed tree finds its archive, its first frames equal the build tree's, its files
# (manual page, desktop entry, metainfo, icons) are valid, the manual page names every option
# and key that --help lists, and with the archive in none of the places the program says where
# it looked and ends with status 1. Exits 77 (skipped) when a tool that the check needs is
# missing.
set -u
mode="$1"
build=$(cd "$2" && pwd) || exit 1
quorbel_built="$build/src/host/quorbel"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
elsewhere="$tmp/elsewhere"     # the current directory of every run: empty
nowhere="$tmp/nowhere"         # XDG_DATA_DIRS, so that no copy installed on the machine counts
mkdir "$elsewhere"

fail() {
  echo "FAIL: $*"
  exit 1
}

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# Frames 0 to 420, every 60th: the logo and the title, whose pictures come from the archive.
dump_frames() {  # EXECUTABLE DIR
  (cd "$elsewhere" && XDG_DATA_DIRS="$nowhere" "$1" --sound no --time-of-day 12:00:00.00 \
    --frames "$2" --last 420 --frame-step 60) > "$tmp/run.log" 2>&1 ||
    fail "$1 from another directory: $(cat "$tmp/run.log")"
}

reference="$tmp/reference"
dump_frames "$quorbel_built" "$reference"

same_frames() {  # DIR
  [ "$(ls "$1")" = "$(ls "$reference")" ] || fail "frames $(ls "$1") differ from $(ls "$reference")"
  for frame in "$reference"/*; do
    cmp -s "$frame" "$1/${frame##*/}" || fail "${frame##*/} differs from the build tree's"
  done
}

# The PNG's width and height from its header, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                                            $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

check_files() {  # PREFIX
  share="$1/share"
  app=org.quorbel.Quorbel
  man="$share/man/man6/quorbel.6.gz"
  [ -f "$man" ] || fail "no manual page at $man"
  manual=$(gzip -dc "$man" | sed 's/\\-/-/g')
  for option in $("$1/bin/quorbel" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$manual" | grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" ||
      fail "the manual page does not describe $option (quorbel --help lists it)"
  done
  # And every key of the window that --help lists (the names before its description column).
  keys_section=$(printf '%s\n' "$manual" | sed -n '/^\.SH KEYS/,/^\.SH [^K]/p')
  keys=$("$1/bin/quorbel" --help | sed -n '/^Keys in the window/,$p' |
    sed -n 's/^  \([^ ].*[^ ]\)  .*/\1/p' | sed 's/ ([^)]*)//g' | tr ',' '\n' |
    sed 's/^ *//; s/ *$//')
  [ -n "$keys" ] || fail "quorbel --help lists no keys"
  old_ifs=$IFS
  IFS='
'
  for key in $keys; do
    printf '%s\n' "$keys_section" | grep -qF -- "$key" ||
      fail "the manual page's KEYS do not name $key (quorbel --help lists it)"
  done
  IFS=$old_ifs
  desktop-file-validate "$share/applications/$app.desktop" || fail "desktop entry"
  appstreamcli validate --no-net --explain "$share/metainfo/$app.metainfo.xml" ||
    fail "metainfo"
  for size in 16 22 24 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x$size/apps/$app.png"
    [ "$(png_size "$icon")" = "$size $size" ] || fail "icon $icon: $(png_size "$icon")"
  done
  home=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$share/metainfo/$app.metainfo.xml")
  "$1/bin/quorbel" --version | grep -q "GPLv2+" || fail "--version names no licence"
  "$1/bin/quorbel" --version | grep -qF "<$home>" || fail "--version names no home ($home)"
}

check_missing_archive() {  # PREFIX
  mv "$1/share/quorbel/quorbel.gfx" "$tmp/away.gfx"
  (cd "$elsewhere" && XDG_DATA_DIRS="$nowhere" "$1/bin/quorbel" --sound no --frames "$tmp/none" \
    --last 0) \
    > "$tmp/missing.log" 2>&1
  status=$?
  mv "$tmp/away.gfx" "$1/share/quorbel/quorbel.gfx"
  [ "$status" -eq 1 ] || fail "missing archive: exit status $status, expected 1"
  for place in "the current directory" "$1/bin" "$1/share/quorbel" "$nowhere/quorbel"; do
    grep -qF -- "$place" "$tmp/missing.log" || fail "missing archive: $place not named in:
$(cat "$tmp/missing.log")"
  done
}

check_installed() {  # PREFIX
  dump_frames "$1/bin/quorbel" "$tmp/frames"
  same_frames "$tmp/frames"
  rm -rf "$tmp/frames"
  check_files "$1"
  check_missing_archive "$1"
}

case "$mode" in
  prefix)
    need desktop-file-validate appstreamcli
    cmake --install "$build" --prefix "$tmp/prefix" > /dev/null || fail "cmake --install"
    check_installed "$tmp/prefix"
    DESTDIR="$tmp/root" cmake --install "$build" --prefix /opt/quorbel > /dev/null ||
      fail "cmake --install with DESTDIR"
    check_installed "$tmp/root/opt/quorbel"
    echo "ok: installed into a prefix and under DESTDIR"
    ;;
  package)
    need cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package" > "$tmp/cpack.log" 2>&1 ||
      fail "cpack: $(cat "$tmp/cpack.log")"
    deb=$(ls "$tmp"/package/*.deb)
    dpkg-deb -c "$deb"
    dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "no dependencies computed: $(dpkg-deb -I "$deb")"
    dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
    [ -z "$(ls "$tmp/root" | grep -v '^usr$')" ] || fail "the package installs outside /usr"
    check_installed "$tmp/root/usr"
    # Warnings and errors fail; the informational tags are shown.
    lintian --display-info --fail-on error,warning "$deb" > "$tmp/lintian.log" 2>&1
    status=$?
    cat "$tmp/lintian.log"
    [ "$status" -eq 0 ] || fail "lintian"
    echo "ok: the package unpacked, lintian clean"
    ;;
  *)
    echo "usage: install_test.sh prefix|package BUILD_DIR" >&2
    exit 2
    ;;
esac
