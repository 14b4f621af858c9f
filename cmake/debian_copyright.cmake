# Writes the machine-readable Debian copyright file from LICENSE:
#
#   cmake -D LICENSE=LICENSE -D OUTPUT=copyright -D FACTS=vormikan_facts.cmake
#         -P debian_copyright.cmake
#
# The contact is the maintainer of the release facts (cmake/facts.cmake).
#
# The licence text is LICENSE's, below its copyright line, each line
# indented by one space and an empty one written as " .".

cmake_minimum_required(VERSION 3.25)

foreach(variable LICENSE OUTPUT FACTS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "debian_copyright.cmake: ${variable} is not set")
    endif()
endforeach()
include("${FACTS}")

file(STRINGS "${LICENSE}" licence_lines)
set(licence_text "")
set(past_notice FALSE)
foreach(line IN LISTS licence_lines)
    if(past_notice)
        if(line STREQUAL "")
            string(APPEND licence_text " .\n")
        else()
            string(APPEND licence_text " ${line}\n")
        endif()
    elseif(line MATCHES "^Copyright \\(c\\) (.*)$")
        set(copyright_holder "${CMAKE_MATCH_1}")
        set(past_notice TRUE)
    endif()
endforeach()
if(NOT past_notice)
    message(FATAL_ERROR "debian_copyright.cmake: ${LICENSE} has no \"Copyright (c)\" line")
endif()
string(REGEX REPLACE "^ \\.\n" "" licence_text "${licence_text}")
file(WRITE "${OUTPUT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vormikan
Upstream-Contact: ${VORMIKAN_MAINTAINER}
Comment: vormikan is released under the MIT licence, which Debian calls Expat.

Files: *
Copyright: ${copyright_holder}
License: Expat

License: Expat
${licence_text}")
