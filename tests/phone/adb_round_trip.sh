#!/usr/bin/env bash
# The real adb.exe under Wine against the emulated phone: the phone is found by
# itself as emulator-5554, shell commands come back as the profile says, a file
# pushed to /data/local/tmp comes back equal, the screen capture chain works,
# the server reconnects after kill-server / start-server, a phone connected
# by its address is gone once its server has ended (by kill-server, or its
# process ended), an unrooted phone
# answers su with "not found", two phones (ports 5555 and 5557) are listed as
# emulator-5554 and emulator-5556 and each is read by its name, a phone that
# takes no key is listed "unauthorized" and refuses commands, one that never
# finishes the handshake is listed "connecting" (the bundled adb's word for it)
# and refuses commands, and with no phone adb says so.
#
# Run by CTest (scripts/test has started the virtual display and made the
# prefix) or by hand (then it does both itself). It ends the adb server and the
# phone it started, also on failure.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../scripts/lib.sh"
# lib.sh's own clean-up ends every Wine process of the prefix: not ours to do
# while other tests run in it.
trap - EXIT INT TERM
run_where_32bit_adb_runs

PHONE_CTL=$HERE/phone-ctl
export PHONE_EMULATOR=${PHONE_EMULATOR:-$BUILD/native/tests/phone/phone_emulator}
WORK=$BUILD/phone/round_trip
SYS32=$(bridge_folder)
adb_used=""
by_hand=""

