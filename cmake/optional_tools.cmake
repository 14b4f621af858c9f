# Finds the tools that some tests need and that a machine may well lack:
# assemblers, DOSBox, Open Watcom, the MinGW-w64 cross compiler, Wine and the
# Debian packaging tools. Each is found the way users install it; Open Watcom
# and JWasm, which no Debian package serves, also from the scripts of a
# toolchains folder (by default ../shared/toolchains beside the project) when
# that folder exists.
#
# For every tool NAME that is missing, VORMIKAN_MISSING_<NAME> holds one line
# that says what is missing and where to get it; tests that need it are then
# reported as skipped with that line (see vormikan_missing below). With
# VORMIKAN_REQUIRE_ALL_TESTS, a missing tool is a configure error instead.

option(VORMIKAN_REQUIRE_ALL_TESTS
    "Fail to configure where a tool that some tests need is missing, instead of skipping those tests"
    OFF)
set(VORMIKAN_TOOLCHAINS_DIR "${PROJECT_SOURCE_DIR}/../shared/toolchains" CACHE PATH
    "A folder whose open-watcom-env and jwasm-env scripts unpack those tools where they are not installed")
set(VORMIKAN_OPEN_WATCOM "" CACHE PATH
    "Open Watcom v2 folder (empty: $WATCOM, else the toolchains folder's open-watcom-env)")
set(VORMIKAN_JWASM "" CACHE FILEPATH
    "The jwasm executable (empty: jwasm on PATH, else the toolchains folder's jwasm-env)")

set(VORMIKAN_OPTIONAL_TOOLS)

# vormikan_tool(NAME WHY_NOT VARIABLE...): records NAME as there where every
# VARIABLE names a file that exists, else as missing, for the reason WHY_NOT.
macro(vormikan_tool name why_not)
    list(APPEND VORMIKAN_OPTIONAL_TOOLS ${name})
    set(VORMIKAN_MISSING_${name} "")
    foreach(variable ${ARGN})
        if(NOT ${variable} OR NOT EXISTS "${${variable}}")
            set(VORMIKAN_MISSING_${name} "${why_not}")
        endif()
    endforeach()
endmacro()

