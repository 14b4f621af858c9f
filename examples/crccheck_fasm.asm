; crccheck_fasm: the DOS .COM program of crccheck.asm, in FASM's syntax.
;
; With the byte-at-a-time, table-driven loops it computes, and prints in
; hexadecimal, one per line, through DOS (int 21h, function 09h):
;
;   1. the check values, the CRCs of the nine bytes "123456789", of the
;      catalogue models that the tables serve: CRC-16/ARC (BB3D),
;      CRC-16/MODBUS (4B37), CRC-16/USB (B4C8), CRC-16/MAXIM-DOW (44C2),
;      CRC-32/ISO-HDLC (CBF43926) and CRC-32/JAMCRC (340BC6D9);
;   2. the CRC-32/ISO-HDLC of the 1,536 bytes of both tables, a fingerprint
;      that changes with any entry (5126746D for the right tables).
;
; It includes the tables through the FASM structure macro and steps the
; CRCs with the README's loops as FASM takes them: the NASM form of the
; CRC-16 loop, and the FASM form of the CRC-32 loop, which names the size
; of each half of an entry. 8086 instructions alone (FASM has no directive
; that holds it to them); the 32-bit CRC lives in DX:AX, DX the high word.
;
;       vormikan > listing.txt && tail -n +2 listing.txt > crc_tables.inc
;       INCLUDE=../nasm fasm crccheck_fasm.asm CRCFASM.COM
;
; crc_tables.inc is vormikan's output without its first line, the banner.
; FASM finds it beside this file or in the current folder.

        org     100h

        ; The four CRC-16 models of the 0A001h table differ only in the
        ; initial value and the final xor.
        xor     ax, ax                  ; CRC-16/ARC: init 0, xorout 0
        call    crc16_check
        mov     di, arc_text
        call    put_hex_word
        not     ax                      ; CRC-16/MAXIM-DOW: init 0, xorout FFFFh
        mov     di, maxim_text
        call    put_hex_word

        mov     ax, 0FFFFh              ; CRC-16/MODBUS: init FFFFh, xorout 0
        call    crc16_check
        mov     di, modbus_text
        call    put_hex_word
        not     ax                      ; CRC-16/USB: init FFFFh, xorout FFFFh
        mov     di, usb_text
        call    put_hex_word

        ; Both CRC-32 models start from FFFFFFFFh.
        mov     si, check_input
        mov     cx, check_length
        call    crc32_from_ones
        mov     di, jamcrc_text         ; CRC-32/JAMCRC: xorout 0
        call    put_hex_dword
        not     ax                      ; CRC-32/ISO-HDLC: xorout FFFFFFFFh
        not     dx
        mov     di, iso_hdlc_text
        call    put_hex_dword

        mov     si, crc16_table         ; the two tables lie back to back
        mov     cx, tables_length
        call    crc32_from_ones
        not     ax
        not     dx
        mov     di, tables_text
        call    put_hex_dword

        mov     dx, report
        mov     ah, 09h                 ; write a $-terminated string
        int     21h
        mov     ax, 4C00h               ; exit with status 0
        int     21h

; AX = CRC-16 of "123456789", starting from AX; no final xor.
crc16_check:
        mov     si, check_input
        mov     cx, check_length
crc16_next:
        mov     bl, [si]
        inc     si
        ; ax = (ax >> 8) ^ crc16_table[(al ^ bl) * 2]
        ; in: AX the CRC so far, BL the next byte; BX is clobbered
        xor     bl, al
        xor     bh, bh
        shl     bx, 1
        mov     al, ah
        xor     ah, ah
        xor     ax, [crc16_table + bx]
        loop    crc16_next
        ret

; DX:AX = CRC-32 of CX bytes at SI, starting from FFFFFFFFh; no final xor.
crc32_from_ones:
        mov     ax, 0FFFFh
        mov     dx, ax
crc32_next:
        mov     bl, [si]
        inc     si
        ; dx:ax = (dx:ax >> 8) ^ crc32_table[(al ^ bl) * 4]
        ; in: DX:AX the CRC so far (DX the high word), BL the next byte;
        ; BX is clobbered
        xor     bl, al
        xor     bh, bh
        shl     bx, 1
        shl     bx, 1
        mov     al, ah
        mov     ah, dl
        mov     dl, dh
        xor     dh, dh
        xor     ax, word [crc32_table + bx]
        xor     dx, word [crc32_table + bx + 2]
        loop    crc32_next
        ret

; Writes DX:AX as eight upper-case hexadecimal digits at DI, advances DI.
put_hex_dword:
        push    ax
        mov     ax, dx
        call    put_hex_word
        pop     ax
        ; falls through to write the low word

; Writes AX as four upper-case hexadecimal digits at DI, advances DI;
; keeps AX.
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
check_length    =       $ - check_input
hex_digits      db      "0123456789ABCDEF"
report          db      "CRC-16/ARC "
arc_text        db      "????", 13, 10, "CRC-16/MODBUS "
modbus_text     db      "????", 13, 10, "CRC-16/USB "
usb_text        db      "????", 13, 10, "CRC-16/MAXIM-DOW "
maxim_text      db      "????", 13, 10, "CRC-32/ISO-HDLC "
iso_hdlc_text   db      "????????", 13, 10, "CRC-32/JAMCRC "
jamcrc_text     db      "????????", 13, 10, "tables "
tables_text     db      "????????", 13, 10, "$"

        include 'fasm_masm_label.inc'
        include 'crc_tables.inc'
tables_length   =       $ - crc16_table
