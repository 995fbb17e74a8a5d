#!/usr/bin/env bash
# Faults that a user, or another user on the same machine, can bring about, tried on the real
# program: an archive cut short or damaged, a recording stopped by SIGTERM, a disk that fills
# up, links planted at names the program writes. Every run must end with a message and the
# status it promises (never a crash or a hang); every file left behind must be whole and valid,
# and nothing outside the outputs may change.
#
#   fault_test.sh QUORBEL ARCHIVE
set -u
quorbel=$(realpath "$1")
archive=$(realpath "$2")
work=$(mktemp -d)
full="$work/full"
cleanup() {
  mountpoint -q "$full" 2>/dev/null && umount "$full"
  rm -rf "$work"
}
trap cleanup EXIT

# Runs in the background add to it too.
fail() {
  echo "FAIL: $*" | tee -a "$work/failures"
}
have() { command -v "$1" >/dev/null 2>&1; }

# Runs the program in directory $1, where it finds the archive first; a hang is a failure too.
run_in() {
  local dir=$1
  shift
  (cd "$dir" && timeout 120 "$quorbel" --time-of-day 12:00:00.00 "$@")
}

# --- what a valid output is ------------------------------------------------------------------

png_whole() {  # signature first, the IEND chunk last
  [ "$(head -c 4 "$1" | tail -c 3)" = PNG ] && [ "$(tail -c 8 "$1" | head -c 4)" = IEND ]
}
le32() { od -An -tu4 -j"$2" -N4 "$1" | tr -d ' '; }
wav_valid() {  # the header's sizes agree with the file
  local size
  size=$(stat -c %s "$1")
  [ "$size" -gt 44 ] && [ "$(head -c 4 "$1")" = RIFF ] &&
    [ "$(le32 "$1" 4)" -eq $((size - 8)) ] && [ "$(le32 "$1" 40)" -eq $((size - 44)) ]
}
video_valid() {  # a picture and a sound stream that decode without a complaint
  have ffprobe || return 0
  [ "$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$1" | sort | tr '\n' ' ')" \
    = "audio video " ] && [ -z "$(ffmpeg -v error -nostdin -i "$1" -f null - 2>&1)" ]
}
# Every file in $1 (and below) is whole, and none is a temporary left behind.
outputs_valid() {
  local dir=$1 what=$2 f
  [ -z "$(find "$dir" -mindepth 1 -name '.*')" ] ||
    fail "$what: temporaries left: $(find "$dir" -mindepth 1 -name '.*')"
  while IFS= read -r -d '' f; do
    case "$f" in
      *.png) png_whole "$f" || fail "$what: $f is not a whole PNG" ;;
      *.wav) wav_valid "$f" || fail "$what: $f has a header that disagrees with it" ;;
      *.mkv) video_valid "$f" || fail "$what: $f does not play" ;;
    esac
  done < <(find "$dir" -type f -print0)
}

# --- the archive cut short and damaged ---------------------------------------------------------

# One damaged archive in directory $1: the run ends with status 1 and the loader's message, or,
# where the damage leaves an image the loader accepts, plays to the end.
damaged_run() {
  local dir=$1 may_finish=$2 status
  run_in "$dir" --sound no --headless >/dev/null 2>"$dir/err"
  status=$?
  if [ "$status" -eq 0 ] && [ "$may_finish" = yes ]; then return; fi
  [ "$status" -eq 1 ] && grep -q "Cannot load the picture at byte offset .* of quorbel.gfx" "$dir/err" ||
    fail "$(cat "$dir/what"): status $status: $(tail -c 300 "$dir/err")"
}

