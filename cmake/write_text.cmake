# Writes a text file for a package or the installed documents:
#
#   cmake -D INPUT=file[.in] -D OUTPUT=file -D LINE_ENDS=LF|CRLF
#         [-D README=README.md] [-D FACTS=vormikan_facts.cmake] -P write_text.cmake
#
# A file whose name ends in .in has @NAME@ replaced by the release fact
# NAME of FACTS (cmake/facts.cmake), and @VORMIKAN_MODELS_TEXT@
# (@VORMIKAN_MODELS_HTML@, @VORMIKAN_MODELS_MAN@) by the table of CRC
# models in README, as plain text (as HTML table rows, as manual page
# paragraphs); a line that names @VORMIKAN_HOMEPAGE@ is left out where no
# home page is set. Every other file is copied as it stands. With CRLF every
# line ends in CR LF, as DOS and Windows write text.

cmake_minimum_required(VERSION 3.25)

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
# from | `crc16_table` | MODEL (ALIASES) | WIDTH | `INIT` | `XOR` | `CHECK` |
function(readme_models out)
    file(STRINGS "${README}" rows REGEX "^\\| `crc(16|32)_table` \\|")
    if(NOT rows)
        message(FATAL_ERROR "write_text.cmake: no table of CRC models in ${README}")
    endif()
    set(models)
    foreach(row IN LISTS rows)
        if(NOT row MATCHES "^\\| `([a-z0-9_]+)` \\| ([A-Z0-9/-]+)( \\(([^)|]*)\\))? \\| [0-9]+ \\| `([0-9A-F]+h)` \\| `([0-9A-F]+h)` \\| `([0-9A-F]+h)` \\|$")
            message(FATAL_ERROR "write_text.cmake: cannot read the model row: ${row}")
        endif()
        # A list holds the rows: a ";" of the aliases stands as <semicolon>.
        string(REPLACE ";" "<semicolon>" aliases "${CMAKE_MATCH_4}")
        list(APPEND models
            "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_5}|${CMAKE_MATCH_6}|${CMAKE_MATCH_7}|${aliases}")
    endforeach()
    set(${out} "${models}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" text)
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
        readme_models(models)
        set(VORMIKAN_MODELS_HTML "")
        foreach(cells IN LISTS models)
            string(REPLACE "|" ";" cells "${cells}")
            list(GET cells 0 table)
            list(GET cells 1 model)
            list(SUBLIST cells 2 3 values)
            list(JOIN values "</td><td>" values)
            string(APPEND VORMIKAN_MODELS_HTML
                "<tr><td><code>${table}</code></td><th scope=\"row\">${model}</th><td>${values}</td></tr>\n")
        endforeach()
        string(REGEX REPLACE "\n$" "" VORMIKAN_MODELS_HTML "${VORMIKAN_MODELS_HTML}")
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
    # version in it. (Line by line with string(FIND): a CMake list would
    # take the brackets of the text for its own.)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(rest "${text}")
    set(text "")
    set(previous "")
    while(NOT rest STREQUAL "")
        string(FIND "${rest}" "\n" end)
        if(end LESS 0)
            set(line "${rest}")
            set(rest "")
            set(newline "")
        else()
            string(SUBSTRING "${rest}" 0 ${end} line)
            math(EXPR next "${end} + 1")
            string(SUBSTRING "${rest}" ${next} -1 rest)
            set(newline "\n")
        endif()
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
