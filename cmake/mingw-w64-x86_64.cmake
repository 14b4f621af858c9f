# Builds vormikan for 64-bit Windows with Debian's MinGW-w64 cross compiler
# (package g++-mingw-w64-x86-64):
#
#   cmake -S . -B build-win -D CMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -D CMAKE_BUILD_TYPE=Release
#   cmake --build build-win          # build-win/vormikan.exe
#
# Programs built for Windows run here under Wine (package wine64), with a
# Wine prefix of the build folder's own and no messages from Wine itself.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers only from the cross compiler's own tree; programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VORMIKAN_WINE64 NAMES wine64 wine HINTS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VORMIKAN_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
        ${VORMIKAN_WINE64})
endif()
