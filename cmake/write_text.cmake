# Writes a text file for a package or the installed documents:
#
#   cmake -D INPUT=file[.in] -D OUTPUT=file -D LINE_ENDS=LF|CRLF
#         [-D README=README.md] [-D FACTS=vormikan_facts.cmake]
#         [-D LISTING=listing.txt] [-D SKIP_LINES=n] -P write_text.cmake
#
# A file whose name ends in .in has @NAME@ replaced by the release fact
# NAME of FACTS (cmake/facts.cmake), and @VORMIKAN_MODELS_TEXT@
# (@VORMIKAN_MODELS_HTML@, @VORMIKAN_MODELS_MAN@) by the table of CRC
# models in README, as plain text (as an HTML table's head and body, as
# manual page paragraphs); a line that names @VORMIKAN_HOMEPAGE@ is left
# out where no home page is set. For a web page, also:
#
#   @VORMIKAN_LISTING_HTML@       the text of LISTING (-D LISTING=file)
#   @VORMIKAN_README_ASM_HTML_n@  the nth ```asm block of README (n from 1),
#   @VORMIKAN_README_NASM_HTML_n@ the nth ```nasm block
#   @VORMIKAN_README_FASM_HTML_n@ the nth ```fasm block
#   @VORMIKAN_HOMEPAGE_HTML@      a sentence that links to VORMIKAN_HOMEPAGE,
#                                 or nothing where that is empty
#
# each escaped for HTML. Every other file is copied as it stands. With CRLF
# every line ends in CR LF, as DOS and Windows write text; a last line
# without a line end stays without one. SKIP_LINES leaves out the first n
# lines of INPUT: the web page's include files are vormikan's listing
# without its banner.

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/paths.cmake")

