#!/bin/sh
# The real program, headless: answered in advance it runs to the end with status 0 and the
# known number of frames; with standard input empty it says so and ends with status 1.
set -u
quorbel="$1"
frames_expected="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
last=$((frames_expected - 1))

"$quorbel" --sound no --frames "$dir/frames" --first $((last - 1)) --time-of-day 12:00:00.00
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0"; exit 1; }
count=$(ls "$dir/frames" | wc -l)
name=$(printf 'frame-%06d.png' "$last")
[ "$count" -eq 2 ] && [ -f "$dir/frames/$name" ] ||
  { echo "expected the last frame to be $name; got: $(ls "$dir/frames")"; exit 1; }

"$quorbel" --headless < /dev/null 2> "$dir/err"
status=$?
[ "$status" -eq 1 ] || { echo "empty standard input: exit status $status, expected 1"; exit 1; }
grep -q -- "--sound" "$dir/err" || { echo "no hint about --sound: $(cat "$dir/err")"; exit 1; }
echo "ok: $frames_expected frames, exit statuses 0 and 1"
