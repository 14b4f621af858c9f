# The harness itself, as CTest sees it: the properties of the tests that the
# helpers of cmake/testing.cmake add, list values whole, read back with
# "ctest --show-only=json-v1" in the build folder BUILD; that every test,
# a GoogleTest program's too, runs in one fixed environment with a
# temporary folder of its own; and for each of the PLATFORMS, that
# "ctest -L PLATFORM" picks the tests labelled PLATFORM and no other:
#
#   cmake -D CTEST=ctest -D BUILD=folder -D PLATFORMS=linux;dos;...
#         -P harness_properties_test.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CTEST}" --show-only=json-v1 WORKING_DIRECTORY "${BUILD}"
    OUTPUT_VARIABLE json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 failed: ${status}")
endif()

# property(OUT TEST NAME): the value of the property NAME of TEST, as a
# CMake list; fails where the test or the property is missing.
function(property out test name)
    string(JSON count LENGTH "${json}" tests)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON test_name GET "${json}" tests ${i} name)
        if(test_name STREQUAL test)
            string(JSON properties_count LENGTH "${json}" tests ${i} properties)
            math(EXPR last_property "${properties_count} - 1")
            foreach(j RANGE ${last_property})
                string(JSON property_name GET "${json}" tests ${i} properties ${j} name)
                if(property_name STREQUAL name)
                    string(JSON type TYPE "${json}" tests ${i} properties ${j} value)
                    set(value)
                    if(type STREQUAL "ARRAY")
                        string(JSON length LENGTH "${json}" tests ${i} properties ${j} value)
                        math(EXPR last_value "${length} - 1")
                        foreach(k RANGE ${last_value})
                            string(JSON item GET "${json}" tests ${i} properties ${j} value ${k})
                            list(APPEND value "${item}")
                        endforeach()
                    else()
                        string(JSON value GET "${json}" tests ${i} properties ${j} value)
                    endif()
                    set(${out} "${value}" PARENT_SCOPE)
                    return()
                endif()
            endforeach()
            message(FATAL_ERROR "the test ${test} has no property ${name}")
        endif()
    endforeach()
    message(FATAL_ERROR "CTest has no test ${test}")
endfunction()

# The cases: a test, a property, the value it must have.
set(failures 0)
foreach(case
        "harness_test.Harness.RunsAfterBothOfItsFixtures|FIXTURES_REQUIRED|harness_a;harness_b"
        "harness_test.Harness.RunsAfterBothOfItsFixtures|LABELS|build"
        "harness_fixtures_removed|FIXTURES_CLEANUP|harness_a;harness_b"
        "harness_fixture_a|FIXTURES_SETUP|harness_a"
        # A need skips with status 77, a GoogleTest program's and a command's.
        "jwasm_test.Assembler.ReadsTheListingAsTheStandardTables/jwasm|SKIP_RETURN_CODE|77"
        "build_tool_gone|SKIP_RETURN_CODE|77")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 test)
    list(GET fields 1 name)
    list(SUBLIST fields 2 -1 expected)
    property(actual "${test}" "${name}")
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${test}: ${name} is \"${actual}\", not \"${expected}\"")
    endif()
endforeach()

# The environment: the locale and time zone tools' words and dates are read
# in, none of the caller's language, and a temporary folder in the build
# folder, of the test's own, whose name holds a space and a "[".
set(folders)
foreach(test harness_fixture_a harness_fixture_b harness_test.Harness.RunsAfterBothOfItsFixtures)
    property(entries "${test}" ENVIRONMENT_MODIFICATION)
    foreach(expected "LC_ALL=set:C.UTF-8" "LANG=unset:" "LANGUAGE=unset:" "TZ=set:UTC")
        if(NOT expected IN_LIST entries)
            message(SEND_ERROR "${test}: its environment has no ${expected}: ${entries}")
        endif()
    endforeach()
    set(folder)
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^TMPDIR=set:(.*)$")
            set(folder "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    cmake_path(IS_PREFIX BUILD "${folder}" NORMALIZE within)
    if(NOT within OR NOT folder MATCHES " .*\\[")
        message(SEND_ERROR "${test}: its TMPDIR is not a folder of the build folder with a space and a \"[\" in its name: \"${folder}\"")
    elseif(folder IN_LIST folders)
        message(SEND_ERROR "${test}: its TMPDIR is another test's too: ${folder}")
    endif()
    list(APPEND folders "${folder}")
endforeach()

# Each test's TMPDIR is made as it starts, by tests/needs.sh: every command
# runs through it, and every GoogleTest program runs it first
# (tests/needs.cpp), so that a folder cleaned after configure is made again.
string(JSON count LENGTH "${json}" tests)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON test GET "${json}" tests ${i} name)
    string(JSON first GET "${json}" tests ${i} command 0)
    string(JSON arguments LENGTH "${json}" tests ${i} command)
    set(gtest NO)
    if(arguments GREATER 1)
        string(JSON second GET "${json}" tests ${i} command 1)
        if(second MATCHES "^--gtest_filter=")
            set(gtest YES)
        endif()
    endif()
    if(NOT first MATCHES "/tests/needs\\.sh$" AND NOT gtest)
        message(SEND_ERROR "${test}: its command does not start with tests/needs.sh, which makes its TMPDIR: ${first}")
    endif()
endforeach()

# picked(OUT REGEX): the names of the tests that "ctest -N -L REGEX" lists,
# sorted.
function(picked out regex)
    execute_process(COMMAND "${CTEST}" -N -L "${regex}" WORKING_DIRECTORY "${BUILD}"
        OUTPUT_VARIABLE listed RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ctest -N -L ${regex} failed: ${status}")
    endif()
    string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${listed}")
    list(TRANSFORM lines REPLACE "^Test +#[0-9]+: " "")
    list(SORT lines)
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Each platform's tests: the label, matched whole, against the label as
# users give it.
if(NOT PLATFORMS)
    message(SEND_ERROR "PLATFORMS names no platform")
endif()
foreach(platform IN LISTS PLATFORMS)
    picked(labelled "^${platform}$")
    picked(picked "${platform}")
    if(NOT labelled)
        message(SEND_ERROR "no test has the label ${platform}")
    elseif(NOT picked STREQUAL labelled)
        list(REMOVE_ITEM picked ${labelled})
        message(SEND_ERROR "ctest -L ${platform} also picks tests that are not labelled ${platform}: ${picked}")
    endif()
endforeach()
