# Writes vormikan's table sections, without the banner line, to an include
# file for an assembler:
#
#   cmake -D TOOL=path/to/vormikan -D OUTPUT=crc_tables.inc [-D TIMEOUT=60] -P write_tables.cmake
#
# TOOL may also be a name to look up on PATH. The text goes to temporary
# files beside OUTPUT, named for this run alone, and replaces OUTPUT with
# one rename only after the tool has exited with status 0 and written its
# banner line and both table sections whole, 256 entries each, and nothing
# after the last entry, which ends the tool's listing. So a failed
# run leaves OUTPUT as it was and no temporary file behind, and runs at the
# same time (a parallel make may start one for each target that needs
# OUTPUT) never touch each other's files: the last to finish renames last.
#
# A tool that has not ended after TIMEOUT seconds (60 where not set) is
# stopped, and the run fails. A run that is itself killed (with the build,
# say) cannot clean up; the next run for the same OUTPUT removes what it
# left.

# Run by the script itself (see below): writes what follows the first line
# of SECTIONS_OF to SECTIONS_TO. A child process, so that a write that
# fails (a full disk) ends it and not the script that cleans up.
if(DEFINED SECTIONS_OF)
    file(READ "${SECTIONS_OF}" text)
    string(FIND "${text}" "\n" banner_end)
    math(EXPR sections_start "${banner_end} + 1")
    string(SUBSTRING "${text}" ${sections_start} -1 sections)
    file(WRITE "${SECTIONS_TO}" "${sections}")
    return()
endif()

foreach(variable TOOL OUTPUT)
    if("${${variable}}" STREQUAL "")
        message(FATAL_ERROR "write_tables.cmake: ${variable} is not set (-D ${variable}=...)")
    endif()
endforeach()

# A tool that hangs would hold up the build for ever.
if("${TIMEOUT}" STREQUAL "")
    set(TIMEOUT 60)
elseif(NOT TIMEOUT MATCHES "^[0-9]+$" OR TIMEOUT EQUAL 0)
    message(FATAL_ERROR "write_tables.cmake: TIMEOUT must be a whole number of seconds above 0, not \"${TIMEOUT}\"")
endif()

if(IS_ABSOLUTE "${TOOL}" OR TOOL MATCHES "/")
    set(tool "${TOOL}")
    if(NOT EXISTS "${tool}" OR IS_DIRECTORY "${tool}")
        message(FATAL_ERROR "write_tables.cmake: the tool ${TOOL} is not there")
    endif()
else()
    find_program(tool NAMES "${TOOL}" NO_CACHE)
    if(NOT tool)
        message(FATAL_ERROR "write_tables.cmake: the tool ${TOOL} is not on PATH")
    endif()
endif()

get_filename_component(output "${OUTPUT}" ABSOLUTE)
if(IS_DIRECTORY "${output}")
    message(FATAL_ERROR "write_tables.cmake: ${output} is a folder, not an include file")
endif()
get_filename_component(folder "${output}" DIRECTORY)
if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "write_tables.cmake: the folder of the include file, ${folder}, does not exist")
endif()

# What runs killed from outside left: files named as this run names its
# own (below), <output>.<pid>-<time>.listing or .new, without the pid where
# the system gives none. Where /proc lists the processes, a file whose
# process is not there is a dead run's. Elsewhere, a run's files are never
# older than its time limit, but for the moments its last steps take after
# the tool: a file a minute older than that is a dead run's too.
#
# The include file's path is data, not a pattern, nor a list: each "[",
# "*" and "?" of it is matched as itself, and what the glob finds is taken
# a name a line, since a "[" would hold a list's items together. Only the
# runs' own names are removed, each made here from the path and a run's
# name. (This script is installed alone, so it escapes them itself.)
string(REPLACE "[" "[[]" pattern "${output}")
string(REPLACE "*" "[*]" pattern "${pattern}")
string(REPLACE "?" "[?]" pattern "${pattern}")
get_filename_component(name "${output}" NAME)
file(GLOB leftovers LIST_DIRECTORIES false RELATIVE "${folder}" "${pattern}.*")
string(REPLACE ";" "\n" leftovers "${leftovers}")
string(LENGTH "${name}." prefix_length)
string(TIMESTAMP now "%s" UTC)
while(NOT leftovers STREQUAL "")
    string(FIND "${leftovers}" "\n" end)
    if(end LESS 0)
        set(leftover "${leftovers}")
        set(leftovers "")
    else()
        string(SUBSTRING "${leftovers}" 0 ${end} leftover)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${leftovers}" ${end} -1 leftovers)
    endif()
    string(FIND "${leftover}" "${name}." at)
    if(NOT at EQUAL 0)
        continue()
    endif()
    string(SUBSTRING "${leftover}" ${prefix_length} -1 run)
    if(NOT run MATCHES "^(([0-9]+)-)?[0-9]+\\.(listing|new)$")
        continue()
    endif()
    set(run_pid "${CMAKE_MATCH_2}")
    set(leftover "${output}.${run}")
    if(NOT run_pid STREQUAL "" AND IS_DIRECTORY "/proc/self")
        if(NOT IS_DIRECTORY "/proc/${run_pid}")
            file(REMOVE "${leftover}")
        endif()
    else()
        # Empty where another run has just removed the file.
        file(TIMESTAMP "${leftover}" written "%s" UTC)
        if(NOT written STREQUAL "")
            math(EXPR age "${now} - ${written} - 60")
            if(age GREATER TIMEOUT)
                file(REMOVE "${leftover}")
            endif()
        endif()
    endif()
