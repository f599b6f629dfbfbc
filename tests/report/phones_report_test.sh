#!/usr/bin/env bash
# The sample report of all phones read back as a person's tools read it: the
# CSV by Python's csv module, every cell as it was meant (a formula-like value
# with the apostrophe before it, a value with a line break whole), and the page
# in headless Chromium: its screenshot shows the page and the first phone's
# screen, and the page it parsed has each phone's section and no script.
# Usage: phones_report_test.sh MAKE_SAMPLE_PHONES_REPORT [KEEP_PNG]
set -euo pipefail
maker=$1
keep=${2:-}
. "$(dirname "$0")/browser.sh"
csv="$work/所有 手机.csv"
page="$work/所有 手机.html"
"$maker" "$csv" "$page"

check "the CSV reads back cell by cell" 'python3 "$(dirname "$0")/read_back_phones_csv.py" "$csv"'

screenshot "$page" "$shot"
[ -n "$keep" ] && cp "$shot" "$keep"
# the screen's orange bands, and the page's text and tables around them
orange=$(convert "$shot" -alpha off -fuzz 6% -fill black +opaque 'rgb(255,140,0)' -fill white -opaque 'rgb(255,140,0)' \
           -format '%[fx:round(mean*w*h)]' info:)
check "the first phone's screen: $orange orange pixels" '[ "$orange" -ge 10000 ]'
colours=$(convert "$shot" -alpha off -format '%k' info:)
check "not a blank page: $colours colours" '[ "$colours" -ge 300 ]'

run_browser --dump-dom "$(page_url "$page")"
cp "$work/chromium.out" "$work/dom.html"
check "chromium parsed the page (ended with $rc)" '[ $rc = 0 ] && [ -s "$work/dom.html" ]'
sections=$(grep -o '<section id="phone-[0-9]*">' "$work/dom.html" | tr '\n' ' ')
check "the parsed page has each phone's section: $sections" \
  '[ "$sections" = "<section id=\"phone-1\"> <section id=\"phone-2\"> <section id=\"phone-3\"> " ]'
check "the parsed page has no script" '! grep -qi "<script" "$work/dom.html"'
check "the hostile model is text" 'grep -q "&lt;script&gt;alert(1)&lt;/script&gt;" "$work/dom.html"'
exit $fail
