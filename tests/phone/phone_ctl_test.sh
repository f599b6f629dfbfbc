#!/usr/bin/env bash
# phone-ctl runs two emulated phones at once, one a port: each answers the
# handshake with its own profile's banner, has its own pid and output file, and
# stopping one leaves the other running. Loopback only, on two free ports above
# 40000 (not 5555/5557, which the bridge's tests use); each phone lives at most
# 60 s and both are stopped at the end, also on failure.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
: "${PHONE_EMULATOR:?PHONE_EMULATOR names the emulated phone}"
export PHONE_EMULATOR
unset PHONE_PID_FILE
export QELVO_BUILD=$(mktemp -d)   # the pid and output files of this test only
PHONE_CTL=$HERE/phone-ctl

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((40000 + RANDOM % 20000))
    listening "$p" || listening $((p + 2)) || { echo "$p"; return 0; }
  done
  fail "no free port"
}
first=$(free_port)
second=$((first + 2))

cleanup() {
  local rc=$?
  set +e
  PHONE_PORT=$first "$PHONE_CTL" stop
  PHONE_PORT=$second "$PHONE_CTL" stop
  rm -rf "$QELVO_BUILD"
  [ $rc -eq 0 ] && echo "phone-ctl with two phones: passed" || echo "phone-ctl with two phones: FAILED"
  exit $rc
}
trap cleanup EXIT

# banner PORT: the phone's answer to a host's CNXN (no data, checksum 0), read once within 5 s
banner() {
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'CNXN\x01\x00\x00\x01\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\xbc\xb1\xa7\xb1' >&3
  timeout 5 dd bs=65536 count=1 status=none <&3 | tr -d '\000' || true
  exec 3>&-
}
alive() { kill -0 "$1" 2>/dev/null; }

pid1=$(PHONE_PORT=$first "$PHONE_CTL" start "$ROOT/tests/e2e/profiles/rooted.profile" "$QELVO_BUILD/first.log" --lifetime 60)
pid2=$(PHONE_PORT=$second "$PHONE_CTL" start "$ROOT/tests/e2e/profiles/second-phone.profile" "$QELVO_BUILD/second.log" --lifetime 60)
[[ "$pid1" =~ ^[0-9]+$ && "$pid2" =~ ^[0-9]+$ && "$pid1" != "$pid2" ]] || fail "pids '$pid1' and '$pid2'"
alive "$pid1" || fail "the first phone ended when the second started"
alive "$pid2" || fail "the second phone is not running"
[ "$(cat "$QELVO_BUILD/phone/phone_emulator-$first.pid")" = "$pid1" ] || fail "the first phone's pid file"
[ "$(cat "$QELVO_BUILD/phone/phone_emulator-$second.pid")" = "$pid2" ] || fail "the second phone's pid file"
grep -q "listening on 127.0.0.1:$first\$" "$QELVO_BUILD/phone/phone_emulator-$first.out" || fail "the first phone's output"
grep -q "listening on 127.0.0.1:$second\$" "$QELVO_BUILD/phone/phone_emulator-$second.out" || fail "the second phone's output"
echo "ok: two phones, pids $pid1 and $pid2, on ports $first and $second"

b1=$(banner "$first")
b2=$(banner "$second")
[[ "$b1" == CNXN*"ro.product.model=测试手机 X1;"* ]] || fail "the first phone's banner: $b1"
[[ "$b2" == CNXN*"ro.product.model=第二手机 M9;"* ]] || fail "the second phone's banner: $b2"
grep -q '^connect ' "$QELVO_BUILD/first.log" || fail "the first phone logged no connect"
grep -q '^connect ' "$QELVO_BUILD/second.log" || fail "the second phone logged no connect"
echo "ok: each phone answers with its own model"

PHONE_PORT=$second "$PHONE_CTL" stop
alive "$pid2" && fail "the second phone still runs after its stop"
[ -e "$QELVO_BUILD/phone/phone_emulator-$second.pid" ] && fail "the second phone's pid file is left"
grep -q 'ends (signal)' "$QELVO_BUILD/phone/phone_emulator-$second.out" || fail "the second phone did not end on its signal"
alive "$pid1" || fail "stopping the second phone ended the first"
[[ "$(banner "$first")" == CNXN*"测试手机 X1"* ]] || fail "the first phone no longer answers"
echo "ok: stopping the second phone leaves the first running"
PHONE_PORT=$first "$PHONE_CTL" stop
alive "$pid1" && fail "the first phone still runs after its stop"
echo "ok: both stopped"