endwhile()

# A name for this run's files: the process and the microsecond it started.
string(TIMESTAMP run_id "%s%f" UTC)
if(CMAKE_HOST_UNIX)
    execute_process(COMMAND sh -c "echo $PPID" OUTPUT_VARIABLE pid
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(PREPEND run_id "${pid}-")
endif()
set(listing "${output}.${run_id}.listing")
set(sections_file "${output}.${run_id}.new")

# give_up(MESSAGE): removes this run's files and stops with MESSAGE.
macro(give_up message)
    file(REMOVE "${listing}" "${sections_file}")
    message(FATAL_ERROR "write_tables.cmake: ${message}")
endmacro()

# Where the folder is not writable, CMake stops here with the path and the
# reason, before any file of this run exists.
file(WRITE "${listing}" "")
execute_process(COMMAND "${tool}"
    OUTPUT_FILE "${listing}"
    TIMEOUT ${TIMEOUT}
    RESULT_VARIABLE status)
if(status MATCHES "timeout")
    give_up("${tool} did not end within the time limit of ${TIMEOUT} s (TIMEOUT) and was stopped")
elseif(NOT status STREQUAL "0")
    give_up("${tool} failed: ${status}")
endif()

# The first line is the banner, which no assembler reads; both sections
# must follow it.
file(READ "${listing}" text)
set(type_16 word)
set(type_32 dword)
foreach(bits 16 32)
    string(FIND "${text}" "\ncrc${bits}_table\tlabel\t${type_${bits}}\n" start_${bits})
    if(start_${bits} LESS 0)
        give_up("${tool} exited with 0 but wrote no \"crc${bits}_table label ${type_${bits}}\" section")
    endif()
endforeach()

# Each section, from its label to the other's or to the end, must hold its
# 256 entries: constants of 4 hexadecimal digits in the 16-bit one, of 8 in
# the 32-bit one, each with a 0 before and an h after the digits. Comments
# (from ";" to the line end) hold none.
set(length_16 -1)
set(length_32 -1)
if(start_16 LESS start_32)
    math(EXPR length_16 "${start_32} - ${start_16}")
else()
    math(EXPR length_32 "${start_16} - ${start_32}")
endif()
foreach(bits 16 32)
    string(SUBSTRING "${text}" ${start_${bits}} ${length_${bits}} section)
    string(REGEX REPLACE ";[^\n]*" "" section "${section}")
    string(REGEX MATCHALL "[^ \t\r\n,]+" words "${section}")
    math(EXPR digits "${bits} / 4")
    string(REPEAT "[0-9A-F]" ${digits} hex)
    list(FILTER words INCLUDE REGEX "^0${hex}h$")
    list(LENGTH words entries)
    if(NOT entries EQUAL 256)
        set(noun entries)
        if(entries EQUAL 1)
            set(noun entry)
        endif()
        string(REPEAT "X" ${digits} form)
        give_up("${tool} exited with 0 but its crc${bits}_table section holds ${entries} ${noun} of the form 0${form}h, not 256")
    endif()
endforeach()

# The tool ends its listing with the last entry of its last section, and no
# line end: anything after that entry (a line end, another line) is not
# the tool's, and would go into the include file.
if(start_16 LESS start_32)
    set(digits 8)
else()
    set(digits 4)
endif()
string(REPEAT "[0-9A-F]" ${digits} hex)
if(NOT text MATCHES "0${hex}h$")
    string(REGEX REPLACE "^.*0${hex}h" "" after "${text}")
    string(LENGTH "${after}" after_length)
    string(SUBSTRING "${after}" 0 40 shown)
    if(after_length GREATER 40)
        string(APPEND shown "...")
    endif()
    string(REPLACE "\r" "\\r" shown "${shown}")
    string(REPLACE "\n" "\\n" shown "${shown}")
    set(noun bytes)
    if(after_length EQUAL 1)
        set(noun byte)
    endif()
    give_up("${tool} exited with 0 but wrote ${after_length} ${noun} more after the last entry, which ends its listing: \"${shown}\"")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -D "SECTIONS_OF=${listing}"
        -D "SECTIONS_TO=${sections_file}" -P "${CMAKE_CURRENT_LIST_FILE}"
    RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status STREQUAL "0")
    string(REGEX REPLACE "^CMake Error at [^\n]*\n *" "" error "${error}")
    string(STRIP "${error}" error)
    give_up("${error}")
endif()
file(REMOVE "${listing}")
file(RENAME "${sections_file}" "${output}" RESULT status)
if(NOT status STREQUAL "0")
    give_up("cannot replace ${output}: ${status}")
endif()
