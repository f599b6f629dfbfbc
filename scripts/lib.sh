# Shared settings and helpers of the project's scripts (sourced, not run).
# Everything lives under build/: the native and Windows builds, the cross-built
# libraries, the bridge files and the project's own Wine prefix (32-bit, or
# 64-bit on a machine that cannot run 32-bit programs).
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${QELVO_BUILD:-$ROOT/build}
. "$ROOT/scripts/wine-env.sh"
. "$ROOT/scripts/lanes.sh"
JOBS=$(nproc)

log() { printf '== %s\n' "$*" >&2; }

# Processes that this script started and must stop, whatever happens.
_started_xvfb=""
cleanup_hooks=()  # commands of the sourcing script, run first
_cleanup() {
  local rc=$? hook
  for hook in "${cleanup_hooks[@]}"; do $hook || true; done
  if [ -d "$WINEPREFIX" ] && command -v wineserver >/dev/null; then
    # the adb server and every other Wine process of our own prefix
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if [ -n "$_started_xvfb" ]; then
    kill "$_started_xvfb" 2>/dev/null || true
    wait "$_started_xvfb" 2>/dev/null || true
  fi
  exit $rc
}
trap _cleanup EXIT
trap 'exit 130' INT TERM

# Starts a private virtual display and exports DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    _started_xvfb=$!
    local i
    for i in $(seq 1 50); do
      # (the display is ours once its lock names our server: another run
      # may have taken the same number a moment before)
      if [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' ' < "/tmp/.X$n-lock" 2>/dev/null)" = "$_started_xvfb" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$_started_xvfb" 2>/dev/null || break
      sleep 0.1
    done
    kill "$_started_xvfb" 2>/dev/null || true
    _started_xvfb=""
  done
  echo "could not start Xvfb" >&2
  return 1
}

# Makes the Wine prefix once, with the Chinese font replacements.
# "宋体"/"SimSun" go to WenQuanYi Micro Hei: the Zen Hei font's embedded
# 12-pixel bitmaps lack glyphs (hyphens, some ideographs) under Wine.
ensure_prefix() {
  if [ ! -f "$WINEPREFIX/.qelvo-ready" ]; then
    log "making the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.qelvo-ready"
  fi
  if [ ! -f "$WINEPREFIX/.qelvo-fonts-microhei" ]; then
    local reg
    reg=$(mktemp --suffix=.reg)
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"宋体"="WenQuanYi Micro Hei"\r\n"SimSun"="WenQuanYi Micro Hei"\r\n\r\n' \
      | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
    wine regedit "$reg" >/dev/null 2>&1
    wineserver -w
    rm -f "$reg"
    touch "$WINEPREFIX/.qelvo-fonts-microhei"
  fi
}

# Starts the prefix's wineserver and its service processes once, away from any
# output pipe: a service that inherits CTest's pipe would hold every test open.
start_wine() {
  local rc=0
  wineserver -p || rc=$?
  # 2: a server of this prefix runs already (say, of a program that scripts/run
  # started): it serves this run too
  if [ "$rc" != 0 ] && [ "$rc" != 2 ]; then
    echo "the Wine server of $WINEPREFIX could not start (exit code $rc)" >&2
    return 1
  fi
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

# Where the program puts its bridge files (adb.exe, its DLLs, fb2png) and runs
# its commands: the system folder of 32-bit programs, syswow64 in a 64-bit prefix.
bridge_folder() {
  if [ "$QELVO_WINE_ARCH" = 64 ]; then echo "$WINEPREFIX/drive_c/windows/syswow64"
  else echo "$WINEPREFIX/drive_c/windows/system32"; fi
}

# The program's Wine processes (their name is the executable's, cut to 15
# characters) of this lane.
program_pids() {
  local pid
  for pid in $(pgrep -f 'QelvoPhoneInfo\.exe'); do
    [ "$(cat /proc/$pid/comm 2>/dev/null)" = "QelvoPhoneInfo." ] && same_lane "$pid" && echo "$pid"
  done
  return 0
}
# Their processor time so far (utime + stime, in clock ticks).
program_ticks() {
  local pid total=0
  for pid in $(program_pids); do total=$((total + $(awk '{ print $14 + $15 }' /proc/$pid/stat))); done
  echo $total
}

# The real adb.exe is a 32-bit program. A test that needs it goes on here where
# this machine runs it (in the 64-bit mode too: the 64-bit prefix runs it
# beside the 64-bit build). Where the emulated PC ran the test (scripts/test
# sets QELVO_EMULATED_PC_RESULTS), the test gives what it gave there: its
# output and its result (QELVO_TEST_NAME is its name, from CTest). Else it
# reports itself skipped (exit code 77, which CTest takes as "skipped").
run_where_32bit_adb_runs() {
  if [ -n "${QELVO_EMULATED_PC_RESULTS:-}" ]; then
    exec bash "$ROOT/scripts/emulated-pc/replay" "${QELVO_TEST_NAME:?the test has no QELVO_TEST_NAME}"
  fi
  if [ "$QELVO_RUNS_32BIT" != 1 ]; then
    echo "SKIPPED: $QELVO_NO_ADB_REASON"
    exit 77
  fi
}
