#!/usr/bin/env bash
# The sample device report in a real browser: headless Chromium renders the
# page that make_sample_report writes, and its screenshot must show the page
# (text, not a blank sheet) and the embedded screen whole: its four coloured
# quarters in their places, at the picture's own proportions.
# Usage: report_in_browser_test.sh MAKE_SAMPLE_REPORT [KEEP_PNG]
#        report_in_browser_test.sh --page REPORT.html [KEEP_PNG]   (a report the program saved,
#        whose screen is the four quarters)
# KEEP_PNG, when given, receives the screenshot (docs/report-sample.png is one).
set -euo pipefail
maker=$1
keep=${2:-}
. "$(dirname "$0")/browser.sh"
page="$work/演示 报告.html"
if [ "$maker" = --page ]; then
  cp "$2" "$page"
  keep=${3:-}
else
  "$maker" "$page"
fi

screenshot "$page" "$shot"
[ -n "$keep" ] && cp "$shot" "$keep"

size=$(identify -format '%wx%h' "$shot")
check "the screenshot is the window's size ($size)" '[ "$size" = 1000x1600 ]'

# The bounding box (WxH+X+Y) of the pixels near one colour, empty when none.
box() {
  local b
  b=$(convert "$shot" -alpha off -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" \
        -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
  case $b in 0x0*) echo "" ;; *) echo "$b" ;; esac
}
# How many pixels are near one colour.
count() {
  convert "$shot" -alpha off -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:round(mean*w*h)]' info:
}
# W H X Y of a box
read_box() { echo "$1" | sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/'; }
declare -A at
for colour in red lime blue yellow; do
  n=$(count "$colour")
  at[$colour]=$(box "$colour")
  check "$colour: $n pixels in ${at[$colour]:-no place}" '[ "$n" -ge 20000 ]'
done
if [ $fail = 0 ]; then
  read -r rw rh rx ry <<<"$(read_box "${at[red]}")"
  read -r gw gh gx gy <<<"$(read_box "${at[lime]}")"
  read -r bw bh bx by <<<"$(read_box "${at[blue]}")"
  read -r yw yh yx yy <<<"$(read_box "${at[yellow]}")"
  check "green right of red, on its row" '[ "$gx" -ge $((rx + rw - 2)) ] && [ $((gy - ry)) -ge -2 ] && [ $((gy - ry)) -le 2 ]'
  check "blue below red, in its column" '[ "$by" -ge $((ry + rh - 2)) ] && [ $((bx - rx)) -ge -2 ] && [ $((bx - rx)) -le 2 ]'
  check "yellow below green and right of blue" '[ "$yy" -ge $((gy + gh - 2)) ] && [ "$yx" -ge $((bx + bw - 2)) ]'
  # the whole picture, as wide as tall as 1080 to 2400 (0.45), within 2 %
  w=$((yx + yw - rx)) h=$((yy + yh - ry))
  check "the picture shows whole, ${w}x$h" '[ $((w * 2400 * 100)) -ge $((h * 1080 * 98)) ] && [ $((w * 2400 * 100)) -le $((h * 1080 * 102)) ] && [ "$w" -ge 200 ]'
fi
# the text: dark pixels of glyphs left of the picture (its blue is dark too)
left=1000
[ -n "${at[red]}" ] && left=$(( $(read_box "${at[red]}" | cut -d' ' -f3) - 8 ))
dark=$(convert "$shot" -alpha off -crop "${left}x1600+0+0" -colorspace gray -threshold 35% -negate \
         -format '%[fx:round(mean*w*h)]' info:)
check "text on the page: $dark dark pixels" '[ "$dark" -ge 3000 ]'
colours=$(convert "$shot" -alpha off -format '%k' info:)
check "not a blank page: $colours colours" '[ "$colours" -ge 300 ]'
exit $fail
