# Headless Chromium for the report tests (sourced by report_in_browser_test.sh
# and phones_report_test.sh, which have set -euo pipefail): $work, a folder
# removed at the end, and $shot in it for the screenshot.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot="$work/shot.png"

# $browser, or the test ends as skipped when there is none.
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  echo "skipped: chromium is not installed (scripts/install-packages installs it)"
  exit 77
fi

# The file:// address of a page (blanks as %20).
page_url() { printf 'file://%s' "$(printf '%s' "$1" | sed 's/ /%20/g')"; }

# run_browser ARGS...: headless Chromium with a profile in $work, what it
# prints in $work/chromium.out and its log in $work/chromium.log; sets $rc. GNU timeout puts itself and the browser in a
# process group of their own and ends that group, and only it, when the minute
# is up.
run_browser() {
  local start=${EPOCHREALTIME/./} ms
  rc=0
  timeout -k 5 60 "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$work/profile" "$@" >"$work/chromium.out" 2>"$work/chromium.log" || rc=$?
  ms=$(( (${EPOCHREALTIME/./} - start) / 1000 ))
  printf 'chromium took %d.%03d s\n' $((ms / 1000)) $((ms % 1000))
}

# screenshot PAGE SHOT: a 1000 × 1600 screenshot of the page; the test fails
# here when Chromium gives none.
screenshot() {
  run_browser --screenshot="$2" --window-size=1000,1600 "$(page_url "$1")"
  if [ $rc != 0 ] || [ ! -s "$2" ]; then
    echo "FAIL: chromium ended with $rc$([ $rc = 124 ] && echo ' at the 60 s limit')," \
      "$([ -s "$2" ] && echo 'a screenshot' || echo 'no screenshot')"
    cat "$work/chromium.out" "$work/chromium.log"
    exit 1
  fi
}

fail=0
check() {  # check WHAT CONDITION
  if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi
}
