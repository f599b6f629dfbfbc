# The machine's own Debian archive, as its apt sources name it (sourced, not run).
# Sets codename, the release's suite, and has debian_deb_entry.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}")

# Prints "URIS<TAB>SIGNED-BY" of the first deb entry with the release's own suite.
debian_deb_entry() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") { print uris "\t" signed; found = 1; exit }
        types = ""; suites = ""; uris = ""; signed = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
      END { if (!found) flush() }' "$f" | head -n 1 | grep . && return 0
  done
  # one-line form: deb [options] URI SUITE COMPONENTS...
  grep -hsE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -E 's/\[[^]]*\]//' | awk -v suite="$codename" '$3 == suite { print $2 "\t"; exit }' | grep .
}
