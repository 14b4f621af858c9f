# The lists of platforms that the README and CONTRIBUTING.md give by hand,
# against the platform table (cmake/platforms.cmake) that the build, the
# release and the tests read:
#
#   - the README's table of packages: a row for each platform's package,
#     and no row for a package that no platform makes (but the source
#     archive, which the release makes of the tree);
#   - the README's section for the Linux platforms that run here under
#     qemu-user: a row of its table of presets for each, naming its cross
#     compiler's Debian package and its emulator, and no other row;
#   - CONTRIBUTING.md's list of the platforms' labels: every platform, in
#     the table's order, and nothing else.
#
#   cmake -D SOURCE_DIR=<source folder> -P readme_platforms_test.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "readme_platforms_test.cmake: SOURCE_DIR is not set")
endif()
include("${SOURCE_DIR}/cmake/platforms.cmake")
include("${SOURCE_DIR}/cmake/tools.cmake")

set(failures 0)
macro(problem text)
    message(SEND_ERROR "readme_platforms_test: ${text}")
    math(EXPR failures "${failures} + 1")
endmacro()

# literal(OUT TEXT): TEXT as a regular expression that matches it alone.
function(literal out text)
    string(REGEX REPLACE "([][.*+?^$()|\\\\{}])" "\\\\\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# table_rows(OUT TEXT HEADER): the lines of the Markdown table of TEXT
# whose header line is HEADER, without the header and its rule.
function(table_rows out text header)
    string(FIND "${text}" "\n${header}\n" at)
    if(at LESS 0)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(REGEX MATCH "^\n[^\n]*\n[^\n]*\n((\\|[^\n]*\n)*)" table "${rest}")
    string(REGEX REPLACE "\n$" "" rows "${CMAKE_MATCH_1}")
    string(REPLACE ";" "," rows "${rows}")
    string(REPLACE "\n" ";" rows "${rows}")
    set(${out} "${rows}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE_DIR}/README.md" readme)
file(READ "${SOURCE_DIR}/CONTRIBUTING.md" contributing)

# The table of packages: the first cell of each row is a package's file
# name, in which a platform without an ARCH (a native build) may name any
# architecture.
table_rows(package_rows "${readme}" "| package | for | holds |")
if(NOT package_rows)
    problem("the README has no table of packages (| package | for | holds |)")
endif()
set(package_names)
foreach(row IN LISTS package_rows)
    if(row MATCHES "^\\| `([^`]+)` \\|")
        list(APPEND package_names "${CMAKE_MATCH_1}")
    else()
        problem("a row of the README's table of packages names no package: ${row}")
    endif()
endforeach()
set(source_archive "vormikan-<version>.tar.gz")
set(matched "${source_archive}")
foreach(platform IN LISTS VORMIKAN_PLATFORMS)
    literal(pattern "${VORMIKAN_PLATFORM_${platform}_PACKAGE}")
    set(arch "${VORMIKAN_PLATFORM_${platform}_ARCH}")
    set(shown "${VORMIKAN_PLATFORM_${platform}_PACKAGE}")
    if(arch)
        string(REPLACE "<arch>" "${arch}" pattern "${pattern}")
        string(REPLACE "<arch>" "${arch}" shown "${shown}")
    else()
        string(REPLACE "<arch>" "[a-z0-9]+" pattern "${pattern}")
    endif()
    set(found "")
    foreach(name IN LISTS package_names)
        if(name MATCHES "^${pattern}$")
            set(found "${name}")
        endif()
    endforeach()
    if(found STREQUAL "")
        problem("the README's table of packages has no row for the ${platform} platform's package, ${shown}")
    endif()
    list(APPEND matched "${found}")
endforeach()
foreach(name IN LISTS package_names)
    if(NOT name IN_LIST matched)
        problem("the README's table of packages names ${name}, which no platform of cmake/platforms.cmake makes")
    endif()
endforeach()

# The section for the Linux platforms run under qemu-user: from its
# heading to the next line that opens with a #.
string(REGEX MATCH "\n### Linux on [^\n]*\n(([^#\n][^\n]*)?\n)*" section "${readme}")
if(section STREQUAL "")
    problem("the README has no section \"### Linux on ...\"")
endif()
table_rows(preset_rows "${section}" "| preset | for | cross compiler (Debian package) | runs here under |")
set(presets)
foreach(platform IN LISTS VORMIKAN_PLATFORMS)
    if(NOT VORMIKAN_PLATFORM_${platform}_RUNNER STREQUAL "qemu-user")
        continue()
    endif()
    set(preset "${VORMIKAN_PLATFORM_${platform}_PRESET}")
    list(APPEND presets "${preset}")
    # Its cross compiler: the Debian package of the first tool it needs;
    # its emulator: the first program of the runner's first tool.
    list(GET VORMIKAN_PLATFORM_${platform}_NEEDS 0 compiler)
    list(GET VORMIKAN_TOOL_${compiler}_DEBIAN 0 compiler_package)
    list(GET VORMIKAN_PLATFORM_${platform}_RUNNER_NEEDS 0 runner)
    list(GET VORMIKAN_TOOL_${runner}_PROGRAMS 0 emulator)
    string(REGEX REPLACE "^[^:]*:([^,]*).*" "\\1" emulator "${emulator}")
    set(row "")
    foreach(candidate IN LISTS preset_rows)
        if(candidate MATCHES "^\\| `([^`]+)` \\|" AND CMAKE_MATCH_1 STREQUAL preset)
            set(row "${candidate}")
        endif()
    endforeach()
    if(row STREQUAL "")
        problem("the README's section \"Linux on ...\" has no row for the ${platform} platform's preset ${preset}")
        continue()
    endif()
    foreach(word "${compiler_package}" "${emulator}")
        string(FIND "${row}" "`${word}`" at)
        if(at LESS 0)
            problem("the README's row for the preset ${preset} does not name `${word}`: ${row}")
        endif()
    endforeach()
endforeach()
foreach(row IN LISTS preset_rows)
    if(row MATCHES "^\\| `([^`]+)` \\|" AND NOT CMAKE_MATCH_1 IN_LIST presets)
        problem("the README's section \"Linux on ...\" names the preset ${CMAKE_MATCH_1}, which no platform run under qemu-user has")
    endif()
endforeach()

# CONTRIBUTING.md's labels: "and the platform it belongs to (`a`, `b`, ...)".
if(NOT contributing MATCHES "the platform it belongs to[ \n]+\\(([^)]*)\\)")
    problem("CONTRIBUTING.md does not list the platforms' labels (\"the platform it belongs to (...)\")")
else()
    string(REGEX MATCHALL "`[^`]+`" labels "${CMAKE_MATCH_1}")
    string(REPLACE "`" "" labels "${labels}")
    if(NOT labels STREQUAL VORMIKAN_PLATFORMS)
        list(JOIN labels ", " shown)
        list(JOIN VORMIKAN_PLATFORMS ", " wanted)
        problem("CONTRIBUTING.md lists the platforms' labels ${shown}, not those of cmake/platforms.cmake, ${wanted}")
    endif()
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "readme_platforms_test: the lists differ from the platform table in ${failures} place(s)")
endif()
message(STATUS "readme_platforms_test: the README's and CONTRIBUTING.md's lists name the ${VORMIKAN_PLATFORMS} platforms")
