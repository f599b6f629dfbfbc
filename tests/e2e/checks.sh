# The comparisons of the end-to-end scenarios (sourced by run-scenario and by
# checks_test.sh). Each returns 0 when the check holds and prints nothing.

# Two RRGGBB colours within 8 per channel: the panel and saved pictures show
# solid areas exactly (JPEG may move a channel a little); the panel's own
# colour E2EDF1 and white, its nearest neighbour of interest, differ by 14.
same_color() {
  [[ "$1" =~ ^[0-9A-Fa-f]{6}$ && "$2" =~ ^[0-9A-Fa-f]{6}$ ]] || return 1
  local i x y
  for i in 0 2 4; do
    x=$((16#${1:i:2})); y=$((16#${2:i:2}))
    [ $((x > y ? x - y : y - x)) -le 8 ] || return 1
  done
}

# Text ink: smoothed glyphs never show the pure colour, so the ink matches when
# it leans the same way: its strongest channel is the expected colour's, by 40.
same_ink() {
  [[ "$1" =~ ^[0-9A-Fa-f]{6}$ && "$2" =~ ^[0-9A-Fa-f]{6}$ ]] || return 1
  local got=($((16#${1:0:2})) $((16#${1:2:2})) $((16#${1:4:2})))
  local want=($((16#${2:0:2})) $((16#${2:2:2})) $((16#${2:4:2})))
  local i top=0
  for i in 1 2; do [ "${want[i]}" -gt "${want[top]}" ] && top=$i; done
  for i in 0 1 2; do
    [ $i = $top ] && continue
    [ $((got[top] - got[i])) -ge 40 ] || return 1
  done
}

# The file's format by its first bytes: jpeg, png, bmp or unknown.
file_format() {
  local head
  head=$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')
  case "$head" in
    ffd8ff*) echo jpeg ;;
    89504e470d0a1a0a) echo png ;;
    424d*) echo bmp ;;
    *) echo unknown ;;
  esac
}

# The format that a saved file's name asks for.
format_of_name() {
  case "${1,,}" in
    *.jpg | *.jpeg) echo jpeg ;;
    *.png) echo png ;;
    *.bmp) echo bmp ;;
    *) echo unknown ;;
  esac
}

# saved_picture_problem FILE W H: prints what is wrong with a saved picture,
# nothing when its bytes are of the format its name asks for and it decodes
# whole to W x H.
saved_picture_problem() {
  local file=$1 w=$2 h=$3 want got bytes
  [ -f "$file" ] || { echo "not saved"; return; }
  want=$(format_of_name "$file")
  got=$(file_format "$file")
  [ "$got" = "$want" ] || { echo "holds $got bytes, its name asks for $want"; return; }
  got=$(identify -format '%wx%h' "$file" 2>/dev/null)
  [ "$got" = "${w}x${h}" ] || { echo "is $got, expected ${w}x${h}"; return; }
  # decoded to the last pixel: a file cut short does not pass
  if ! bytes=$(convert -regard-warnings "$file" -depth 8 rgb:- 2>/dev/null | wc -c; exit "${PIPESTATUS[0]}"); then
    echo "does not decode whole"
    return
  fi
  [ "$bytes" = $((w * h * 3)) ] || echo "decodes to $bytes bytes of pixels, expected ${w}x${h}"
}

# The pixel of a picture file at (X, Y) as RRGGBB.
picture_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#'
}
