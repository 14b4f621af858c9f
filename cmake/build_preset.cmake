# Configures, builds and, with PACKAGE_TARGET, packages the project for one
# of the systems of CMakePresets.json, in a build folder of the caller's
# choice:
#
#   cmake -D SOURCE=folder -D PRESET=dos -D BINARY=folder
#         [-D PACKAGE_TARGET=package] [-D WARNINGS_AS_ERRORS=ON]
#         [-D WATCOM=folder] [-D LOG=file] -P build_preset.cmake
#
# The build folder is emptied first, where it is one (it holds a
# CMakeCache.txt), so that nothing of an earlier build stays in it: a
# custom command whose output is there already would not run again for a
# new command line alone.
#
# The preset's toolchain file and settings are all that count: each step
# runs in an environment of its own, which holds only what the tools need
# to run (PATH, HOME, TMPDIR where set, WATCOM where given, a fixed
# locale), so that no variable of the caller's reaches a compiler, a
# packager or a zip (CXXFLAGS, CMAKE_GENERATOR, ZIPOPT, EMCC_CFLAGS and
# Emscripten's other EMCC_* and EM_<KEY>, wcl's INCLUDE, GZIP, TAR_OPTIONS,
# SOURCE_DATE_EPOCH, TZ and LANG among them): no list of those to clear
# could be complete. PACKAGE_TARGET is the target that makes the
# platform's package (cmake/platforms.cmake). WARNINGS_AS_ERRORS makes every
# warning an error, as the developers' presets do. WATCOM is Open Watcom's
# folder, by default the environment's. With LOG, everything the steps print goes to that
# file, and the last lines of it to the error stream where a step fails.

cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE PRESET BINARY)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "build_preset.cmake: ${variable} is not set")
    endif()
endforeach()

# The environment of every step, by name and value.
set(environment env -i "PATH=$ENV{PATH}" LC_ALL=C.UTF-8)
foreach(name HOME TMPDIR)
    if(NOT "$ENV{${name}}" STREQUAL "")
        list(APPEND environment "${name}=$ENV{${name}}")
    endif()
endforeach()
if(NOT DEFINED WATCOM)
    set(WATCOM "$ENV{WATCOM}")
endif()
if(WATCOM)
    list(APPEND environment "WATCOM=${WATCOM}")
endif()

if(EXISTS "${BINARY}/CMakeCache.txt")
    file(REMOVE_RECURSE "${BINARY}")
endif()

set(options)
if(WARNINGS_AS_ERRORS)
    list(APPEND options -D CMAKE_COMPILE_WARNING_AS_ERROR=ON)
endif()
set(output)
if(LOG)
    file(WRITE "${LOG}" "")
    set(output OUTPUT_FILE "${LOG}.out" ERROR_FILE "${LOG}.err")
endif()

# step(COMMAND...): runs one step; where it fails, stops with what it
# printed.
function(step)
    execute_process(COMMAND ${environment} ${ARGN} ${output} WORKING_DIRECTORY "${SOURCE}"
        RESULT_VARIABLE status)
    if(LOG)
        foreach(stream out err)
            file(READ "${LOG}.${stream}" text)
            file(APPEND "${LOG}" "${text}")
            file(REMOVE "${LOG}.${stream}")
        endforeach()
    endif()
    if(NOT status STREQUAL "0")
        set(tail "")
        if(LOG)
            # The last 30 lines as they are: file(STRINGS) would split a
            # line with a path of letters beyond ASCII, and a list would
            # take a "[" in one for its own.
            file(READ "${LOG}" text)
            string(STRIP "${text}" text)
            set(head "${text}")
            set(start 0)
            foreach(line RANGE 1 30)
                string(FIND "${head}" "\n" at REVERSE)
                if(at LESS 0)
                    set(start 0)
                    break()
                endif()
                string(SUBSTRING "${head}" 0 ${at} head)
                math(EXPR start "${at} + 1")
            endforeach()
            string(SUBSTRING "${text}" ${start} -1 tail)
            set(tail "\n${tail}\n(all of it in ${LOG})")
        endif()
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "build_preset.cmake: the ${PRESET} preset: ${command} failed: ${status}${tail}")
    endif()
endfunction()

step("${CMAKE_COMMAND}" --preset "${PRESET}" --fresh -S "${SOURCE}" -B "${BINARY}" ${options})
step("${CMAKE_COMMAND}" --build "${BINARY}")
if(PACKAGE_TARGET)
    step("${CMAKE_COMMAND}" --build "${BINARY}" --target "${PACKAGE_TARGET}")
endif()
