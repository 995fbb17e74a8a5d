#!/bin/sh
# The tune compiler on small scores: a sustained note left sounding into a pattern that does
# not take it up fails the build (also across the song's loop), and so does a key-off before a
# channel's first note; an echo carries the end of the pattern played before over into its
# first rows, and refuses when those ends differ; concert pitch writes every note one step
# lower with the fine tune raised.
set -u
compiler="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# A score of two channels (a sustained lead, its echo), the patterns given as "lead" lines.
score() {
  cat <<'HEAD'
instrument 0 lead
  car sus
instrument 1 echo from lead
channel 0 lead
channel 1 echo
define bar . . . . . . . . | . . . . . . . .
define end . . . . . . . . | . . . . . . ^ .
define hold a-4 . . . . . . . | . . . . . . . .
define low a-4 . . . . . . . | . . . . . . c-5 .
define tail . . . . . . . . | . . . . . c-5 . ^
HEAD
  printf '%s\n' "$@"
}

# expect NAME ok|fail [TEXT]: compiles $dir/NAME.score; on fail its message must hold TEXT.
expect() {
  if "$compiler" "$dir/$1.score" "$dir/$1.cpp" "$dir/$1.hsc" 2> "$dir/$1.err"; then got=ok; else got=fail; fi
  if [ "$got" != "$2" ] || { [ "$2" = fail ] && ! grep -q -- "$3" "$dir/$1.err"; }; then
    echo "$1: expected $2 ${3:-}, got $got: $(cat "$dir/$1.err")"
    failures=$((failures + 1))
  fi
}

score 'pattern 0' '  lead hold bar bar bar' 'pattern 1' '  lead bar bar bar end' 'order 0 1 end' \
  > "$dir/hung.score"
expect hung fail "pattern 0, channel 0: the note at row 0 runs on into pattern 1"

score 'pattern 0' '  lead hold bar bar end' 'pattern 1' '  lead bar bar bar end' 'order 0 1 end' \
  > "$dir/ended.score"
expect ended ok

score 'pattern 0' '  lead end bar bar bar' 'pattern 1' '  lead hold bar bar end' 'order 0 1 end' \
  > "$dir/early.score"
expect early fail "pattern 0, channel 0: a key-off at row 14 before the channel's first note"

score 'pattern 0' '  lead bar bar bar end' 'pattern 1' '  lead bar bar bar hold' 'order 0 1 end' \
  > "$dir/seam.score"
expect seam fail "pattern 1, channel 0: the note at row 48 runs on into pattern 0"

score 'pattern 0' '  lead hold bar bar bar' 'pattern 1' '  lead hold bar bar bar' 'order 0 1 end' \
  > "$dir/retaken.score"
expect retaken ok  # a new note in the next pattern's first row takes over

# Pattern 0's lead ends c-5 (row 61), key-off (row 63): the echo of pattern 2, 3 rows behind,
# must begin with them; pattern 1's lead ends differently, so both cannot come before it.
score 'pattern 0' '  lead hold bar bar tail' '  echo <- lead 3' 'pattern 1' '  lead hold bar bar end' \
  '  echo <- lead 3' 'pattern 2' '  lead bar bar bar hold' '  echo <- lead 3' \
  'order 0 2 1 2 end' > "$dir/clash.score"
expect clash fail "pattern 2: the patterns played before it end their last 3 rows differently"
sed 's/^order .*/order 0 2 end/' "$dir/clash.score" > "$dir/carry.score"
expect carry ok

score 'pattern 0' '  lead hold bar bar bar' '  echo <- lead 3' 'pattern 1' '  lead low bar bar bar' \
  '  echo <- lead 3' 'order 0 1 end' > "$dir/echo.score"
expect echo ok
# Row r, channel c of pattern p is at 1587 + 1152 p + 18 r + 2 c; note byte 1 + 12 octave +
# semitone, 127 a key-off.
byte() { od -An -tu1 -j "$2" -N1 "$dir/$1.hsc" | tr -d ' '; }
cell() { byte "$1" $((1587 + 1152 * $2 + 18 * $3 + 2 * $4)); }
[ "$(cell carry 2 0 1)" = 61 ] && [ "$(cell carry 2 2 1)" = 127 ] ||
  { echo "carry: pattern 2's echo does not begin with c-5 and a key-off"; failures=$((failures + 1)); }
[ "$(cell echo 1 3 1)" = 58 ] && [ "$(cell echo 1 17 1)" = 61 ] ||
  { echo "echo: the lead's a-4 and c-5 are not repeated 3 rows later"; failures=$((failures + 1)); }

{ echo concert; score 'pattern 0' '  lead hold bar bar end' 'order 0 end'; } > "$dir/concert.score"
expect concert ok
[ "$(cell concert 0 0 0)" = 57 ] && [ "$(byte concert 11)" = 48 ] ||
  { echo "concert: expected note byte 57 and fine tune 3 (byte 48)"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "ok: tune compiler"
exit "$failures"
