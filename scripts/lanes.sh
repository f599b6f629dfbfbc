# The lanes of the end-to-end scenarios (sourced by scripts/lib.sh and by
# tests/e2e/lanes_test.sh). The scenarios run in two lanes at once
# (tests/e2e/CMakeLists.txt gives each its lane). The first is the run's own
# display, prefix and network; the second has a display, a copy of the prefix
# (its own system folder, wine server and registry) and a network namespace of
# its own, where the bridge's server, the emulated phones and the program's
# ports cannot meet the first lane's, and where a look at the processes sees
# the lane's own.

# True when process PID shares this shell's network namespace, that is, runs
# in this lane.
same_lane() {
  [ "$(readlink "/proc/$1/ns/net" 2>/dev/null)" = "$(readlink /proc/self/ns/net)" ]
}

# The processes of the bridge, or of command interpreters, in this lane
# (a Wine process's name is its executable's; its command line may not name it)
bridge_leftovers() {
  local pid comm
  ps -eo pid=,stat=,comm=,args= |
    awk '$2 !~ /^Z/ && ($3 == "adb.exe" || $3 == "cmd.exe") && $0 !~ / \/c exit$/ { print $1, $3 }' |
    while read -r pid comm; do same_lane "$pid" && echo "$pid $comm"; done
  return 0
}

# in_own_network COMMAND...: runs it in a new network namespace with its
# loopback (127.0.0.1) up and nothing else.
in_own_network() {
  unshare --net -- sh -c 'ip link set lo up && exec "$@"' lane "$@"
}

# The second lane's prefix.
lane_prefix() { echo "$WINEPREFIX.lane2"; }

# True when the second lane's prefix is a copy of the first as it is now: its
# mark is newer than the first prefix's last one.
lane_prefix_copied() {
  local lane
  lane=$(lane_prefix)
  [ -f "$lane/.qelvo-lane-copy" ] && [ "$lane/.qelvo-lane-copy" -nt "$WINEPREFIX/.qelvo-fonts-microhei" ]
}

# Makes the second lane's prefix, a copy of the first one once that is ready,
# again when the first was made again since.
ensure_lane_prefix() {
  local lane
  lane=$(lane_prefix)
  if [ ! -f "$WINEPREFIX/.qelvo-fonts-microhei" ]; then
    echo "the second lane's Wine prefix is a copy of $WINEPREFIX, which is not made yet (scripts/test makes it)" >&2
    return 1
  fi
  lane_prefix_copied && return 0
  (
    flock 9
    lane_prefix_copied && exit 0
    log "making the second lane's Wine prefix $lane"
    rm -rf "$lane" "$lane.part"
    # (the copy is whole before it takes the lane's name)
    cp -a "$WINEPREFIX" "$lane.part" && mv "$lane.part" "$lane" && touch "$lane/.qelvo-lane-copy"
  ) 9> "$WINEPREFIX.lane2.lock"
}

# lane_run COMMAND...: runs it in the second lane: its own network, the
# second lane's prefix, no display yet (the command starts its own).
lane_run() {
  ensure_lane_prefix || return 1
  local prefix
  prefix=$(lane_prefix)
  # (scripts/wine-env.sh takes the prefix from QELVO_WINEPREFIX)
  WINEPREFIX=$prefix QELVO_WINEPREFIX=$prefix DISPLAY= QELVO_IN_LANE=2 in_own_network "$@"
}
