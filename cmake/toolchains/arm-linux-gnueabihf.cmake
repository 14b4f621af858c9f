# 32-bit ARM Linux with hardware floating point (armhf, as on a Raspberry
# Pi's 32-bit system), with Debian's cross compiler (package
# g++-arm-linux-gnueabihf). The "armhf" preset uses it:
#
#   cmake --preset armhf && cmake --build build/armhf     # build/armhf/vormikan
#
# The build machine does not run what it builds; the tests run it under
# qemu-user, as cmake/platforms.cmake's row says.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# Libraries and headers only from the cross compiler's own tree; programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs no shared library, so that it runs on any 32-bit
# ARM Linux, whatever C library it has (the C runtime and C++ support linked
# in), stripped by the linker, so that the packed program is byte for byte
# the one the tests ran.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
