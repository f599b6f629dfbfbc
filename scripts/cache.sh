# The machine's cache (sourced, not run): what every clone of the project on
# this machine would make the same way, made once and kept outside the work
# tree: the cross-built libraries of each processor and the emulated PC.
#
# QELVO_CACHE is its folder (/var/cache/qelvo when not given). An entry is a
# folder named by a key, the sha256 of everything it is made from; it is made
# beside its place and moved there whole, and it holds a manifest of its files
# (scripts/cache-digest) and, last of all, the mark .complete. Before each use
# the entry is read back against its manifest: one without the mark (a make
# that was cut short) or whose files differ (damaged) is removed and made again.
# Clearing the cache is removing the folder; the next run makes what it needs.

QELVO_CACHE=${QELVO_CACHE:-/var/cache/qelvo}
_cache_digest=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/cache-digest
# Debian's own (a python3 that a version manager puts first in PATH costs a
# second a start)
_cache_python=/usr/bin/python3
[ -x "$_cache_python" ] || _cache_python=python3

cache_log() { printf '== %s\n' "$*" >&2; }

# cache_key: the sha256 of standard input
cache_key() { sha256sum | cut -c1-32; }

# cache_entry_ok DIR: true when DIR is a sealed entry whose files are as sealed
cache_entry_ok() {
  local dir=$1
  [ -f "$dir/.complete" ] && [ -f "$dir/.manifest" ] || return 1
  "$_cache_python" "$_cache_digest" "$dir" | cmp -s - "$dir/.manifest"
}

# cache_seal DIR: writes the entry's manifest, then its mark
cache_seal() {
  local dir=$1
  rm -f "$dir/.complete"
  "$_cache_python" "$_cache_digest" "$dir" > "$dir/.manifest.new"
  mv "$dir/.manifest.new" "$dir/.manifest"
  # (no flush: what a crash left half on disk fails the reading back)
  touch "$dir/.complete"
}

# cache_lock NAME: holds the lock NAME (a file in the cache) until the calling
# shell ends, so that two clones never make the same entry at once
cache_lock() {
  mkdir -p "$QELVO_CACHE"
  exec {_cache_lock_fd}>"$QELVO_CACHE/$1.lock"
  flock "$_cache_lock_fd"
}

# cache_check_or_clear DIR WHAT: true when DIR is a good entry; a bad one is
# removed (and said so), and then false
cache_check_or_clear() {
  local dir=$1 what=$2
  [ -e "$dir" ] || return 1
  if cache_entry_ok "$dir"; then return 0; fi
  cache_log "$what in the cache ($dir) is unfinished or damaged: made again"
  rm -rf "$dir"
  return 1
}
