#!/usr/bin/env bash
# Runs the phone-side script fb2png under the host's POSIX shells (dash as sh,
# and mksh, the phone's shell, when installed) with a stand-in screencap.
set -u
script=$1
shells=("$(command -v sh)")
if command -v mksh >/dev/null; then shells+=("$(command -v mksh)"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/empty" "$work/out"
# The stand-in behaves as SCREENCAP_MODE says; like the real one it fails when
# it cannot create the file.
cat > "$work/bin/screencap" <<'STUB'
#!/bin/sh
[ "$1" = -p ] || exit 9
case "$SCREENCAP_MODE" in
  ok) printf '\211PNG\r\n\032\npicture' > "$2" ;;
  fail) echo "screencap: no display" >&2; exit 1 ;;
  nothing) : > "$2" ;;
esac
STUB
chmod +x "$work/bin/screencap"

failures=0
# check NAME MODE PATH-DIR WANT(ok|error) ARGS...
check() {
  local name=$1 mode=$2 path=$3 want=$4
  shift 4
  local out rc
  out=$(SCREENCAP_MODE=$mode PATH=$path "$shell" "$script" "$@" 2>&1)
  rc=$?
  local good=1
  if [ "$want" = ok ]; then
    [ $rc -eq 0 ] && [[ $out != *error* ]] && [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || good=0
  else
    [ $rc -ne 0 ] && [[ $out == *error* ]] || good=0
  fi
  if [ $good = 1 ]; then
    echo "ok   $shell: $name"
  else
    echo "FAIL $shell: $name (exit $rc, output: $out)"
    failures=$((failures + 1))
  fi
}

for shell in "${shells[@]}"; do
  rm -f "$work"/out/*
  check "writes the PNG" ok "$work/bin" ok "$work/out/fbdump.png"
  check "path with blanks" ok "$work/bin" ok "$work/out/screen shot.png"
  check "no argument" ok "$work/bin" error
  check "two arguments" ok "$work/bin" error "$work/out/a.png" "$work/out/b.png"
  check "empty argument" ok "$work/bin" error ""
  check "screencap fails" fail "$work/bin" error "$work/out/failed.png"
  check "screencap missing" ok "$work/empty" error "$work/out/missing.png"
  check "unwritable path" ok "$work/bin" error "$work/no such folder/fbdump.png"
  check "empty picture" nothing "$work/bin" error "$work/out/empty.png"
done
[ $failures -eq 0 ] && echo "all passed" || { echo "$failures failed"; exit 1; }
