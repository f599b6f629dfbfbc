# Decides once per run which Wine this machine can use (sourced, not run).
# Some machines refuse every 32-bit x86 program ("Exec format error"): there no
# 32-bit Windows code runs, so the tests use a 64-bit prefix and the 64-bit
# build. QELVO_WINE_ARCH=32 or 64 forces a mode; the decision is exported, so
# the scripts and tests that this run starts inherit it and ask nothing again.

# True when a tiny static i386 program runs here.
qelvo_runs_32bit() {
  local dir rc
  dir=$(mktemp -d)
  printf '.globl _start\n_start: movl $1,%%eax\n movl $42,%%ebx\n int $0x80\n' > "$dir/t.s"
  if ! as --32 "$dir/t.s" -o "$dir/t.o" 2>/dev/null || ! ld -m elf_i386 "$dir/t.o" -o "$dir/t" 2>/dev/null; then
    rm -rf "$dir"
    echo "cannot build the 32-bit probe (binutils' as and ld are needed)" >&2
    return 2
  fi
  "$dir/t" 2>/dev/null
  rc=$?
  rm -rf "$dir"
  [ "$rc" = 42 ]
}

if [ -z "${QELVO_WINE_ARCH_DECIDED:-}" ]; then
  # (the 64-bit mode also runs the 32-bit adb.exe where 32-bit programs run)
  if qelvo_runs_32bit; then QELVO_RUNS_32BIT=1; else QELVO_RUNS_32BIT=0; fi
  case "${QELVO_WINE_ARCH:-}" in
    32) printf '== Wine mode: 32-bit (QELVO_WINE_ARCH=32)\n' >&2 ;;
    64) printf '== Wine mode: 64-bit (QELVO_WINE_ARCH=64)\n' >&2 ;;
    "")
      if [ "$QELVO_RUNS_32BIT" = 1 ]; then
        QELVO_WINE_ARCH=32
        printf '== Wine mode: 32-bit (this machine runs 32-bit programs)\n' >&2
      else
        QELVO_WINE_ARCH=64
        if [ "${QELVO_EMULATED_PC:-}" = 0 ]; then
          printf '== Wine mode: 64-bit (this machine cannot run 32-bit programs; tests that need the 32-bit adb.exe are skipped: QELVO_EMULATED_PC=0)\n' >&2
        else
          printf '== Wine mode: 64-bit (this machine cannot run 32-bit programs; scripts/test runs the tests that need the 32-bit adb.exe in an emulated PC)\n' >&2
        fi
      fi ;;
    *) echo "QELVO_WINE_ARCH must be 32 or 64, not '$QELVO_WINE_ARCH'" >&2; exit 2 ;;
  esac
  export QELVO_WINE_ARCH QELVO_RUNS_32BIT QELVO_WINE_ARCH_DECIDED=1
fi
