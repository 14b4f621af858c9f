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
# ("a;b") stays whole. What a test NEEDS are rows of cmake/tools.cmake, a
# word each; every test is there whatever the machine has, and one whose
# need is missing when it runs is skipped, saying where to get it
# (vormikan_test_properties).

set(VORMIKAN_TEST_KINDS unit output assembler build platform package reproducible benchmark)

# The environment every test runs in, whatever the caller's, as
# ENVIRONMENT_MODIFICATION entries: tools' words in one locale, dates in UTC,
# nothing of the caller's language. A test whose point is to vary these
# varies them itself. Each test also gets a temporary folder of its own
# (vormikan_test_environment), whose name holds a space and a "[1]", so
# that a path left unquoted fails here and not on a user's machine.
set(VORMIKAN_TEST_ENVIRONMENT
    "LC_ALL=set:C.UTF-8" "LANG=unset:" "LANGUAGE=unset:" "TZ=set:UTC")
set(VORMIKAN_TEST_TEMPORARY_ROOT "${PROJECT_BINARY_DIR}/tests/tmp [1]")

# vormikan_test_environment(OUT NAME): the ENVIRONMENT_MODIFICATION entries
# of the test NAME. Its temporary folder is made when it runs
# (tests/needs.sh), since a clean of the build folder may take it after
# configure.
function(vormikan_test_environment out name)
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(folder "${VORMIKAN_TEST_TEMPORARY_ROOT}/${folder}")
    set(${out} ${VORMIKAN_TEST_ENVIRONMENT} "TMPDIR=set:${folder}" PARENT_SCOPE)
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

# What a test needs, checked when it runs: VORMIKAN_NEEDS in its
# environment holds a line for each need, its row's check (one line of sh)
# and, after a tab, the line that says where to get it. A command runs
# through tests/needs.sh, which ends it with status 77 (a skip, for CTest)
# where a check fails; a GoogleTest program runs that script itself first
# (tests/needs.cpp). Every test runs so, whether it needs anything or not,
# since that script makes its TMPDIR too. A test's needs are its own and its fixtures', since
# CTest runs a test whose fixture's setup was skipped. Programs are found
# as users find them, on PATH; a tool that configure found elsewhere, as
# the tool's environment (WATCOM, jwasm's folder on PATH,
# FREEDOS_KERNEL_DIR).
set(VORMIKAN_SKIP_STATUS 77)
set(VORMIKAN_NEEDS_SCRIPT ${PROJECT_SOURCE_DIR}/tests/needs.sh)

