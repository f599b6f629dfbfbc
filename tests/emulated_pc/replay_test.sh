#!/usr/bin/env bash
# The host's replay of tests that ran in the emulated PC, against folders laid
# out as the PC writes them: a passed, a skipped and a failed test (with the
# console's lines of its run, and of no other test's), and tests without a
# result because the PC was ended at its bound or ended early.
#
#   replay_test.sh REPLAY
set -uo pipefail
replay=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# check NAME CODE TEXT...: replay NAME ends with CODE and prints every TEXT
check() {
  local name=$1 code=$2 got out
  shift 2
  out=$(QELVO_EMULATED_PC_RESULTS=$dir bash "$replay" "$name")
  got=$?
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code; it printed: $out"
  local text
  for text in "$@"; do
    grep -qF -- "$text" <<< "$out" || fail "$name: no [$text] in: $out"
  done
  printf '%s\n' "$out"
}

mkdir -p "$dir/results"
printf 'qelvo-init: up after 10 s\r\n=== begin e2e.good\r\nnoise of the good test\r\n=== end e2e.good: passed\r\n' > "$dir/console.log"
printf '=== begin e2e.bad\r\n[   50.1] wine[123]: segfault at 0\r\n=== end e2e.bad: failed after a second try\r\n' >> "$dir/console.log"
printf '=== begin e2e.cut\r\nhalf-way\r\n' >> "$dir/console.log"
echo passed > "$dir/results/e2e.good.result"
echo "e2e.good: passed" > "$dir/results/e2e.good.log"
echo skipped > "$dir/results/e2e.odd.result"
echo "SKIPPED: a reason" > "$dir/results/e2e.odd.log"
echo "failed after a second try" > "$dir/results/e2e.bad.result"
echo "FAIL [bad:3] the read did not end" > "$dir/results/e2e.bad.log"
echo "a step of e2e.cut" > "$dir/results/e2e.cut.log"
echo 3000 > "$dir/bound"

check e2e.good 0 "e2e.good ran in the emulated PC" "e2e.good: passed" >/dev/null
out=$(QELVO_EMULATED_PC_RESULTS=$dir bash "$replay" e2e.good)
grep -q "noise of the good test" <<< "$out" && fail "a passed test shows the console"
check e2e.odd 77 "SKIPPED: a reason" >/dev/null
out=$(check e2e.bad 1 "failed after a second try" "FAIL [bad:3] the read did not end" "segfault at 0")
grep -q "noise of the good test" <<< "$out" && fail "a failed test shows another test's console lines"
grep -q $'\r' <<< "$out" && fail "the console's carriage returns are shown"

# no result: the PC was ended at its bound, or ended before the test
echo 124 > "$dir/ended"
check e2e.cut 1 "the emulated PC did not finish" "3000 s" "a step of e2e.cut" "half-way" >/dev/null
echo 0 > "$dir/ended"
check e2e.never 1 "the emulated PC ended (exit code 0) before e2e.never had a result" >/dev/null

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "emulated-pc replay: passed"
