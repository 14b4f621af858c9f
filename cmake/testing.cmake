# Helpers for tests/CMakeLists.txt: one call a test, so that the list of
# tests reads as a table. Every test has labels: its kind, and for the tests
# of one platform that platform's name (cmake/platforms.cmake), so that
# "ctest -L dos" runs the DOS tests and the fixtures they need, and nothing
# of the other platforms (vormikan_check_labels). The kinds
# (VORMIKAN_TEST_KINDS):
#
#   unit       the tool's functions, linked into a test program
#   output     the built tool, run here, and the scripts it comes with
#   assembler  real assemblers reading the listing
#   build      the product build as packagers and other projects take it
#   platform   each platform's build, its program run where it runs (as it
#              is, qemu-user, Wine, DOSBox, the FreeDOS kernel in QEMU, a
#              browser)
#   package    what installing and packaging give a user, and the release
#   reproducible  the release made twice by reprotest, which varies what a
#              machine varies between the two
#   benchmark  the benchmark still runs
#
# Properties are given as NAME VALUE pairs, and a VALUE that is a list
# ("a;b") stays whole. Every test finds the tools' paths in the file that
# $VORMIKAN_TOOLS names (vormikan_write_tools_file), and C++ tests in the
# header vormikan_tools.h.

set(VORMIKAN_TEST_KINDS unit output assembler build platform package reproducible benchmark)

# The environment every test runs in, whatever the caller's, as
# ENVIRONMENT_MODIFICATION entries: tools' words in one locale, dates in UTC,
# nothing of the caller's language. A test whose point is to vary these
# varies them itself. Each test also gets a temporary folder of its own
# (vormikan_test_temporary_folder), whose name holds a space and a "[1]",
# so that a path left unquoted fails here and not on a user's machine.
set(VORMIKAN_TEST_ENVIRONMENT
    "LC_ALL=set:C.UTF-8" "LANG=unset:" "LANGUAGE=unset:" "TZ=set:UTC")
set(VORMIKAN_TEST_TEMPORARY_ROOT "${PROJECT_BINARY_DIR}/tests/tmp [1]")

# vormikan_test_environment(OUT NAME): the ENVIRONMENT_MODIFICATION entries
# of the test NAME, its temporary folder made.
function(vormikan_test_environment out name)
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(folder "${VORMIKAN_TEST_TEMPORARY_ROOT}/${folder}")
    file(MAKE_DIRECTORY "${folder}")
    set(${out} ${VORMIKAN_TEST_ENVIRONMENT} "TMPDIR=set:${folder}"
        "VORMIKAN_TOOLS=set:${VORMIKAN_TOOLS_FILE}" PARENT_SCOPE)
endfunction()

# vormikan_check_labels(): stops, naming both, where a platform's name lies
# within another label (another platform's or a kind) or holds one:
# "ctest -L NAME" takes NAME as a regular expression, which matches every
# label that holds it, so that it would run the other's tests too. For the
# same reason a name is letters, digits, "-" and "_" alone.
function(vormikan_check_labels)
    foreach(platform IN LISTS VORMIKAN_PLATFORMS)
        if(NOT platform MATCHES "^[A-Za-z0-9_-]+$")
            message(FATAL_ERROR "cmake/platforms.cmake: the platform \"${platform}\" has a name of other characters than letters, digits, - and _, which ctest -L would take as a pattern")
        endif()
        foreach(label IN LISTS VORMIKAN_PLATFORMS VORMIKAN_TEST_KINDS)
            if(label STREQUAL platform)
                continue()
            endif()
            string(FIND "${label}" "${platform}" within)
            string(FIND "${platform}" "${label}" holding)
            if(within GREATER -1)
                set(short ${platform})
                set(long ${label})
            elseif(holding GREATER -1)
                set(short ${label})
                set(long ${platform})
            else()
                continue()
            endif()
            message(FATAL_ERROR "cmake/platforms.cmake: the platform ${platform} and the label ${label} overlap: \"ctest -L ${short}\" would run the tests labelled ${long} too, since it takes its label as a regular expression. Give the platform a name that no other label holds and that holds none.")
        endforeach()
    endforeach()
endfunction()