cleanup() {
  local rc=$?
  set +e
  if [ -n "$adb_used" ]; then
    (cd "$SYS32" && timeout 30 wine cmd.exe /c adb kill-server </dev/null >/dev/null 2>&1)
  fi
  "$PHONE_CTL" stop
  PHONE_PORT=5557 "$PHONE_CTL" stop
  PHONE_PORT=5601 "$PHONE_CTL" stop
  if [ -n "$by_hand" ]; then
    wineserver -k 2>/dev/null  # the prefix's programs lose their display with it
    kill "$_started_xvfb" 2>/dev/null
    wait "$_started_xvfb" 2>/dev/null
  fi
  [ $rc -eq 0 ] && echo "adb round trip: passed" || echo "adb round trip: FAILED (work files in $WORK)"
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Wine programs run several times slower in the emulated PC (QELVO_TIME_SCALE),
# and slower still beside other tests: each command's bound, each wait and
# each phone's lifetime grow by as much. (A phone whose lifetime ran out in
# the middle of a section left its next command without an answer.)
scale=${QELVO_TIME_SCALE:-1}
[[ "$scale" =~ ^[1-9][0-9]*$ ]] || { echo "QELVO_TIME_SCALE must be a whole number from 1, not '$scale'"; exit 2; }
scaled() { echo $(($1 * scale)); }
# start_phone PROFILE LOG [PORT]: a phone for one section of the test
start_phone() {
  PHONE_PORT=${3:-5555} "$PHONE_CTL" start "$1" "$2" --lifetime "$(scaled 300)" >/dev/null ||
    fail "the phone $1 did not start"
}

# run NAME COMMAND…: runs the command line through cmd.exe from the system
# folder, its output into $WORK/NAME.out (a file, not a pipe: an adb server that
# the command starts inherits the output and would keep a pipe open). A failure
# ends the test unless may_fail is set.
run() {
  local name=$1
  shift
  adb_used=1
  (cd "$SYS32" && timeout "$(scaled 60)" wine cmd.exe /c "$@" </dev/null >"$WORK/$name.out" 2>&1) ||
    { [ -n "${may_fail:-}" ] || { cat "$WORK/$name.out" >&2; fail "$*"; }; }
}
adb() {
  local name=$1
  shift
  run "$name" adb "$@"
}

# expect NAME TEXT: the command's output is exactly TEXT (Windows line ends).
expect() {
  local want
  want=$(printf '%s' "$2" | sed 's/$/\r/')
  [ "$(cat "$WORK/$1.out")" = "$want" ] ||
    fail "$1 printed $(od -c "$WORK/$1.out" | head -5), expected: $2"
  echo "ok: $1 -> $(tr -d '\r' <"$WORK/$1.out" | head -1)"
}

winpath() { echo "Z:${1//\//\\}"; }

# wait_listed NAME LINE: "adb devices" lists LINE (e.g. "emulator-5554	unauthorized")
# within 20 s (scaled); its last output is kept as NAME.
wait_listed() {
  local i
  for i in $(seq 1 "$(scaled 20)"); do
    adb "$1" devices
    tr -d '\r' <"$WORK/$1.out" | grep -qxF "$2" && { echo "ok: listed as $2"; return 0; }
    sleep 1
  done
  fail "adb devices never listed \"$2\": $(tr -d '\r' <"$WORK/$1.out")"
}

# wait_said NAME TEXT COMMAND...: the command (which may fail) prints TEXT
# within 20 s (scaled): a phone that the server has just found settles (an
# unauthorized one says "still authorizing" for a moment first).
wait_said() {
  local name=$1 text=$2 i
  shift 2
  for i in $(seq 1 "$(scaled 20)"); do
    may_fail=1 adb "$name" "$@"
    grep -qF -- "$text" "$WORK/$name.out" && return 0
    sleep 1
  done
  fail "adb $* never said \"$text\": $(tr -d '\r' <"$WORK/$name.out")"
}

# not_listed NAME SERIAL: "adb devices" (kept as NAME) does not list SERIAL
not_listed() {
  adb "$1" devices
  tr -d '\r' <"$WORK/$1.out" | grep -q "^$2[[:space:]]" && fail "still listed after its server ended: $2"
  echo "ok: $2 is not listed by the new server"
}

if [ -z "${DISPLAY:-}" ]; then
  by_hand=1
  start_xvfb
fi
ensure_prefix
for f in adb.exe AdbWinApi.dll AdbWinUsbApi.dll; do
  [ -e "$SYS32/$f" ] || cp "$BUILD/adb/$f" "$SYS32/$f"
done

rm -rf "$WORK"
mkdir -p "$WORK"
LOG=$WORK/requests.log
head -c 300000 /dev/urandom >"$WORK/sample.bin"
"$PHONE_EMULATOR" --write-test-screen "$WORK/screen.png" 1080 2400
# the rooted sample phone, which runs only the project's own fb2png
{ cat "$HERE/profiles/rooted.profile"; echo "fb2png = $HERE/../../data/fb2png"; } >"$WORK/rooted.profile"
cp "$HERE/../../data/fb2png" "$WORK/fb2png"
# the capture chain as the program runs it, doubled blanks included
printf '%s\r\n' "@adb  shell rm -f /data/local/tmp/fb2png /data/local/tmp/fbdump.png &&adb push $(winpath "$WORK")\\fb2png /data/local/tmp&&adb shell chmod 700  /data/local/tmp/fb2png&&adb shell /data/local/tmp/fb2png /data/local/tmp/fbdump.png&&adb pull /data/local/tmp/fbdump.png $(winpath "$WORK")\\vadu72.dat&&adb shell rm -f /data/local/tmp/fbdump.png" \
  >"$WORK/capture.bat"

echo "== a rooted phone"
start_phone "$WORK/rooted.profile" "$LOG"
adb start-server start-server
adb model shell getprop ro.product.model
expect model "测试手机 X1"
adb serial get-serialno
expect serial "emulator-5554"
adb root shell su -c id
expect root "uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0"
adb push push "$(winpath "$WORK/sample.bin")" /data/local/tmp
adb pull pull /data/local/tmp/sample.bin "$(winpath "$WORK/pulled.bin")"
cmp "$WORK/sample.bin" "$WORK/pulled.bin" || fail "the pulled file differs from the pushed one"
echo "ok: 300000 bytes pushed and pulled back equal"
run capture "$(winpath "$WORK/capture.bat")"
cmp "$WORK/screen.png" "$WORK/vadu72.dat" || fail "the captured screen is not the profile's picture"
echo "ok: the capture chain delivers the 1080 x 2400 screen"
grep -qx 'shell rm -f /data/local/tmp/fb2png /data/local/tmp/fbdump.png' "$LOG" || fail "rm request not logged as expected"
grep -qx 'shell chmod 700 /data/local/tmp/fb2png' "$LOG" || fail "chmod request not logged as expected"
grep -qx 'shell rm -f /data/local/tmp/fbdump.png' "$LOG" || fail "the picture was not removed after its pull"

echo "== the server restarts and finds the phone again"
adb kill kill-server
adb restart start-server
adb serial2 get-serialno
expect serial2 "emulator-5554"
[ "$(grep -c '^connect ' "$LOG")" -ge 2 ] || fail "no second connection in the log"

echo "== an unrooted phone"
adb kill2 kill-server
"$PHONE_CTL" stop
start_phone "$HERE/profiles/unrooted.profile" "$WORK/unrooted.log"
adb start2 start-server
adb root2 shell su -c id
expect root2 "/system/bin/sh: su: inaccessible or not found"
adb model2 shell getprop ro.product.model
expect model2 "  Galaxy Test A52  "

echo "== two phones"
E2E_PROFILES=$HERE/../e2e/profiles
adb kill4 kill-server
"$PHONE_CTL" stop
start_phone "$E2E_PROFILES/rooted.profile" "$WORK/first.log"
start_phone "$E2E_PROFILES/second-phone.profile" "$WORK/second.log" 5557
adb start4 start-server
wait_listed devices4 "emulator-5554	device"
wait_listed devices4b "emulator-5556	device"
adb model4a -s emulator-5554 shell getprop ro.product.model
expect model4a "测试手机 X1"
adb model4b -s emulator-5556 shell getprop ro.product.model
expect model4b "第二手机 M9"
adb maker4b -s emulator-5556 shell getprop ro.product.manufacturer
expect maker4b "Vantor"
grep -qx 'shell getprop ro.product.manufacturer' "$WORK/second.log" || fail "the second phone was not asked"
grep -qx 'shell getprop ro.product.manufacturer' "$WORK/first.log" && fail "the first phone was asked for the second's maker"
may_fail=1 adb both4 shell getprop ro.product.model
grep -q 'more than one' "$WORK/both4.out" || fail "two phones without -s: $(cat "$WORK/both4.out")"
echo "ok: without -s adb refuses to choose"
PHONE_PORT=5557 "$PHONE_CTL" stop

echo "== a phone over TCP, connected by its address"
adb kill7 kill-server
"$PHONE_CTL" stop
# a port that the server does not look at by itself: only "adb connect" finds it
start_phone "$E2E_PROFILES/rooted.profile" "$WORK/tcp.log" 5601
adb start7 start-server
adb connect7 connect 127.0.0.1:5601
grep -q 'connected to 127.0.0.1:5601' "$WORK/connect7.out" || fail "connect: $(cat "$WORK/connect7.out")"
wait_listed devices7 "127.0.0.1:5601	device"
adb model7 shell getprop ro.product.model
expect model7 "测试手机 X1"
adb serial7 get-serialno
expect serial7 "127.0.0.1:5601"
grep -qx 'shell getprop ro.product.model' "$WORK/tcp.log" || fail "the phone over TCP was not asked"
echo "== the connection lives and dies with the server"
adb kill8 kill-server
not_listed devices8 127.0.0.1:5601
adb connect8 connect 127.0.0.1:5601
grep -q 'connected to 127.0.0.1:5601' "$WORK/connect8.out" || fail "connect: $(cat "$WORK/connect8.out")"
wait_listed devices8b "127.0.0.1:5601	device"
# the server's process ended from outside, as the program ends the bridge's
# processes at the end of a read
run end8 taskkill /f /im adb.exe
not_listed devices8c 127.0.0.1:5601
PHONE_PORT=5601 "$PHONE_CTL" stop

echo "== a phone that takes no key"
adb kill5 kill-server
"$PHONE_CTL" stop
start_phone "$E2E_PROFILES/unauthorized.profile" "$WORK/unauthorized.log"
adb start5 start-server
wait_listed devices5 "emulator-5554	unauthorized"
wait_said shell5 'error: device unauthorized.' shell getprop ro.product.model
echo "ok: a command -> $(tr -d '\r' <"$WORK/shell5.out" | head -1)"
grep -q '^auth ' "$WORK/unauthorized.log" || fail "the host offered no signature or key"
grep -q '^shell ' "$WORK/unauthorized.log" && fail "a shell command reached the unauthorized phone"

echo "== a phone that never finishes the handshake"
adb kill6 kill-server
"$PHONE_CTL" stop
start_phone "$E2E_PROFILES/offline.profile" "$WORK/offline.log"
adb start6 start-server
wait_listed devices6 "emulator-5554	connecting"
may_fail=1 adb shell6 shell getprop ro.product.model
expect shell6 "error: device still connecting"
grep -q '^connect ' "$WORK/offline.log" || fail "the offline phone saw no CNXN"
grep -q '^shell ' "$WORK/offline.log" && fail "a shell command reached the offline phone"

echo "== no phone at all"
adb kill3 kill-server
"$PHONE_CTL" stop
adb start3 start-server
may_fail=1 adb serial3 get-serialno
grep -q 'error: no devices/emulators found' "$WORK/serial3.out" || fail "no-device text: $(cat "$WORK/serial3.out")"
echo "ok: no phone -> $(tr -d '\r' <"$WORK/serial3.out")"
echo "== requests the rooted phone saw"
cat "$LOG"