foreach(variable INPUT OUTPUT LINE_ENDS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_text.cmake: ${variable} is not set")
    endif()
endforeach()
if(INPUT MATCHES "\\.in$")
    if(NOT DEFINED FACTS)
        message(FATAL_ERROR "write_text.cmake: FACTS is not set")
    endif()
    include("${FACTS}")
endif()

# The README's rows of models, each "table|model|initial|final xor|check|aliases",
# from | `crc16_table` | MODEL (ALIASES) | WIDTH | `INIT` | `XOR` | `CHECK` |,
# each value written as the listing writes a constant (0FFFFh).
function(readme_models out)
    file(STRINGS "${README}" rows REGEX "^\\| `crc(16|32)_table` \\|")
    if(NOT rows)
        message(FATAL_ERROR "write_text.cmake: no table of CRC models in ${README}")
    endif()
    set(models)
    foreach(row IN LISTS rows)
        if(NOT row MATCHES "^\\| `([a-z0-9_]+)` \\| ([A-Z0-9/-]+)( \\(([^)|]*)\\))? \\| [0-9]+ \\| `(0[0-9A-F]+h)` \\| `(0[0-9A-F]+h)` \\| `(0[0-9A-F]+h)` \\|$")
            message(FATAL_ERROR "write_text.cmake: cannot read the model row: ${row}")
        endif()
        # A list holds the rows: a ";" of the aliases stands as <semicolon>.
        string(REPLACE ";" "<semicolon>" aliases "${CMAKE_MATCH_4}")
        list(APPEND models
            "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_5}|${CMAKE_MATCH_6}|${CMAKE_MATCH_7}|${aliases}")
    endforeach()
    set(${out} "${models}" PARENT_SCOPE)
endfunction()

# html_escape(OUT TEXT): TEXT as HTML text or an attribute's value.
function(html_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# readme_blocks(LANGUAGE): VORMIKAN_README_<LANGUAGE>_HTML_<n>, the text of
# README's nth code block in LANGUAGE, escaped, each line a span of class
# "line" whose --indent is its count of leading spaces. Read without lists,
# which would split the assembler's comments at their semicolons.
function(readme_blocks language)
    file(READ "${README}" rest)
    string(TOUPPER "${language}" upper)
    set(opening "\n```${language}\n")
    string(LENGTH "${opening}" opening_length)
    set(n 0)
    string(FIND "${rest}" "${opening}" start)
    while(start GREATER_EQUAL 0)
        math(EXPR start "${start} + ${opening_length}")
        string(SUBSTRING "${rest}" ${start} -1 rest)
        string(FIND "${rest}" "\n```\n" end)
        if(end LESS 0)
            message(FATAL_ERROR "write_text.cmake: a ```${language} block of ${README} has no end")
        endif()
        string(SUBSTRING "${rest}" 0 ${end} block)
        string(SUBSTRING "${rest}" ${end} -1 rest)
        math(EXPR n "${n} + 1")
        # Each line in an element of its own that knows its indent, so
        # that a line that a narrow screen wraps goes on under its own
        # text, further in, not as a line of its own.
        set(lines "")
        while(NOT block STREQUAL "")
            next_line(block line newline)
            set(indent 0)
            if(line MATCHES "^( +)")
                string(LENGTH "${CMAKE_MATCH_1}" indent)
            endif()
            html_escape(line "${line}")
            string(APPEND lines "<span class=\"line\" style=\"--indent: ${indent}\">${line}</span>${newline}")
        endwhile()
        set(VORMIKAN_README_${upper}_HTML_${n} "${lines}" PARENT_SCOPE)
        string(FIND "${rest}" "${opening}" start)
    endwhile()
endfunction()

file(READ "${INPUT}" text)
if(SKIP_LINES)
    foreach(skipped RANGE 1 ${SKIP_LINES})
        next_line(text skipped_line skipped_newline)
    endforeach()
endif()
if(INPUT MATCHES "\\.in$")
    if(text MATCHES "@VORMIKAN_MODELS_TEXT@")
        # Columns of fixed widths; no line is longer than 80 characters.
        readme_models(models)
        set(widths 13 19 11 11 0)
        set(VORMIKAN_MODELS_TEXT "")
        foreach(cells IN ITEMS "table|model|initial|final xor|check|" LISTS models)
            string(REPLACE "|" ";" cells "${cells}")
            list(SUBLIST cells 0 5 cells)
            set(line "  ")
            foreach(cell width IN ZIP_LISTS cells widths)
                string(LENGTH "${cell}" length)
                math(EXPR pad "${width} - ${length}")
                if(pad LESS 0)
                    set(pad 0)
                endif()
                string(REPEAT " " ${pad} spaces)
                string(APPEND line "${cell}${spaces}")
            endforeach()
            string(APPEND VORMIKAN_MODELS_TEXT "${line}\n")
        endforeach()
        string(REGEX REPLACE "\n$" "" VORMIKAN_MODELS_TEXT "${VORMIKAN_MODELS_TEXT}")
    endif()
    if(text MATCHES "@VORMIKAN_MODELS_HTML@")
        # Each cell names its column in data-label too, for a narrow screen,
        # where the page's style shows every row as a block of its own.
        readme_models(models)
        set(headers "table" "model" "initial value" "final xor" "check value")
        set(VORMIKAN_MODELS_HTML "<thead><tr>")
        foreach(header IN LISTS headers)
            string(APPEND VORMIKAN_MODELS_HTML "<th scope=\"col\">${header}</th>")
        endforeach()
        string(APPEND VORMIKAN_MODELS_HTML "</tr></thead>\n<tbody>\n")
        foreach(row IN LISTS models)
            string(REPLACE "|" ";" cells "${row}")
            list(SUBLIST cells 0 5 cells)
            string(APPEND VORMIKAN_MODELS_HTML "<tr>")
            foreach(cell header IN ZIP_LISTS cells headers)
                if(header STREQUAL "model")
                    string(APPEND VORMIKAN_MODELS_HTML "<th scope=\"row\">${cell}</th>")
                elseif(header STREQUAL "table")
                    string(APPEND VORMIKAN_MODELS_HTML
                        "<td data-label=\"${header}\"><code>${cell}</code></td>")
                else()
                    string(APPEND VORMIKAN_MODELS_HTML "<td data-label=\"${header}\">${cell}</td>")
                endif()
            endforeach()
            string(APPEND VORMIKAN_MODELS_HTML "</tr>\n")
        endforeach()
        string(APPEND VORMIKAN_MODELS_HTML "</tbody>")
    endif()
    if(text MATCHES "@VORMIKAN_LISTING_HTML@")
        if(NOT DEFINED LISTING)
            message(FATAL_ERROR "write_text.cmake: ${INPUT} holds the listing, but LISTING is not set")
        endif()
        file(READ "${LISTING}" listing)
        html_escape(VORMIKAN_LISTING_HTML "${listing}")
    endif()
    if(text MATCHES "@VORMIKAN_README_")
        readme_blocks(asm)
        readme_blocks(nasm)
        readme_blocks(fasm)
        string(REGEX MATCHALL "@VORMIKAN_README_[A-Z]+_HTML_[0-9]+@" blocks "${text}")
        foreach(block IN LISTS blocks)
            string(REPLACE "@" "" block "${block}")
            if(NOT DEFINED ${block})
                message(FATAL_ERROR "write_text.cmake: ${README} has no code block for ${block}")
            endif()
        endforeach()
    endif()
    if(text MATCHES "@VORMIKAN_HOMEPAGE_HTML@")
        set(VORMIKAN_HOMEPAGE_HTML "")
        if(NOT "${VORMIKAN_HOMEPAGE}" STREQUAL "")
            html_escape(homepage "${VORMIKAN_HOMEPAGE}")
            set(VORMIKAN_HOMEPAGE_HTML " Its home page is <a href=\"${homepage}\">${homepage}</a>.")
        endif()
    endif()
    if(text MATCHES "@VORMIKAN_MODELS_MAN@")
        # A paragraph each: the model, its aliases, its table, and its
        # initial value, final exclusive-or and check value.
        readme_models(models)
        set(VORMIKAN_MODELS_MAN "")
        foreach(cells IN LISTS models)
            string(REPLACE "|" ";" cells "${cells}")
            list(GET cells 0 table)
            list(GET cells 1 model)
            list(GET cells 2 init)
            list(GET cells 3 xorout)
            list(GET cells 4 check)
            list(GET cells 5 aliases)
            string(REPLACE "<semicolon>" ";" aliases "${aliases}")
            set(paragraph ".TP\n.B ${model}\n")
            if(aliases)
                string(APPEND paragraph "(${aliases}), with\n")
            else()
                string(APPEND paragraph "with\n")
            endif()
            string(APPEND paragraph ".BR ${table} :\ninitial value ${init}, final exclusive-or ${xorout}, check value ${check}.\n")
            string(REPLACE "-" "\\-" paragraph "${paragraph}")
            string(APPEND VORMIKAN_MODELS_MAN "${paragraph}")
        endforeach()
        string(REGEX REPLACE "\n$" "" VORMIKAN_MODELS_MAN "${VORMIKAN_MODELS_MAN}")
    endif()
    # Without a home page, the lines that would name it are left out.
    if("${VORMIKAN_HOMEPAGE}" STREQUAL "")
        string(REGEX REPLACE "[^\n]*@VORMIKAN_HOMEPAGE@[^\n]*\n" "" text "${text}")
    endif()
    string(CONFIGURE "${text}" text @ONLY)
    # A line of = or - under a title is as long as the title, whatever the
    # version in it.
    string(REPLACE "\r\n" "\n" text "${text}")
    set(rest "${text}")
    set(text "")
    set(previous "")
    while(NOT rest STREQUAL "")
        next_line(rest line newline)
        if(line MATCHES "^(=|-)(=|-)(=|-)+$" AND NOT previous STREQUAL "")
            string(SUBSTRING "${line}" 0 1 mark)
            string(LENGTH "${previous}" length)
            string(REPEAT "${mark}" ${length} line)
        endif()
        string(APPEND text "${line}${newline}")
        set(previous "${line}")
    endwhile()
endif()
string(REPLACE "\r\n" "\n" text "${text}")
if(LINE_ENDS STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
endif()
# Written beside OUTPUT under a name of this run's and renamed, so that a
# failed write leaves no half-written file for the next build to take as
# done, and two runs at once (a parallel make may start one for each target
# that needs OUTPUT) do not write into one file.
string(TIMESTAMP run "%s%f" UTC)
string(RANDOM LENGTH 6 random)
string(APPEND run "${random}")
file(WRITE "${OUTPUT}.${run}.tmp" "${text}")
file(RENAME "${OUTPUT}.${run}.tmp" "${OUTPUT}")