set(VORMIKAN_TOOLS_FILE ${PROJECT_BINARY_DIR}/tests/vormikan_tools.sh)
set(VORMIKAN_TOOLS_HEADER_DIR ${PROJECT_BINARY_DIR}/tests/generated)

# vormikan_set_test_properties(TEST NAME VALUE...): sets each property on
# TEST, a value that is a list kept whole, and gives the test its
# environment and the tools file.
function(vormikan_set_test_properties test)
    vormikan_test_environment(environment ${test})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${environment})
    # Read one argument at a time: ARGN would split a list value.
    math(EXPR last "${ARGC} - 1")
    if(last LESS 1)
        return()
    endif()
    set(property "")
    foreach(i RANGE 1 ${last})
        if(property STREQUAL "")
            set(property "${ARGV${i}}")
        else()
            set_property(TEST ${test} APPEND PROPERTY ${property} "${ARGV${i}}")
            set(property "")
        endif()
    endforeach()
    if(NOT property STREQUAL "")
        message(FATAL_ERROR "test ${test}: the property ${property} has no value")
    endif()
endfunction()

# A test whose tool was found when the build was configured, but is gone
# when it runs (uninstalled since, say), is skipped with the reason, as one
# whose tool was never there, not failed: the test is given the tools'
# files in VORMIKAN_NEEDED, a line each (vormikan_tool_files), and one that
# is gone ends it with status 77, which CTest takes for a skip. A command
# is run through tests/when_present.sh, which checks them first; a
# GoogleTest program checks them itself (tests/needed_files.cpp).
set(VORMIKAN_SKIP_STATUS 77)

# vormikan_needed_files(OUT TOOL...): VORMIKAN_NEEDED's value for the TOOLs.
function(vormikan_needed_files out)
    set(needed "")
    foreach(tool IN LISTS ARGN)
        vormikan_tool_files(files ${tool})
        string(APPEND needed "${files}")
    endforeach()
    set(${out} "${needed}" PARENT_SCOPE)
endfunction()

# vormikan_skipped_where_missing(OUT NAME LABELS TOOL...): records that the
# test NAME needs the TOOLs (vormikan_require_tools); where one of them is
# missing, adds in its place a test NAME that CTest reports as skipped,
# saying why, and sets OUT to TRUE, else to FALSE.
function(vormikan_skipped_where_missing out name labels)
    vormikan_require_tools(${name} ${ARGN})
    vormikan_missing(reason ${ARGN})
    set(${out} FALSE PARENT_SCOPE)
    if(reason)
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
        set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
        set_property(TEST ${name} PROPERTY LABELS ${labels})
        set(${out} TRUE PARENT_SCOPE)
    endif()
endfunction()

# vormikan_add_test(NAME LABELS LABEL... [NEEDS TOOL...] [PROPERTIES NAME VALUE...]
#                   COMMAND ...): a test with those properties; where one of
# the tools it needs is missing, a skipped one in its place.
function(vormikan_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;NEEDS;PROPERTIES;COMMAND")
    vormikan_skipped_where_missing(skipped ${name} "${arg_LABELS}" ${arg_NEEDS})
    if(skipped)
        return()
    endif()
    vormikan_needed_files(needed ${arg_NEEDS})
    if(needed STREQUAL "")
        add_test(NAME ${name} COMMAND ${arg_COMMAND})
        vormikan_set_test_properties(${name} LABELS "${arg_LABELS}" ${arg_PROPERTIES})
    else()
        add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/when_present.sh ${arg_COMMAND})
        vormikan_set_test_properties(${name} LABELS "${arg_LABELS}" ${arg_PROPERTIES}
            ENVIRONMENT_MODIFICATION "VORMIKAN_NEEDED=set:${needed}"
            SKIP_RETURN_CODE ${VORMIKAN_SKIP_STATUS})
    endif()
endfunction()

# What every GoogleTest program links, and is therefore needed for it.
set(VORMIKAN_GTEST_NEEDS gtest boost zlib)