# vormikan_need_line(OUT NEED): the line of VORMIKAN_NEEDS of NEED, a row's
# TOOL: that it is there when the test runs. A tool that cannot work in
# this build's folders, or a library configure did not find, is missing
# whatever happens later. Two needs are of what configure found, for a
# test of what the build made with it: configured:TOOL, that configure
# found TOOL too (the build used it); unconfigured:TOOL, that TOOL is still
# missing where configure did not find it (what the test expects was
# computed without it). Either says to configure again where it is not so.
function(vormikan_need_line out need)
    set(when "")
    set(tool ${need})
    if(need MATCHES "^(configured|unconfigured):(.+)$")
        set(when ${CMAKE_MATCH_1})
        set(tool ${CMAKE_MATCH_2})
    endif()
    vormikan_look_up(${tool})
    vormikan_path_problem(problem ${tool} "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    set(why "${VORMIKAN_TOOL_${tool}_GET}")
    if(problem)
        set(check false)
        set(why "${problem}")
    elseif(VORMIKAN_TOOL_${tool}_CHECK)
        set(check "${VORMIKAN_TOOL_${tool}_CHECK}")
    elseif(VORMIKAN_TOOL_${tool}_PROGRAMS)
        set(checks)
        foreach(program IN LISTS VORMIKAN_TOOL_${tool}_PROGRAMS)
            string(REGEX REPLACE "^[^:]*:" "" names "${program}")
            string(REPLACE "," " || command -v " alternatives "command -v ${names}")
            if(names MATCHES ",")
                set(alternatives "(${alternatives})")
            endif()
            list(APPEND checks "${alternatives}")
        endforeach()
        list(JOIN checks " && " check)
    elseif(VORMIKAN_MISSING_${tool})
        set(check false)
    else()
        set(check true)
    endif()
    if(when STREQUAL "configured" AND VORMIKAN_MISSING_${tool})
        set(check false)
        set(why "${VORMIKAN_MISSING_${tool}}, configure again once it is installed")
    elseif(when STREQUAL "unconfigured")
        if(NOT VORMIKAN_MISSING_${tool} OR check STREQUAL "false")
            set(check true)
        else()
            set(check "! (${check})")
        endif()
        set(why "${tool} was installed after configure, which expected what the build makes without it: configure again")
    endif()
    if("${check}${why}" MATCHES ";")
        message(FATAL_ERROR "cmake/tools.cmake: the row ${tool} has a \";\" in its check or its line, which a list of CTest's would split")
    endif()
    set(${out} "${check}\t${why}\n" PARENT_SCOPE)
endfunction()

# vormikan_test_properties(NAME LABELS NEEDS [NAME VALUE...]): every property
# of the test NAME (or of a GoogleTest program's tests, NAME their prefix),
# set here alone: in the caller's scope, properties names them and
# property_<NAME> is each one's value, a list: the LABELS, the NAME VALUE
# pairs given, and what NEEDS and its fixtures' needs give (VORMIKAN_NEEDS,
# the tools' environment, SKIP_RETURN_CODE). A FIXTURES_SETUP test's needs
# are kept for the tests that require its fixture.
function(vormikan_test_properties name labels needs)
    set(properties LABELS)
    set(property_LABELS "${labels}")
    # One argument at a time: ARGN would split a list value.
    set(property "")
    math(EXPR last "${ARGC} - 1")
    if(last GREATER_EQUAL 3)
        foreach(i RANGE 3 ${last})
            if(property STREQUAL "")
                set(property "${ARGV${i}}")
            else()
                list(APPEND properties ${property})
                list(APPEND property_${property} "${ARGV${i}}")
                set(property "")
            endif()
        endforeach()
    endif()
    if(NOT property STREQUAL "")
        message(FATAL_ERROR "test ${name}: the property ${property} has no value")
    endif()
    foreach(fixture IN LISTS property_FIXTURES_REQUIRED)
        get_property(fixture_needs GLOBAL PROPERTY VORMIKAN_FIXTURE_NEEDS_${fixture})
        list(APPEND needs ${fixture_needs})
    endforeach()
    list(REMOVE_DUPLICATES needs)
    foreach(fixture IN LISTS property_FIXTURES_SETUP)
        set_property(GLOBAL PROPERTY VORMIKAN_FIXTURE_NEEDS_${fixture} "${needs}")
    endforeach()
    # The test's own entries after the harness's, so that they win.
    vormikan_test_environment(environment ${name})
    list(PREPEND property_ENVIRONMENT_MODIFICATION ${environment})
    list(APPEND properties ENVIRONMENT_MODIFICATION)
    foreach(folder IN LISTS VORMIKAN_PROGRAM_FOLDERS)
        list(APPEND property_ENVIRONMENT_MODIFICATION "PATH=path_list_append:${folder}")
    endforeach()
    set(lines "")
    foreach(tool IN LISTS needs)
        vormikan_need_line(line ${tool})
        string(APPEND lines "${line}")
        # A tool the test must not find is not handed to it either.
        if(tool MATCHES "^unconfigured:")
            continue()
        endif()
        string(REGEX REPLACE "^configured:" "" tool "${tool}")
        get_property(environment GLOBAL PROPERTY VORMIKAN_ENVIRONMENT_${tool})
        list(APPEND property_ENVIRONMENT_MODIFICATION ${environment})
    endforeach()
    if(needs)
        list(APPEND property_ENVIRONMENT_MODIFICATION "VORMIKAN_NEEDS=set:${lines}")
        list(APPEND properties SKIP_RETURN_CODE)
        set(property_SKIP_RETURN_CODE ${VORMIKAN_SKIP_STATUS})
    endif()
    list(REMOVE_DUPLICATES properties)
    set(properties "${properties}" PARENT_SCOPE)
    foreach(property IN LISTS properties)
        set(property_${property} "${property_${property}}" PARENT_SCOPE)
    endforeach()
endfunction()

# vormikan_add_test(NAME LABELS LABEL... [NEEDS TOOL...] [PROPERTIES NAME VALUE...]
#                   COMMAND ...): a test with those properties, run through
# tests/needs.sh.
function(vormikan_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;NEEDS;PROPERTIES;COMMAND")
    vormikan_test_properties(${name} "${arg_LABELS}" "${arg_NEEDS}" ${arg_PROPERTIES})
    add_test(NAME ${name} COMMAND ${VORMIKAN_NEEDS_SCRIPT} ${arg_COMMAND})
    foreach(property IN LISTS properties)
        set_property(TEST ${name} PROPERTY ${property} "${property_${property}}")
    endforeach()
endfunction()

# What every GoogleTest program links, and so what building them needs.
set(VORMIKAN_GTEST_NEEDS gtest boost zlib)
vormikan_missing(VORMIKAN_NO_GTEST ${VORMIKAN_GTEST_NEEDS})
vormikan_require("the GoogleTest programs" ${VORMIKAN_GTEST_NEEDS})

# vormikan_test_program(NAME SOURCES ... [LIBRARIES ...] [DEFINITIONS ...]):
# builds the GoogleTest program NAME, where GoogleTest, Boost and zlib are
# there. The tests use std::filesystem, so they are C++17, whatever
# standard the tool's own code was built in.
function(vormikan_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS")
    if(VORMIKAN_NO_GTEST)
        return()
    endif()
    add_executable(${name} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/needs.cpp)
    set_target_properties(${name} PROPERTIES
        CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    if(VORMIKAN_GCC_LIKE)
        target_compile_options(${name} PRIVATE -Wall -Wextra -pedantic)
    endif()
    target_link_libraries(${name} PRIVATE GTest::gtest_main ZLIB::ZLIB Boost::headers
        ${arg_LIBRARIES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS}
        VORMIKAN_NEEDS_SCRIPT="${VORMIKAN_NEEDS_SCRIPT}")
endfunction()

# vormikan_gtest(PROGRAM [PREFIX PREFIX] [FILTER PATTERN [PREFIXED]]
#                LABELS LABEL... [NEEDS TOOL...] [PROPERTIES NAME VALUE...]):
# the tests of the GoogleTest program PROGRAM, each a test of CTest named
# PREFIX.NAME (PREFIX is PROGRAM unless given); with FILTER, only the tests
# whose own names match PATTERN, under their own names, or with PREFIXED
# under PREFIX.NAME. One program may be discovered so several times.
#
# gtest_discover_tests would split a list-valued property into several
# arguments, so the properties are set by a script of their own that CTest
# runs after the discovered tests are added; CTest's scripts know
# set_tests_properties, which sets a property whole, and no set_property.
function(vormikan_gtest program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PREFIXED" "PREFIX;FILTER" "LABELS;NEEDS;PROPERTIES")
    if(VORMIKAN_NO_GTEST)
        return()
    endif()
    set(prefix ${program})
    if(arg_PREFIX)
        set(prefix ${arg_PREFIX})
    endif()
    string(MAKE_C_IDENTIFIER "${prefix}" list)
    set(naming)
    if(arg_FILTER)
        list(APPEND naming TEST_FILTER "${arg_FILTER}")
    endif()
    if(NOT arg_FILTER OR arg_PREFIXED)
        list(APPEND naming TEST_PREFIX ${prefix}.)
    endif()
    # NO_PRETTY_VALUES: a test of a table keeps its row's name (.../nasm),
    # not its parameter's value.
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES ${naming}
        TEST_LIST ${list}_TESTS)
    vormikan_test_properties(${prefix} "${arg_LABELS}" "${arg_NEEDS}" ${arg_PROPERTIES})
    set(code "# Written by vormikan_gtest: the properties of ${prefix}'s tests.\n")
    string(APPEND code "if(${list}_TESTS)\n    set_tests_properties(\${${list}_TESTS} PROPERTIES")
    foreach(property IN LISTS properties)
        string(APPEND code "\n        ${property} [==[${property_${property}}]==]")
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
    vormikan_add_test(${name} LABELS ${kind} ${platform}
        NEEDS ${VORMIKAN_PLATFORM_${platform}_NEEDS}
        PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 600 COST 50 ${arg_PROPERTIES}
        COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
                -D PRESET=${VORMIKAN_PLATFORM_${platform}_PRESET} -D BINARY=${folder}
                -D WARNINGS_AS_ERRORS=ON ${package}
                -P ${PROJECT_SOURCE_DIR}/cmake/build_preset.cmake)
endfunction()
