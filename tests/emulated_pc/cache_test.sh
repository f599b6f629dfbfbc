#!/usr/bin/env bash
# The machine's cache (scripts/cache.sh): a sealed entry is taken as it is;
# one cut short before its mark, or whose files changed after it was sealed
# (a byte, a file more or less, a link), is never taken, and is removed to be
# made again. A sparse image reads back as sealed, however the file system
# keeps its zeros.
#
#   cache_test.sh CACHE_SH
set -uo pipefail
. "$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
cache_log() { :; }

# make_entry NAME: a small entry like a library's, sealed
make_entry() {
  local e=$dir/$1
  rm -rf "$e"
  mkdir -p "$e/install/lib" "$e/install/include"
  printf 'library bytes' > "$e/install/lib/libx.a"
  printf '#define X 1\n' > "$e/install/include/x.h"
  ln -s libx.a "$e/install/lib/liby.a"
  # a disk image: 64 MiB with two parts written
  truncate -s 64M "$e/root.img"
  printf 'boot' | dd of="$e/root.img" bs=1 seek=4096 conv=notrunc status=none
  printf 'data' | dd of="$e/root.img" bs=1 seek=$((40 * 1024 * 1024)) conv=notrunc status=none
  cache_seal "$e"
  echo "$e"
}

# case NAME CHANGE: CHANGE (shell code, $e the entry) spoils a sealed entry
case_spoiled() {
  local name=$1 change=$2 e
  e=$(make_entry "$name")
  cache_entry_ok "$e" || { fail "$name: the sealed entry is not taken"; return; }
  eval "$change"
  cache_entry_ok "$e" && fail "$name: the spoiled entry is taken"
  cache_check_or_clear "$e" "$name" && fail "$name: the spoiled entry is kept"
  [ -e "$e" ] && fail "$name: the spoiled entry was not removed"
}

e=$(make_entry good)
cache_entry_ok "$e" || fail "a sealed entry is not taken"
cache_check_or_clear "$e" good || fail "a sealed entry is cleared"
[ -f "$e/install/lib/libx.a" ] || fail "a good entry lost its files"
case_spoiled unfinished 'rm -f "$e/.complete"'
case_spoiled no-manifest 'rm -f "$e/.manifest"'
case_spoiled byte 'printf "L" | dd of="$e/install/lib/libx.a" bs=1 seek=0 conv=notrunc status=none'
case_spoiled image-byte 'printf "D" | dd of="$e/root.img" bs=1 seek=$((40 * 1024 * 1024)) conv=notrunc status=none'
case_spoiled image-hole-written 'printf "x" | dd of="$e/root.img" bs=1 seek=$((20 * 1024 * 1024)) conv=notrunc status=none'
case_spoiled shorter 'truncate -s 32M "$e/root.img"'
case_spoiled missing 'rm -f "$e/install/include/x.h"'
case_spoiled extra 'echo more > "$e/install/lib/extra.a"'
case_spoiled link 'ln -sfn x.h "$e/install/lib/liby.a"'
# a sealing cut short before its mark: a manifest, no mark
e=$(make_entry half)
rm -f "$e/.complete"
echo more > "$e/install/lib/late.a"
cache_entry_ok "$e" && fail "an entry without its mark is taken"

# two entries with the same bytes have the same manifest
a=$(make_entry same-a)
b=$(make_entry same-b)
cmp -s "$a/.manifest" "$b/.manifest" || fail "the same bytes give different manifests"
# whether the file system keeps zeros as a hole or as written blocks does not
# matter: the same bytes read back as sealed
dd if=/dev/zero of="$b/root.img" bs=1M seek=8 count=16 conv=notrunc status=none
cache_entry_ok "$b" || fail "zeros written over a hole read as a change"
cp --sparse=never "$b/root.img" "$b/root.copy" && mv "$b/root.copy" "$b/root.img"
cache_entry_ok "$b" || fail "the image written out whole reads as a change"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "machine cache: passed"
