#!/usr/bin/env bash
# The host's replay of tests that ran in the emulated PC, against folders laid
# out as the PC writes them: a passed, a skipped and a failed test (with the
# console's lines of its run, and of no other test's), a test that passed or
# failed again at its second try, and tests without a result because the PC
# was ended at its bound or ended early.
#
#   replay_test.sh REPLAY
set -uo pipefail
replay=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# check NAME CODE TEXT...: replay NAME ends with CODE and prints every TEXT;
# what it printed is left in "out" (a check run in $(...) could not count a failure)
out=""
check() {
  local name=$1 code=$2 got
  shift 2
  out=$(QELVO_EMULATED_PC_RESULTS=$dir bash "$replay" "$name")
  got=$?
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code; it printed: $out"
  local text
  for text in "$@"; do
    grep -qF -- "$text" <<< "$out" || fail "$name: no [$text] in: $out"
  done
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

check e2e.good 0 "e2e.good ran in the emulated PC" "e2e.good: passed"
grep -q "noise of the good test" <<< "$out" && fail "a passed test shows the console"
check e2e.odd 77 "SKIPPED: a reason"
check e2e.bad 1 "failed after a second try" "FAIL [bad:3] the read did not end" "segfault at 0"
grep -q "noise of the good test" <<< "$out" && fail "a failed test shows another test's console lines"
grep -q $'\r' <<< "$out" && fail "the console's carriage returns are shown"

# passed at its second try: the first try's output is shown as such, and
# nothing of it reads as a failed step of this result (the scenarios' failure
# pattern, "FAIL \[", would fail the test)
echo "passed after a second try" > "$dir/results/e2e.flaky.result"
echo "e2e.flaky: all steps passed" > "$dir/results/e2e.flaky.log"
printf 'step one\nFAIL [flaky:24] no capture in 32 s: 5 then 5\n' > "$dir/results/e2e.flaky.first-try.log"
check e2e.flaky 0 "passed after a second try" "e2e.flaky: all steps passed" "first try" "no capture in 32 s"
grep -qE 'FAIL \[' <<< "$out" && fail "the first try's failed step reads as this result's: $out"
# failed at both: the second try's failed step is this result's
echo "failed after a second try" > "$dir/results/e2e.twice.result"
echo "FAIL [twice:5] the read did not end" > "$dir/results/e2e.twice.log"
echo "FAIL [twice:5] the read did not end" > "$dir/results/e2e.twice.first-try.log"
check e2e.twice 1 "first try"
grep -qE '^FAIL \[twice:5\]' <<< "$out" || fail "the second try's failed step is not shown as it is: $out"

# no result: the PC was ended at its bound, or ended before the test
echo 124 > "$dir/ended"
check e2e.cut 1 "the emulated PC did not finish" "3000 s" "a step of e2e.cut" "half-way"
echo 0 > "$dir/ended"
check e2e.never 1 "the emulated PC ended (exit code 0) before e2e.never had a result"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "emulated-pc replay: passed"
