# cmake -P cmake/debian_packages.cmake: prints, one a line on standard
# output, the Debian packages that the build and the test suite use beyond
# CMake itself, each with the commands it gives (scripts/check installs CMake first, then runs this): the
# compilers of the test configurations (CMakePresets.json), and the
# packages of every tool of cmake/tools.cmake, which hold those that each
# platform of cmake/platforms.cmake needs. Open Watcom, JWasm and the
# FreeDOS kernel come from no package: CMake finds them installed, or
# through a toolchains folder.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/tools.cmake)

# Each line is a package, and the commands it gives where the tools table
# names them; scripts/check installs a package with commands only where
# one of them is missing, and one without where dpkg does not have it, so
# that a tool installed otherwise (npm with a Node.js from NodeSource,
# another Java) is not asked for again. A line that ends in the word
# --no-install-recommends is a package to install without what it
# recommends (WITHOUT_RECOMMENDS).
set(packages)
# package(NAME COMMAND...): NAME, with the commands it gives, once.
macro(package name)
    if(NOT "${name}" IN_LIST packages)
        list(APPEND packages "${name}")
        set(package_commands ${ARGN})
        list(JOIN package_commands " " commands_of_${name})
    endif()
endmacro()

# The Debian package of each compiler that a configure preset names.
set(package_of_g++ g++)
set(package_of_clang++ clang)
package(make)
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
        package(${package_of_${compiler}})
    endif()
endforeach()

# tool(TOOL): TOOL's packages, with the commands its row names as what
# they give (COMMANDS), where it names them.
macro(tool name)
    foreach(debian IN LISTS VORMIKAN_TOOL_${name}_DEBIAN)
        package(${debian} ${VORMIKAN_TOOL_${name}_COMMANDS})
        if(VORMIKAN_TOOL_${name}_WITHOUT_RECOMMENDS)
            set(bare_${debian} TRUE)
        endif()
    endforeach()
endmacro()
foreach(platform IN LISTS VORMIKAN_PLATFORMS)
    foreach(name IN LISTS VORMIKAN_PLATFORM_${platform}_NEEDS)
        tool(${name})
    endforeach()
endforeach()
foreach(name IN LISTS VORMIKAN_TOOLS)
    tool(${name})
endforeach()

# "PACKAGE COMMAND...", a line each; message() would write to standard
# error, and message(STATUS) adds "-- ".
set(text "")
foreach(name IN LISTS packages)
    string(STRIP "${name} ${commands_of_${name}}" line)
    if(bare_${name})
        string(APPEND line " --no-install-recommends")
    endif()
    string(APPEND text "${line}\n")
endforeach()
string(REGEX REPLACE "\n$" "" text "${text}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}")