archive_faults() {
  local size offsets=() n=0 i start end cut
  size=$(stat -c %s "$archive")
  mapfile -t offsets < <(grep -obUa 'GIF8[79]a' "$archive" | cut -d: -f1)
  [ ${#offsets[@]} -ge 11 ] || fail "found ${#offsets[@]} images in the archive"
  offsets+=("$size")
  local cases=()
  for ((i = 0; i + 1 < ${#offsets[@]}; i++)); do
    start=${offsets[i]}
    end=${offsets[i + 1]}
    # The last byte may be one the loader never needs (the trailer, or the slot's padding).
    cases+=("cut $start no" "cut $(((start + end) / 2)) no" "cut $((end - 1)) yes")
  done
  # Seeded, so that a failure can be run again: a byte changed at each position.
  local seed=15
  for ((i = 0; i < 36; i++)); do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    cases+=("flip $((seed % size)) $((1 + seed % 255))")
  done
  for c in "${cases[@]}"; do
    n=$((n + 1))
    local dir="$work/archive-$n"
    mkdir "$dir"
    echo "$c" >"$dir/what"
    set -- $c
    if [ "$1" = cut ]; then
      head -c "$2" "$archive" >"$dir/quorbel.gfx"
      damaged_run "$dir" "$3" &
    else
      cp "$archive" "$dir/quorbel.gfx"
      local old
      old=$(od -An -tu1 -j"$2" -N1 "$archive" | tr -d ' ')
      printf "\\$(printf %03o $((old ^ $3)))" |
        dd of="$dir/quorbel.gfx" bs=1 seek="$2" conv=notrunc status=none
      damaged_run "$dir" yes &
    fi
    # A few at a time: each runs the demo up to its damaged picture.
    while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
  done
  wait
  echo "archive: ${#cases[@]} cut or damaged archives tried"
}

# --- a recording stopped by SIGTERM ----------------------------------------------------------

terminated_recording() {
  local dir="$work/term" pid status
  mkdir "$dir"
  local video=()
  have ffmpeg && video=(--video v.mkv --video-preset archive)
  (cd "$dir" && exec "$quorbel" --sound yes --frames fr --frame-step 7 --wav x.wav "${video[@]}" \
    2>err) &
  pid=$!
  sleep 3
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 143 ] || fail "SIGTERM: status $status, expected 143"
  grep -q "stopped by SIGTERM" "$dir/err" || fail "SIGTERM: no word of it: $(cat "$dir/err")"
  rm "$dir/err"
  [ -n "$(ls "$dir/fr")" ] || fail "SIGTERM: no frames kept"
  [ -f "$dir/x.wav" ] || fail "SIGTERM: no WAV kept"
  [ ${#video[@]} -eq 0 ] || [ -f "$dir/v.mkv" ] || fail "SIGTERM: no video kept"
  outputs_valid "$dir" SIGTERM
  echo "SIGTERM: $(ls "$dir/fr" | wc -l) frames, $(stat -c %s "$dir/x.wav") bytes of WAV kept"
}

# --- a disk that fills up --------------------------------------------------------------------

full_disk() {
  mkdir "$full"
  if ! mount -t tmpfs -o size=256k tmpfs "$full" 2>/dev/null; then
    echo "full disk: skipped, no tmpfs can be mounted here (needs root)"
    return
  fi
  local status
  run_in "$full" --sound yes --frames fr --wav x.wav >/dev/null 2>"$work/full-err"
  status=$?
  [ "$status" -eq 1 ] || fail "full disk: status $status, expected 1"
  grep -q "cannot write .*: No space left on device" "$work/full-err" ||
    fail "full disk: no reason given: $(cat "$work/full-err")"
  outputs_valid "$full" "full disk"
  rm -rf "${full:?}"/*
  if have ffmpeg; then
    head -c 200000 /dev/zero >"$full/filler"
    run_in "$full" --sound yes --video v.mkv --video-preset archive >/dev/null 2>"$work/full-err"
    status=$?
    [ "$status" -eq 1 ] || fail "full disk, video: status $status, expected 1"
    rm "$full/filler"
    outputs_valid "$full" "full disk, video"
  fi
  echo "full disk: the run stops with the reason, and leaves only whole files"
}

# --- links planted where the program writes ----------------------------------------------------

planted_links() {
  local dir="$work/shared" victims="$work/victims" v
  mkdir -p "$dir/fr" "$victims"
  chmod 1777 "$dir"
  for v in video wav frame sound picture; do echo "$v: not to be touched" >"$victims/$v"; done
  chmod 600 "$victims"/*
  cp -a "$victims" "$work/victims-before"
  ln -s "$victims/video" "$dir/v.mkv"
  ln -s "$victims/wav" "$dir/x.wav"
  ln -s "$victims/frame" "$dir/fr/frame-000000.png"
  # The names recordings used to write their sound and picture under.
  ln -s "$victims/sound" "$dir/.quorbel-sound-v.mkv.raw"
  ln -s "$victims/picture" "$dir/.quorbel-picture-v.mkv"
  local video=()
  have ffmpeg && video=(--video v.mkv --video-preset archive)
  run_in "$dir" --sound yes --frames fr --last 2 --wav x.wav "${video[@]}" --duration 1 \
    2>"$work/planted-err" || fail "planted links: the run failed: $(cat "$work/planted-err")"
  diff -r "$work/victims-before" "$victims" >/dev/null || fail "planted links: a victim changed"
  for v in x.wav fr/frame-000000.png ${video:+v.mkv}; do
    [ -f "$dir/$v" ] && [ ! -L "$dir/$v" ] || fail "planted links: $v is not a file of its own"
  done
  rm "$dir/.quorbel-sound-v.mkv.raw" "$dir/.quorbel-picture-v.mkv"
  outputs_valid "$dir" "planted links"
  echo "planted links: replaced, never followed"
}

started=$(date +%s)
archive_faults
terminated_recording
full_disk
planted_links
failures=$(cat "$work/failures" 2>/dev/null | wc -l)
echo "fault test: $(($(date +%s) - started)) s, $failures failures"
[ "$failures" -eq 0 ]
