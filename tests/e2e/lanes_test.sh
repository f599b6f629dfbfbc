#!/usr/bin/env bash
# The scenarios' two lanes stay apart: a port taken in one is free in the
# other, 127.0.0.1 answers in each, a look at the processes of one lane (the
# bridge's leftovers) never sees the other's, and the second lane's scripts
# use its own Wine prefix.
set -uo pipefail
. "$(dirname "$0")/../../scripts/lanes.sh"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT

# a listener on 127.0.0.1 here, and one on the same port in a lane of its own
python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True); time.sleep(60)' > "$work/port" &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
[ -n "$port" ] || fail "no listener here"
in_own_network python3 -c '
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(1)
c = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
' "$port" 2>"$work/lane.err" || fail "the port taken here is not free in the other lane, or 127.0.0.1 does not answer there: $(cat "$work/lane.err")"

# a process named as the bridge is, here and in the other lane
cp "$(command -v sleep)" "$work/adb.exe"
"$work/adb.exe" 60 &
here=$!
pids+=($here)
in_own_network "$work/adb.exe" 60 &
pids+=($!)
# (this test's two, by their program's path: the real bridge may run beside it)
ours() {
  local pid
  for pid in $(pgrep -x adb.exe); do
    [ "$(readlink "/proc/$pid/exe")" = "$work/adb.exe" ] && [ "$pid" != "$here" ] && echo "$pid"
  done
}
there=""
for _ in $(seq 1 50); do there=$(ours | head -n 1); [ -n "$there" ] && break; sleep 0.1; done
pids+=($there)
[ -n "$there" ] || fail "the other lane's process did not start"
same_lane "$here" || fail "a process of this lane is not seen as this lane's"
[ -n "$there" ] && same_lane "$there" && fail "the other lane's process is seen as this lane's"
left=$(bridge_leftovers | awk '{ print $1 }')
grep -qx "$here" <<< "$left" || fail "this lane's bridge process is not a leftover: [$left]"
[ -n "$there" ] && grep -qx "$there" <<< "$left" && fail "the other lane's bridge process is a leftover of this one: [$left]"

# the second lane's scripts take the lane's prefix, in either Wine mode (a
# prefix made of its marks only: nothing of Wine runs)
root=$(cd "$(dirname "$0")/../.." && pwd)
log() { :; }
build=$work/build
for arch in 32 64; do
  first=$build/wineprefix
  [ $arch = 64 ] && first=$build/wineprefix64
  mkdir -p "$first"
  touch "$first/.qelvo-ready" "$first/.qelvo-fonts-microhei"
  got=$(QELVO_BUILD=$build QELVO_WINE_ARCH=$arch QELVO_WINE_ARCH_DECIDED=1 QELVO_RUNS_32BIT=1 WINEPREFIX=$first \
    lane_run bash -c '. "$1/scripts/lib.sh"; trap - EXIT; echo "$WINEPREFIX"' lane "$root" 2>&1)
  [ "$got" = "$first.lane2" ] || fail "in the $arch-bit mode the second lane's scripts take the prefix [$got], not [$first.lane2]"
  [ -f "$first.lane2/.qelvo-fonts-microhei" ] || fail "the second lane's prefix is no copy of the first ($arch-bit)"
done

[ "$failures" = 0 ] && echo "lanes: passed"
[ "$failures" = 0 ]
