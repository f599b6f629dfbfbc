# The emulated PC: where it lives, whether this run uses it, and booting it
# (sourced, not run). Needs ROOT and BUILD.
#
# On a machine that cannot run 32-bit programs, the tests that need the real
# adb.exe (a 32-bit program) run in an emulated x86-64 PC with Wine's 32-bit
# part, against the 32-bit build. QELVO_EMULATED_PC=1 uses the PC on any
# machine, =0 never.
PC_DIR=$BUILD/emulated-pc
PC_IMAGE=$PC_DIR/image

pc_log() { printf '== %s\n' "$*" >&2; }

# True when this run's tests that need the real adb.exe run in the emulated PC.
emulated_pc_wanted() {
  case "${QELVO_EMULATED_PC:-}" in
    1) return 0 ;;
    0) return 1 ;;
    "") [ "$QELVO_RUNS_32BIT" != 1 ] ;;
    *) echo "QELVO_EMULATED_PC must be 0 or 1, not '$QELVO_EMULATED_PC'" >&2; exit 2 ;;
  esac
}

# qemu's own software emulation, or kvm when QELVO_EMULATED_PC_ACCEL=kvm asks
# for it: a /dev/kvm that opens is no promise that a guest runs (seen: a
# machine's kvm that never got the guest's kernel to print a line).
pc_accel() {
  case "${QELVO_EMULATED_PC_ACCEL:-tcg}" in
    tcg | kvm) echo "${QELVO_EMULATED_PC_ACCEL:-tcg}" ;;
    *) echo "QELVO_EMULATED_PC_ACCEL must be tcg or kvm, not '$QELVO_EMULATED_PC_ACCEL'" >&2; return 2 ;;
  esac
}

# pc_boot IMAGE OUT JOB BOUND keep|snapshot: boots the PC of the folder IMAGE
# (root.img, vmlinuz, initrd.img) and runs the script JOB (under ROOT, which the
# PC sees read-only at the same path, as it sees BUILD). OUT is shared
# read-write at /mnt/out; the console's lines go to OUT/console.log. "keep"
# writes to the image, "snapshot" leaves it as it was. With "snapshot" an empty
# scratch disk (OUT/scratch.img) is the PC's second disk. The PC is ended after
# BOUND seconds; the exit code is then 124.
pc_boot() {
  local image=$1 out=$2 job=$3 bound=$4 mode=$5
  local accel root_drive shares=() append
  accel=$(pc_accel)
  root_drive="file=$image/root.img,format=raw,if=virtio,cache=unsafe"
  local extra=()
  if [ "$mode" = snapshot ]; then
    root_drive+=",snapshot=on"
    rm -f "$out/scratch.img"
    truncate -s 8G "$out/scratch.img"
    extra+=(-drive "file=$out/scratch.img,format=raw,if=virtio,cache=unsafe")
  fi
  append="console=ttyS0 root=/dev/vda rw init=/sbin/qelvo-init quiet panic=1"
  append+=" qelvo.accel=$accel qelvo.job=$job"
  shares+=(-fsdev "local,id=src,path=$ROOT,security_model=none,readonly=on"
           -device virtio-9p-pci,fsdev=src,mount_tag=src)
  append+=" qelvo.share=src,$ROOT,ro"
  case "$BUILD/" in
    "$ROOT"/*) ;;
    *) shares+=(-fsdev "local,id=build,path=$BUILD,security_model=none,readonly=on"
                -device virtio-9p-pci,fsdev=build,mount_tag=build)
       append+=" qelvo.share=build,$BUILD,ro" ;;
  esac
  shares+=(-fsdev "local,id=out,path=$out,security_model=none"
           -device virtio-9p-pci,fsdev=out,mount_tag=out)
  append+=" qelvo.share=out,/mnt/out,rw"
  case "$ROOT$BUILD" in
    *[[:space:],]*) echo "the emulated PC cannot share a folder whose path has a blank or a comma: $ROOT, $BUILD" >&2
                    return 2 ;;
  esac
  : > "$out/console.log"
  timeout --kill-after=10 "$bound" qemu-system-x86_64 -accel "$accel" -smp 2 -m 4096 \
    -nodefaults -display none -monitor none -no-reboot -serial "file:$out/console.log" -pidfile "$out/qemu.pid" \
    -kernel "$image/vmlinuz" -initrd "$image/initrd.img" -append "$append" \
    -drive "$root_drive" "${extra[@]}" "${shares[@]}" </dev/null
}
