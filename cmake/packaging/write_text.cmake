# Writes a text file for a package:
#
#   cmake -D INPUT=file[.in] -D OUTPUT=file -D LINE_ENDS=LF|CRLF
#         [-D README=README.md] [-D NAME=value ...] -P write_text.cmake
#
# A file whose name ends in .in has @NAME@ replaced by the value given for
# NAME, and @VORMIKAN_MODELS_TEXT@ (@VORMIKAN_MODELS_HTML@) by the table of
# CRC models in README, as plain text (as HTML table rows); every other file
# is copied as it stands. With CRLF every line ends in CR LF, as DOS and
# Windows write text.

foreach(variable INPUT OUTPUT LINE_ENDS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_text.cmake: ${variable} is not set")
    endif()
endforeach()

# The README's rows of models, each "table|model|initial|final xor|check",
# from | `crc16_table` | MODEL (ALIASES) | WIDTH | `INIT` | `XOR` | `CHECK` |
function(readme_models out)
    file(STRINGS "${README}" rows REGEX "^\\| `crc(16|32)_table` \\|")
    if(NOT rows)
        message(FATAL_ERROR "write_text.cmake: no table of CRC models in ${README}")
    endif()
    set(models)
    foreach(row IN LISTS rows)
        if(NOT row MATCHES "^\\| `([a-z0-9_]+)` \\| ([A-Z0-9/-]+)[^|]*\\| [0-9]+ \\| `([0-9A-F]+h)` \\| `([0-9A-F]+h)` \\| `([0-9A-F]+h)` \\|$")
            message(FATAL_ERROR "write_text.cmake: cannot read the model row: ${row}")
        endif()
        list(APPEND models
            "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_4}|${CMAKE_MATCH_5}")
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
        foreach(cells IN ITEMS "table|model|initial|final xor|check" LISTS models)
            string(REPLACE "|" ";" cells "${cells}")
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
    string(CONFIGURE "${text}" text @ONLY)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
if(LINE_ENDS STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
endif()
# Written beside OUTPUT and renamed, so that a failed write leaves no
# half-written file for the next build to take as done.
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
