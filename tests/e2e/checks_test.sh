#!/usr/bin/env bash
# The scenarios' comparisons catch what they are there for: a neighbouring
# colour is not the panel's, and a saved picture whose bytes do not fit its
# name, or that is cut short, does not pass.
set -uo pipefail
. "$(dirname "$0")/checks.sh"
failures=0
check() {  # check DESCRIPTION EXPECTED(0|1) COMMAND...
  local what=$1 want=$2
  shift 2
  "$@" >/dev/null 2>&1
  local got=$?
  [ $((got != 0)) = "$want" ] || { echo "FAILED: $what"; failures=$((failures + 1)); }
}
check "the same colour" 0 same_color E2EDF1 E2EDF1
check "JPEG drift of a few units" 0 same_color FF0000 F90503
check "white is not the panel colour" 1 same_color FFFFFF E2EDF1
check "the panel colour is not white" 1 same_color E2EDF1 FFFFFF
check "an unreadable pixel is no colour" 1 same_color "" E2EDF1
check "green ink" 0 same_ink 1A7A1A 008000
check "red is not green ink" 1 same_ink C01010 008000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 40x30 xc:'#FF0000' "$work/red.png"
convert "$work/red.png" -quality 80 "$work/screen.jpg"
cp "$work/red.png" "$work/screen.png"
convert "$work/red.png" BMP3:"$work/screen.bmp"
convert "$work/red.png" BMP3:"$work/bmp-bytes.jpg"
head -c "$(($(stat -c %s "$work/screen.jpg") / 2))" "$work/screen.jpg" > "$work/cut.jpg"
problem() { [ -z "$(saved_picture_problem "$@")" ]; }
for f in screen.jpg screen.png screen.bmp; do
  check "$f is right" 0 problem "$work/$f" 40 30
done
check "BMP bytes under a .jpg name" 1 problem "$work/bmp-bytes.jpg" 40 30
check "a JPEG cut short" 1 problem "$work/cut.jpg" 40 30
check "the wrong size" 1 problem "$work/screen.png" 30 40
check "a file that is not there" 1 problem "$work/none.png" 40 30
got=$(picture_pixel "$work/screen.png" 5 5)
[ "$got" = FF0000 ] || { echo "FAILED: pixel of the PNG is $got"; failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "checks: passed" || exit 1
