; freedos_shell: the first and only process of a FreeDOS boot in QEMU
; (SHELL= in FDCONFIG.SYS), which runs one program and ends the emulator.
;
;       nasm -f bin -D PROGRAM='"A:\PROG.EXE"' -D OUTPUT='"A:\OUT.TXT"' \
;            -o RUN.COM freedos_shell.asm
;
; It makes OUTPUT the program's standard output and A:\ERR.TXT its standard
; error, runs PROGRAM (INT 21h, 4B00h), reads its exit code (4Dh), closes
; every file so that DOS writes them out, records the code in A:\RC.BIN and
; writes it to QEMU's isa-debug-exit port 0F4h, which ends QEMU with status
; (code << 1) | 1. RC.BIN holds two bytes: "R" and the code where the
; program ran, or "C", "E" or "X" and 0 where creating OUTPUT, creating
; ERR.TXT or starting PROGRAM failed (the port then gets 7Fh).

        cpu     8086
        org     100h

%ifndef PROGRAM
%error "PROGRAM is not defined"
%endif
%ifndef OUTPUT
%error "OUTPUT is not defined"
%endif

start:
        mov     sp, stack_top
        ; A .COM program owns all free memory: give back what lies past
        ; this one, or there is none to run PROGRAM in.
        mov     ah, 4Ah
        mov     bx, (program_end - start + 100h + 15) / 16
        int     21h

        mov     dx, output_name
        call    create
        mov     byte [outcome], 'C'
        jc      finish
        mov     [output_handle], ax
        mov     dx, error_name
        call    create
        mov     byte [outcome], 'E'
        jc      finish
        mov     [error_handle], ax

        ; Handles 1 and 2 become the two files (46h: BX to CX).
        mov     ah, 46h
        mov     bx, [output_handle]
        mov     cx, 1
        int     21h
        mov     ah, 46h
        mov     bx, [error_handle]
        mov     cx, 2
        int     21h

        ; The parameter block's segments are this one; DOS 2 and some
        ; others keep no register but CS:IP across 4B00h.
        mov     [tail_segment], cs
        mov     [fcb1_segment], cs
        mov     [fcb2_segment], cs
        mov     [saved_sp], sp
        mov     ax, 4B00h
        mov     dx, program_name
        mov     bx, parameters
        push    cs
        pop     es
        int     21h
        cli
        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        mov     ss, ax
        mov     sp, [saved_sp]
        sti
        mov     byte [outcome], 'X'
        jc      finish

        mov     ah, 4Dh                 ; AL: the exit code
        int     21h
        mov     [code], al
        mov     byte [outcome], 'R'

finish:
        ; Closing handles 1 and 2 and the two originals commits the files.
        mov     bx, 1
        call    close
        mov     bx, 2
        call    close
        mov     bx, [output_handle]
        call    close
        mov     bx, [error_handle]
        call    close

        mov     dx, rc_name
        call    create
        jc      signal
        mov     bx, ax
        mov     ah, 40h
        mov     cx, 2
        mov     dx, outcome
        int     21h
        call    close

signal:
        mov     al, [code]
        cmp     byte [outcome], 'R'
        je      .send
        mov     al, 7Fh
.send:  out     0F4h, al
.halt:  hlt
        jmp     .halt

; create: creates the file named at DX, or empties it; CF set on failure,
; else AX the handle.
create:
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        ret

; close: closes handle BX where it is one (0FFFFh: never opened).
close:
        cmp     bx, 0FFFFh
        je      .done
        mov     ah, 3Eh
        int     21h
.done:  ret

program_name    db      PROGRAM, 0
output_name     db      OUTPUT, 0
error_name      db      "A:\ERR.TXT", 0
rc_name         db      "A:\RC.BIN", 0

output_handle   dw      0FFFFh
error_handle    dw      0FFFFh
saved_sp        dw      0
outcome         db      '?'
code            db      0

; 4B00h's parameter block: the parent's environment, an empty command
; tail, and two empty FCBs.
parameters      dw      0
                dw      command_tail
tail_segment    dw      0
                dw      empty_fcb
fcb1_segment    dw      0
                dw      empty_fcb
fcb2_segment    dw      0
command_tail    db      0, 0Dh
empty_fcb       times 37 db 0

                align   2
                times 512 db 0
stack_top:
program_end:
