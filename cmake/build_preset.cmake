# Configures, builds and, with PACKAGE, packages the project for one of the
# systems of CMakePresets.json, in a build folder of the caller's choice:
#
#   cmake -D SOURCE=folder -D PRESET=dos -D BINARY=folder [-D PACKAGE=ON]
#         -P build_preset.cmake
#
# The preset's toolchain file and settings are all that count: the
# compiler, flags and generator of whatever build runs this are cleared
# from the environment first. PACKAGE runs cpack in the build folder (for
# the Linux "release" preset, its deb target).

foreach(variable SOURCE PRESET BINARY)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "build_preset.cmake: ${variable} is not set")
    endif()
endforeach()

foreach(name CXX CC CXXFLAGS CFLAGS LDFLAGS CPPFLAGS CMAKE_GENERATOR CMAKE_TOOLCHAIN_FILE
             CMAKE_BUILD_TYPE CMAKE_BUILD_PARALLEL_LEVEL MAKEFLAGS DESTDIR)
    unset(ENV{${name}})
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --preset "${PRESET}" --fresh -S "${SOURCE}" -B "${BINARY}"
    WORKING_DIRECTORY "${SOURCE}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" COMMAND_ERROR_IS_FATAL ANY)
if(PACKAGE)
    if(PRESET STREQUAL "release")
        execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" --target deb
            COMMAND_ERROR_IS_FATAL ANY)
    else()
        execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" WORKING_DIRECTORY "${BINARY}"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
