# Helpers for tests/CMakeLists.txt: one call a test, each with its kind as a
# label, so that the list of tests reads as a table.
#
#   unit       the tool's functions, linked into a test program
#   output     the built tool, run here, and the scripts it comes with
#   assembler  real assemblers reading the listing
#   platform   the cross builds, run where they run (DOSBox, the FreeDOS
#              kernel in QEMU, Wine, a browser)
#   package    what installing and packaging give a user
#   benchmark  the benchmark still runs
#
# The platform, package and benchmark tests do not depend on the host
# compiler's configuration, so only one preset runs them (CMakePresets.json).

# vormikan_skipped_test(NAME LABEL REASON): in place of tests that need a
# missing tool, one that CTest reports as skipped, saying why.
function(vormikan_skipped_test name label reason)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
    set_tests_properties(${name} PROPERTIES
        SKIP_REGULAR_EXPRESSION "^skipped: " LABELS ${label})
endfunction()

# vormikan_add_test(NAME LABEL [NEEDS TOOL...] [PROPERTIES ...] COMMAND ...):
# a test with those properties; where one of the tools it needs is missing,
# a skipped one in its place.
function(vormikan_add_test name label)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "NEEDS;PROPERTIES;COMMAND")
    vormikan_missing(reason ${arg_NEEDS})
    if(reason)
        vormikan_skipped_test(${name} ${label} "${reason}")
        return()
    endif()
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    set_tests_properties(${name} PROPERTIES LABELS ${label} ${arg_PROPERTIES})
endfunction()

# vormikan_test(NAME LABEL [NEEDS TOOL...] [PROPERTIES ...] SOURCES ...
#               [LIBRARIES ...] [DEFINITIONS ...]): a GoogleTest program
# whose tests CTest runs one by one; where one of the tools it needs is
# missing, a single skipped test in their place. The tests use
# std::filesystem, so they are C++17, whatever standard the tool's own code
# was built in.
function(vormikan_test name label)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" ""
        "NEEDS;PROPERTIES;SOURCES;LIBRARIES;DEFINITIONS")
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES
        CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    if(VORMIKAN_GCC_LIKE)
        target_compile_options(${name} PRIVATE -Wall -Wextra -pedantic -Werror)
    endif()
    target_link_libraries(${name} PRIVATE GTest::gtest_main ZLIB::ZLIB Boost::headers
        ${arg_LIBRARIES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
    vormikan_missing(reason ${arg_NEEDS})
    if(reason)
        vormikan_skipped_test(${name} ${label} "${reason}")
    else()
        # Named after the program, so that two programs built from one
        # source (for DOSBox and for the FreeDOS kernel, say) keep apart.
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 TEST_PREFIX ${name}.
            PROPERTIES LABELS ${label} ${arg_PROPERTIES})
    endif()
endfunction()

# vormikan_preset_build(NAME PRESET FOLDER NEEDS TOOL... [PROPERTIES ...]):
# the fixture NAME, a test that builds the project with PRESET (a system of
# CMakePresets.json) in FOLDER, through build_preset.cmake, as users build
# it for that system.
function(vormikan_preset_build name preset folder)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "NEEDS;PROPERTIES")
    vormikan_add_test(${name} platform NEEDS ${arg_NEEDS}
        PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 600 ${arg_PROPERTIES}
        COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR} -D PRESET=${preset}
                -D BINARY=${folder} -P ${PROJECT_SOURCE_DIR}/cmake/build_preset.cmake)
endfunction()
