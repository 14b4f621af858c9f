#!/usr/bin/env bash
# run_on_freedos.sh [-b IMAGE] PROGRAM FOLDER
#
# Boots the FreeDOS kernel in QEMU, headless, from a floppy made for this
# run that holds PROGRAM, runs PROGRAM there as the only process, and prints
# its exit code: "exit code N", N from 0 to 255. Its standard output goes
# to OUT.TXT and its standard error to ERR.TXT in FOLDER. With -b, the
# floppy image IMAGE is drive B: and the standard output goes to
# B:\OUT.TXT on it instead, for the caller to read with mcopy.
#
# The boot floppy holds KERNEL.SYS, an FDCONFIG.SYS whose SHELL= line makes
# freedos_shell.asm (beside this script, assembled with NASM) the first
# process, and PROGRAM; that shell hands the exit code to QEMU through its
# isa-debug-exit device and writes it to the floppy as well, which tells
# all 256 codes apart.
#
# FOLDER is made if it is not there. The script writes only OUT.TXT,
# ERR.TXT and .run_on_freedos, the list of what it wrote, into FOLDER, and
# replaces them on a later run, but refuses where one of them is there
# without having been written by it. The floppy and
# QEMU's files stay in a temporary folder of its own, removed at the end.
# It fails with a message if a tool is missing, QEMU does not end within
# two minutes (then it is killed), or the program could not be run.
#
# Tools: qemu-system-i386, nasm, mkfs.fat and mcopy on PATH; the kernel:
# KERNEL.SYS and FAT12.BIN in $FREEDOS_KERNEL_DIR.
set -euo pipefail

here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
. "$here/lib.sh"

dos_runner_arguments -b "$@"
qemu=qemu-system-i386 nasm=nasm mkfs_fat=mkfs.fat mcopy=mcopy
[ -n "${FREEDOS_KERNEL_DIR:-}" ] || fail "FREEDOS_KERNEL_DIR names no folder of the FreeDOS kernel"
kernel=$FREEDOS_KERNEL_DIR/KERNEL.SYS
boot_sector=$FREEDOS_KERNEL_DIR/FAT12.BIN
for tool in "$qemu" "$nasm" "$mkfs_fat" "$mcopy"; do
    need_tool "$tool"
done
[ -f "$kernel" ] || fail "no FreeDOS kernel at $kernel"
[ -f "$boot_sector" ] || fail "no FAT12 boot sector at $boot_sector"
dos_runner_folder
check_ours "$folder" OUT.TXT ERR.TXT

make_work_folder
export MTOOLS_SKIP_CHECK=1

# The program keeps its extension: DOS runs .COM and .EXE alike, by header.
extension=$(basename "$program" | sed -n 's/.*\.\([A-Za-z0-9]\{1,3\}\)$/\1/p' |
            tr '[:lower:]' '[:upper:]')
dos_program=PROG${extension:+.$extension}
output='A:\OUT.TXT'
[ -z "$image" ] || output='B:\OUT.TXT'

"$nasm" -f bin -w+all -w+error -D "PROGRAM=\"A:\\$dos_program\"" -D "OUTPUT=\"$output\"" \
    -o "$work/RUN.COM" "$here/freedos_shell.asm" || fail "the shell does not assemble"

# A 1.44 MB boot floppy: FreeDOS's boot sector over the one mkfs.fat wrote,
# but with the file system's own parameters (bytes 11 to 61), the OEM name
# the kernel expects and boot drive 0, A:.
boot=$work/boot.img
"$mkfs_fat" -C "$boot" 1440 >/dev/null || fail "mkfs.fat failed"
{
    head -c 3 "$boot_sector"
    printf 'FRDOS5.1'
    dd if="$boot" bs=1 skip=11 count=25 2>/dev/null
    printf '\000'
    dd if="$boot" bs=1 skip=37 count=25 2>/dev/null
    tail -c +63 "$boot_sector"
} > "$work/sector"
[ "$(wc -c < "$work/sector")" -eq 512 ] || fail "$boot_sector is not one 512-byte sector"
dd if="$work/sector" of="$boot" conv=notrunc 2>/dev/null
dos_lines 'FILES=20' 'SHELL=A:\RUN.COM' > "$work/FDCONFIG.SYS"
"$mcopy" -i "$boot" "$kernel" ::KERNEL.SYS
"$mcopy" -i "$boot" "$work/FDCONFIG.SYS" "$work/RUN.COM" ::
"$mcopy" -i "$boot" "$program" "::$dos_program"

drives=(-drive "file=$boot,format=raw,if=floppy,index=0")
[ -z "$image" ] || drives+=(-drive "file=$image,format=raw,if=floppy,index=1")
status=0
timeout -k 10 120 "$qemu" -m 4 -boot a -no-reboot -display none -serial none \
    -monitor none -device isa-debug-exit,iobase=0xf4,iosize=0x01 "${drives[@]}" \
    >"$work/qemu.log" 2>&1 || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    fail "QEMU did not end within 120 seconds: the kernel did not boot, or the program hung"
fi
# Only the debug-exit device ends QEMU with an odd status.
if [ $((status % 2)) -ne 1 ]; then
    tail -n 20 "$work/qemu.log" >&2
    fail "QEMU ended with status $status, not through the shell"
fi

"$mcopy" -n -i "$boot" ::RC.BIN "$work/RC.BIN" 2>/dev/null ||
    fail "the shell left no RC.BIN (QEMU status $status)"
outcome=$(head -c 1 "$work/RC.BIN")
code=$(tail -c 1 "$work/RC.BIN" | od -An -tu1 | tr -d ' ')
case "$outcome" in
R) ;;
C) fail "the shell could not create $output" ;;
E) fail "the shell could not create A:\\ERR.TXT" ;;
X) fail "DOS could not run $dos_program" ;;
*) fail "RC.BIN holds \"$outcome\"" ;;
esac
[ $(((code & 127) << 1 | 1)) -eq "$status" ] ||
    fail "QEMU's status $status does not carry the exit code $code"

record_ours "$folder" OUT.TXT ERR.TXT
rm -f "$folder/OUT.TXT" "$folder/ERR.TXT"
"$mcopy" -n -i "$boot" ::ERR.TXT "$folder/ERR.TXT"
if [ -z "$image" ]; then
    "$mcopy" -n -i "$boot" ::OUT.TXT "$folder/OUT.TXT"
fi
echo "exit code $code"
