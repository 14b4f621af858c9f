# 16-bit DOS, with Open Watcom v2 (github.com/open-watcom/open-watcom-v2).
# Set WATCOM to the folder it is installed in; the "dos" preset uses this
# file:
#
#   cmake --preset dos && cmake --build build/dos           # vormikan.exe
#
# The linker needs WATCOM at build time too.

set(CMAKE_SYSTEM_NAME DOS)
set(CMAKE_SYSTEM_PROCESSOR I86)

if("$ENV{WATCOM}" STREQUAL "")
    message(FATAL_ERROR "Set WATCOM to the folder Open Watcom v2 is installed in")
endif()
if(CMAKE_HOST_WIN32)
    set(watcom_bin "$ENV{WATCOM}/binnt")
    set(suffix .exe)
    set(separator ";")
else()
    set(watcom_bin "$ENV{WATCOM}/binl64")
    set(suffix "")
    set(separator ":")
endif()
set(CMAKE_CXX_COMPILER "${watcom_bin}/wcl${suffix}")
set(CMAKE_MAKE_PROGRAM "${watcom_bin}/wmake${suffix}" CACHE FILEPATH "Open Watcom's make")
# wcl finds the compiler it drives on PATH alone, and the linker its
# settings (wlink.lnk): so PATH has them while CMake looks at the compiler,
# and for every compile and link.
cmake_path(CONVERT "${watcom_bin}" TO_NATIVE_PATH_LIST native_bin)
set(ENV{PATH} "${native_bin}${separator}$ENV{PATH}")

# CMake knows no warnings-as-errors flag of Open Watcom's:
# COMPILE_WARNING_AS_ERROR (the developers' presets) gives it this one.
set(CMAKE_CXX_COMPILE_OPTIONS_WARNING_AS_ERROR -we)
# 8086 code in the small memory model: 16-bit int, 32-bit long, near
# pointers.
set(CMAKE_CXX_FLAGS_INIT "-0 -ms")
# The two tables alone take 1.5 KB of the stack, and the DOS default is
# about 2 KB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "option stack=8192")
# CMake's optimized build types pass -s, which takes out the stack check;
# the override below keeps it, so that an overflow stops the program.
set(CMAKE_USER_MAKE_RULES_OVERRIDE_CXX ${CMAKE_CURRENT_LIST_DIR}/open-watcom-flags.cmake)
set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env --modify "PATH=path_list_prepend:${native_bin}")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