# vormikan_test_program(NAME SOURCES ... [LIBRARIES ...] [DEFINITIONS ...]):
# builds the GoogleTest program NAME, where GoogleTest, Boost and zlib are
# there. The tests use std::filesystem, so they are C++17, whatever
# standard the tool's own code was built in.
function(vormikan_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS")
    vormikan_missing(reason ${VORMIKAN_GTEST_NEEDS})
    if(reason)
        return()
    endif()
    add_executable(${name} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/needed_files.cpp)
    set_target_properties(${name} PROPERTIES
        CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    if(VORMIKAN_GCC_LIKE)
        target_compile_options(${name} PRIVATE -Wall -Wextra -pedantic)
    endif()
    target_link_libraries(${name} PRIVATE GTest::gtest_main ZLIB::ZLIB Boost::headers
        ${arg_LIBRARIES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
        ${VORMIKAN_TOOLS_HEADER_DIR})
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
endfunction()

# vormikan_gtest(PROGRAM [PREFIX PREFIX] [FILTER PATTERN [PREFIXED]]
#                LABELS LABEL... [NEEDS TOOL...] [PROPERTIES NAME VALUE...]):
# the tests of the GoogleTest program PROGRAM, each a test of CTest named
# PREFIX.NAME (PREFIX is PROGRAM unless given); with FILTER, only the tests
# whose own names match PATTERN, under their own names, or with PREFIXED
# under PREFIX.NAME. Where a tool they need is missing, a single skipped
# test PREFIX stands in their place. One program may be discovered so
# several times.
#
# gtest_discover_tests would split a list-valued property into several
# arguments, so the properties are set by a script of their own that CTest
# runs after the discovered tests are added.
function(vormikan_gtest program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PREFIXED" "PREFIX;FILTER" "LABELS;NEEDS;PROPERTIES")
    set(prefix ${program})
    if(arg_PREFIX)
        set(prefix ${arg_PREFIX})
    endif()
    vormikan_skipped_where_missing(skipped ${prefix} "${arg_LABELS}"
        ${VORMIKAN_GTEST_NEEDS} ${arg_NEEDS})
    if(skipped)
        return()
    endif()
    string(MAKE_C_IDENTIFIER "${prefix}" list)
    set(naming)
    if(arg_FILTER)
        list(APPEND naming TEST_FILTER "${arg_FILTER}")
    endif()
    if(NOT arg_FILTER OR arg_PREFIXED)
        list(APPEND naming TEST_PREFIX ${prefix}.)
    endif()
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 30 ${naming} TEST_LIST ${list}_TESTS)

    # The properties by name, each value a list; CTest's scripts know
    # set_tests_properties, which sets a property whole, and no
    # set_property.
    set(names LABELS ENVIRONMENT_MODIFICATION)
    set(value_LABELS "${arg_LABELS}")
    vormikan_test_environment(value_ENVIRONMENT_MODIFICATION ${prefix})
    vormikan_needed_files(needed ${VORMIKAN_GTEST_NEEDS} ${arg_NEEDS})
    if(NOT needed STREQUAL "")
        list(APPEND value_ENVIRONMENT_MODIFICATION "VORMIKAN_NEEDED=set:${needed}")
        list(APPEND names SKIP_RETURN_CODE)
        set(value_SKIP_RETURN_CODE ${VORMIKAN_SKIP_STATUS})
    endif()
    # Each item of the parsed list is one argument as given, a list value
    # whole.
    set(property "")
    foreach(item IN LISTS arg_PROPERTIES)
        if(property STREQUAL "")
            set(property "${item}")
        else()
            list(APPEND names ${property})
            list(APPEND value_${property} "${item}")
            set(property "")
        endif()
    endforeach()
    if(NOT property STREQUAL "")
        message(FATAL_ERROR "${prefix}: the property ${property} has no value")
    endif()
    list(REMOVE_DUPLICATES names)
    set(code "# Written by vormikan_gtest: the properties of ${prefix}'s tests.\n")
    string(APPEND code "if(${list}_TESTS)\n    set_tests_properties(\${${list}_TESTS} PROPERTIES")
    foreach(name IN LISTS names)
        string(APPEND code "\n        ${name} [==[${value_${name}}]==]")
    endforeach()
    string(APPEND code ")\nendif()\n")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${list}_properties.cmake)
    file(WRITE ${script} "${code}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# vormikan_test(NAME LABELS LABEL... [NEEDS TOOL...] [PROPERTIES NAME VALUE...]
#               SOURCES ... [LIBRARIES ...] [DEFINITIONS ...]): a GoogleTest
# program and its tests, under its own name.
function(vormikan_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;NEEDS;PROPERTIES;SOURCES;LIBRARIES;DEFINITIONS")
    vormikan_test_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES}
        DEFINITIONS ${arg_DEFINITIONS})
    vormikan_gtest(${name} LABELS ${arg_LABELS} NEEDS ${arg_NEEDS} PROPERTIES ${arg_PROPERTIES})
endfunction()

# vormikan_preset_build(NAME PLATFORM FOLDER [PACKAGE] [PROPERTIES NAME VALUE...]):
# the fixture NAME, a test that builds the project for PLATFORM with its
# preset in FOLDER, as users build it for that system, with warnings as
# errors as in every build of the suite, and with PACKAGE makes its package
# there too (cmake/build_preset.cmake).
function(vormikan_preset_build name platform folder)
    cmake_parse_arguments(PARSE_ARGV 3 arg "PACKAGE" "" "PROPERTIES")
    set(package)
    set(kind platform)
    if(arg_PACKAGE)
        set(package -D PACKAGE_TARGET=${VORMIKAN_PLATFORM_${platform}_TARGET})
        set(kind platform package)
    endif()
    vormikan_found_path(watcom WATCOM_DIR)
    vormikan_add_test(${name} LABELS ${kind} ${platform}
        NEEDS ${VORMIKAN_PLATFORM_${platform}_NEEDS}
        PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 600 COST 50 ${arg_PROPERTIES}
        COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
                -D PRESET=${VORMIKAN_PLATFORM_${platform}_PRESET} -D BINARY=${folder}
                -D WARNINGS_AS_ERRORS=ON ${package} -D WATCOM=${watcom}
                -P ${PROJECT_SOURCE_DIR}/cmake/build_preset.cmake)
endfunction()

# vormikan_write_tools_file(): the paths of every tool looked up, for the
# tests: as NAME_PROGRAM='path' lines of a shell script (VORMIKAN_TOOLS_FILE,
# which each test is given as $VORMIKAN_TOOLS) and as VORMIKAN_NAME_PROGRAM
# macros of vormikan_tools.h. Empty where the tool is missing. Each is
# rewritten only where it changes.
function(vormikan_write_tools_file)
    # Every tool that is programs alone is looked up, which is quick, so
    # that each has its line; the others have theirs where something needed
    # them, and are empty otherwise.
    foreach(tool IN LISTS VORMIKAN_TOOLS)
        if(VORMIKAN_TOOL_${tool}_PROGRAMS)
            vormikan_look_up(${tool})
        endif()
    endforeach()
    get_property(programs GLOBAL PROPERTY VORMIKAN_TEST_PROGRAMS)
    list(APPEND programs WATCOM_DIR JWASM_PROGRAM FREEDOS_KERNEL_FILE FREEDOS_BOOT_SECTOR)
    list(REMOVE_DUPLICATES programs)
    list(SORT programs)
    set(shell "# The tools the build found, for the tests (cmake/testing.cmake).\n")
    set(header "// The tools the build found, for the tests (cmake/testing.cmake).\n#ifndef VORMIKAN_TOOLS_H\n#define VORMIKAN_TOOLS_H\n")
    foreach(program IN LISTS programs)
        vormikan_found_path(path ${program})
        set(name ${program})
        if(NOT name MATCHES "_(PROGRAM|DIR|FILE|SECTOR)$")
            set(name ${name}_PROGRAM)
        endif()
        string(REPLACE "'" "'\\''" quoted "${path}")
        string(APPEND shell "${name}='${quoted}'\n")
        string(REPLACE "\\" "\\\\" escaped "${path}")
        string(REPLACE "\"" "\\\"" escaped "${escaped}")
        string(APPEND header "#define VORMIKAN_${name} \"${escaped}\"\n")
    endforeach()
    string(APPEND header "#endif\n")
    foreach(pair "${VORMIKAN_TOOLS_FILE}|shell" "${VORMIKAN_TOOLS_HEADER_DIR}/vormikan_tools.h|header")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 file)
        list(GET pair 1 text)
        file(WRITE ${file}.new "${${text}}")
        file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
        file(REMOVE ${file}.new)
    endforeach()
endfunction()
