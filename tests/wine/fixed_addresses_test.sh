#!/usr/bin/env bash
# A process that Wine starts, and one that such a process starts in turn, run
# with the kernel's address randomisation off (ADDR_NO_RANDOMIZE, 0x0040000):
# otherwise one start in about two thousand dies at once with "failed to map
# the shared user data".
set -euo pipefail
wine_exec=$1
check() {
  local what=$1 personality
  shift
  personality=$("$wine_exec" "$@" 2>/dev/null | tr -d '\r')
  if [ -z "$personality" ] || (( (16#$personality & 0x0040000) == 0 )); then
    echo "FAILED: $what runs with address randomisation (personality '$personality')" >&2
    exit 1
  fi
  echo "$what: personality $personality"
}
check "a program that Wine starts" /bin/cat /proc/self/personality
# (cmd.exe runs only a name with an extension; Wine runs a Linux program whatever its name)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp /bin/cat "$work/cat.exe"
check "a program that a Windows program starts" cmd.exe /c "Z:${work//\//\\}\\cat.exe" /proc/self/personality
