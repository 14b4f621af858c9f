# cmake -P cmake/debian_packages.cmake: prints, one a line on standard
# output, the Debian packages that the build and the test suite use beyond
# CMake itself (scripts/check installs CMake first, then runs this): the
# compilers of the test configurations (CMakePresets.json), and the
# packages of every tool of cmake/tools.cmake, which hold those that each
# platform of cmake/platforms.cmake needs. Open Watcom, JWasm and the
# FreeDOS kernel come from no package: CMake finds them installed, or
# through a toolchains folder.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/tools.cmake)

# The Debian package of each compiler that a configure preset names.
set(package_of_g++ g++)
set(package_of_clang++ clang)
set(packages make)
execute_process(COMMAND "${CMAKE_COMMAND}" -D "PRESETS=${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json"
        -P "${CMAKE_CURRENT_LIST_DIR}/../scripts/preset_compilers.cmake"
    OUTPUT_VARIABLE compilers COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" compilers "${compilers}")
foreach(line IN LISTS compilers)
    if(line MATCHES "^[^ ]+ (.+)$")
        set(compiler "${CMAKE_MATCH_1}")
        if(NOT DEFINED package_of_${compiler})
            message(FATAL_ERROR "cmake/debian_packages.cmake: no Debian package known for the compiler ${compiler}")
        endif()
        list(APPEND packages ${package_of_${compiler}})
    endif()
endforeach()

foreach(platform IN LISTS VORMIKAN_PLATFORMS)
    foreach(tool IN LISTS VORMIKAN_PLATFORM_${platform}_NEEDS)
        list(APPEND packages ${VORMIKAN_TOOL_${tool}_DEBIAN})
    endforeach()
endforeach()
foreach(tool IN LISTS VORMIKAN_TOOLS)
    list(APPEND packages ${VORMIKAN_TOOL_${tool}_DEBIAN})
endforeach()
list(REMOVE_DUPLICATES packages)

# message() would write to standard error, and message(STATUS) adds "-- ".
list(JOIN packages "\n" lines)
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${lines}")
