; crccheck: a DOS .COM program that uses vormikan's tables.
;
; With the byte-at-a-time, table-driven loops it computes, and prints in
; hexadecimal, one per line, through DOS (int 21h, function 09h):
;
;   1. CRC-16/ARC of the nine bytes "123456789": the check value BB3D;
;   2. CRC-32 of the same bytes: the check value CBF43926;
;   3. CRC-32 of the 1,536 bytes of both tables, a fingerprint that changes
;      with any entry (5126746D for the right tables).
;
; Runs on any 8086: the 32-bit CRC lives in DX:AX, DX the high word.
;
;       vormikan > listing.txt && tail -n +2 listing.txt > crc_tables.inc
;       nasm -f bin -I ../nasm/ -o CRCCHECK.COM crccheck.asm
;
; crc_tables.inc is vormikan's output without its first line, the banner.
; (Through a file, not a pipe into tail, so that a failed run is seen.)

        cpu     8086
        org     100h

        xor     ax, ax                  ; CRC-16/ARC: initial value 0,
        mov     si, check_input         ; no final xor
        mov     cx, check_length
        call    crc16_update
        mov     di, check16_text
        call    put_hex_word

        mov     si, check_input
        mov     cx, check_length
        call    crc32
        mov     di, check32_text
        call    put_hex_dword

        mov     si, crc16_table         ; the two tables lie back to back
        mov     cx, tables_length
        call    crc32
        mov     di, tables32_text
        call    put_hex_dword

        mov     dx, report
        mov     ah, 09h                 ; write a $-terminated string
        int     21h
        mov     ax, 4C00h               ; exit with status 0
        int     21h

; AX = CRC-16 of CX bytes at SI, continuing from AX.
;   crc = (crc >> 8) ^ crc16_table[(crc ^ byte) & 0FFh]
crc16_update:
        mov     bl, [si]
        inc     si
        xor     bl, al
        xor     bh, bh
        shl     bx, 1                   ; two bytes an entry
        mov     al, ah
        xor     ah, ah
        xor     ax, [crc16_table + bx]
        loop    crc16_update
        ret

; DX:AX = CRC-32 of CX bytes at SI: initial value and final xor 0FFFFFFFFh.
;   crc = (crc >> 8) ^ crc32_table[(crc ^ byte) & 0FFh]
crc32:
        mov     ax, 0FFFFh
        mov     dx, ax
crc32_next:
        mov     bl, [si]
        inc     si
        xor     bl, al
        xor     bh, bh
        shl     bx, 1                   ; four bytes an entry
        shl     bx, 1
        mov     al, ah                  ; DX:AX >> 8
        mov     ah, dl
        mov     dl, dh
        xor     dh, dh
        xor     ax, [crc32_table + bx]
        xor     dx, [crc32_table + bx + 2]
        loop    crc32_next
        not     ax
        not     dx
        ret

; Writes DX:AX as eight upper-case hexadecimal digits at DI, advances DI.
put_hex_dword:
        push    ax
        mov     ax, dx
        call    put_hex_word
        pop     ax
        ; falls through to write the low word

; Writes AX as four upper-case hexadecimal digits at DI, advances DI.
put_hex_word:
        mov     cx, 4
put_hex_next:
        push    cx
        mov     cl, 4
        rol     ax, cl                  ; highest nibble into the lowest
        pop     cx
        mov     bx, ax
        and     bx, 0Fh
        mov     bl, [hex_digits + bx]
        mov     [di], bl
        inc     di
        loop    put_hex_next
        ret

check_input     db      "123456789"
check_length    equ     $ - check_input
hex_digits      db      "0123456789ABCDEF"
report:
check16_text    db      "????", 13, 10
check32_text    db      "????????", 13, 10
tables32_text   db      "????????", 13, 10, "$"

%include "include_masm_tables.inc"
include_masm_tables "crc_tables.inc"
tables_length   equ     $ - crc16_table