# vormikan_toolchain_env(SCRIPT SHELL_WORDS OUT): runs one of the toolchain
# folder's scripts, which unpack a tool and print the shell line that puts it
# to use, and sets OUT to what SHELL_WORDS print after that line ran.
function(vormikan_toolchain_env script shell_words out)
    set(${out} "" PARENT_SCOPE)
    if(NOT EXISTS "${script}")
        return()
    endif()
    execute_process(
        COMMAND sh -c "line=$(sh \"$1\") && eval \"$line\" && ${shell_words}" sh "${script}"
        OUTPUT_VARIABLE value ERROR_VARIABLE error RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
        set(${out} "${value}" PARENT_SCOPE)
    else()
        message(STATUS "${script} failed: ${error}")
    endif()
endfunction()

find_program(NASM_EXECUTABLE nasm)
vormikan_tool(nasm "NASM is not installed (Debian package nasm)" NASM_EXECUTABLE)

find_program(VORMIKAN_DOSBOX dosbox)
vormikan_tool(dosbox "DOSBox is not installed (Debian package dosbox)" VORMIKAN_DOSBOX)

find_program(VORMIKAN_MKFS_FAT mkfs.fat PATHS /sbin /usr/sbin)
find_program(VORMIKAN_MCOPY mcopy)
find_program(VORMIKAN_MDIR mdir)
vormikan_tool(fat_tools
    "mkfs.fat, mcopy and mdir are not installed (Debian packages dosfstools and mtools)"
    VORMIKAN_MKFS_FAT VORMIKAN_MCOPY VORMIKAN_MDIR)

find_program(VORMIKAN_UNZIP unzip)
find_program(VORMIKAN_ZIP zip)
vormikan_tool(unzip "zip and unzip are not installed (Debian packages zip and unzip)"
    VORMIKAN_UNZIP VORMIKAN_ZIP)

find_program(VORMIKAN_GROFF groff)
vormikan_tool(groff "groff is not installed (Debian package groff-base)" VORMIKAN_GROFF)

find_program(VORMIKAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
vormikan_tool(dpkg_dev "dpkg-shlibdeps is not installed (Debian package dpkg-dev)"
    VORMIKAN_DPKG_SHLIBDEPS)

find_program(VORMIKAN_VALGRIND valgrind)
find_program(VORMIKAN_TIME time PATHS /usr/bin NO_DEFAULT_PATH)
vormikan_tool(benchmark_tools
    "valgrind and GNU time are not installed (Debian packages valgrind and time)"
    VORMIKAN_VALGRIND VORMIKAN_TIME)

find_program(VORMIKAN_LINTIAN lintian)
vormikan_tool(lintian "lintian is not installed (Debian package lintian)" VORMIKAN_LINTIAN)

# Open Watcom: the folder it was installed into, which its own tools need in
# WATCOM, with wcl and wlink in its binl64 folder.
set(VORMIKAN_WATCOM_DIR "")
if(VORMIKAN_OPEN_WATCOM)
    set(VORMIKAN_WATCOM_DIR "${VORMIKAN_OPEN_WATCOM}")
elseif(NOT "$ENV{WATCOM}" STREQUAL "")
    set(VORMIKAN_WATCOM_DIR "$ENV{WATCOM}")
else()
    vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/open-watcom-env"
        [[printf '%s' "$WATCOM"]] VORMIKAN_WATCOM_DIR)
endif()
set(VORMIKAN_WCL "")
if(VORMIKAN_WATCOM_DIR)
    set(VORMIKAN_WCL "${VORMIKAN_WATCOM_DIR}/binl64/wcl")
endif()
vormikan_tool(open_watcom
    "Open Watcom v2 is not installed: get it from github.com/open-watcom/open-watcom-v2/releases, then set WATCOM to its folder or configure with -D VORMIKAN_OPEN_WATCOM=<folder>"
    VORMIKAN_WCL)

if(VORMIKAN_JWASM)
    set(VORMIKAN_JWASM_EXECUTABLE "${VORMIKAN_JWASM}")
else()
    find_program(VORMIKAN_JWASM_ON_PATH jwasm)
    if(VORMIKAN_JWASM_ON_PATH)
        set(VORMIKAN_JWASM_EXECUTABLE "${VORMIKAN_JWASM_ON_PATH}")
    else()
        vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/jwasm-env"
            "command -v jwasm" VORMIKAN_JWASM_EXECUTABLE)
    endif()
endif()
vormikan_tool(jwasm
    "JWasm is not installed: build it from github.com/Baron-von-Riedesel/JWasm, then put jwasm on PATH or configure with -D VORMIKAN_JWASM=<file>"
    VORMIKAN_JWASM_EXECUTABLE)

find_program(VORMIKAN_MINGW_CXX x86_64-w64-mingw32-g++)
vormikan_tool(mingw
    "the MinGW-w64 cross compiler is not installed (Debian package g++-mingw-w64-x86-64)"
    VORMIKAN_MINGW_CXX)

find_program(VORMIKAN_WINE NAMES wine64 wine HINTS /usr/lib/wine)
vormikan_tool(wine "Wine is not installed (Debian package wine64)" VORMIKAN_WINE)

set(missing_tools)
foreach(tool IN LISTS VORMIKAN_OPTIONAL_TOOLS)
    if(VORMIKAN_MISSING_${tool})
        list(APPEND missing_tools "  ${VORMIKAN_MISSING_${tool}}")
    endif()
endforeach()
if(missing_tools)
    list(JOIN missing_tools "\n" missing_text)
    if(VORMIKAN_REQUIRE_ALL_TESTS)
        message(FATAL_ERROR
            "VORMIKAN_REQUIRE_ALL_TESTS is ON, but some tests cannot run:\n${missing_text}")
    endif()
    message(STATUS "Some tests will be skipped:\n${missing_text}")
endif()

# vormikan_missing(OUT TOOL...): OUT is the line of the first of the TOOLs
# that is missing, or empty when all are there.
function(vormikan_missing out)
    foreach(tool IN LISTS ARGN)
        if(NOT DEFINED VORMIKAN_MISSING_${tool})
            message(FATAL_ERROR "vormikan_missing: no tool named ${tool}")
        endif()
        if(VORMIKAN_MISSING_${tool})
            set(${out} "${VORMIKAN_MISSING_${tool}}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()
