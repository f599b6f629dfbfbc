# The Wine of this run's mode: prefix, loader and server (sourced, not run).
# Needs ROOT and BUILD. Sets WINBUILD, the Windows build that runs under it.
. "$ROOT/scripts/wine-arch.sh"
if [ "$QELVO_WINE_ARCH" = 64 ]; then
  export WINEARCH=win64 WINEPREFIX=${QELVO_WINEPREFIX:-$BUILD/wineprefix64}
  export WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
  WINBUILD=$BUILD/win64
  # /usr/bin/wine takes the 32-bit loader whenever that is installed, and
  # wineboot, regedit, winepath and the like run wine-stable from PATH: small
  # wrappers early in PATH make every one of them the 64-bit Wine.
  # The 64-bit loader has no preloader to keep low addresses free: with the
  # kernel's address randomisation its heap now and then covers 0x7ffe0000,
  # where Wine must map the shared user data, and the program dies at once
  # ("failed to map the shared user data", exit code 1, about one start in
  # two thousand). The wrappers start it without randomisation, which every
  # process that it starts inherits.
  _wine64_bin=$BUILD/wine64-bin
  if [ ! -f "$_wine64_bin/.fixed-addresses" ]; then
    mkdir -p "$_wine64_bin"
    for _name in wine wine-stable wine64 wine64-stable wineserver wineserver-stable; do
      case "$_name" in wineserver*) _target=$WINESERVER ;; *) _target="setarch -R $WINELOADER" ;; esac
      printf '#!/bin/sh\nexec %s "$@"\n' "$_target" > "$_wine64_bin/.$_name.$$"
      chmod +x "$_wine64_bin/.$_name.$$"
      mv -f "$_wine64_bin/.$_name.$$" "$_wine64_bin/$_name"
    done
    touch "$_wine64_bin/.fixed-addresses"
  fi
  case ":$PATH:" in *":$_wine64_bin:"*) ;; *) export PATH=$_wine64_bin:$PATH ;; esac
else
  export WINEARCH=win32 WINEPREFIX=${QELVO_WINEPREFIX:-$BUILD/wineprefix}
  WINBUILD=$BUILD/win
fi
# what the 64-bit mode cannot do: the real adb.exe is a 32-bit program
QELVO_NO_ADB_REASON="this machine cannot run the 32-bit adb.exe"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
