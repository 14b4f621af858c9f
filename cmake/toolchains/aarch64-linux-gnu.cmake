# 64-bit ARM Linux, with Debian's cross compiler (package
# g++-aarch64-linux-gnu). The "arm64" preset uses it:
#
#   cmake --preset arm64 && cmake --build build/arm64     # build/arm64/vormikan
#
# The build machine does not run what it builds; the tests run it under
# qemu-user, as cmake/platforms.cmake's row says.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers only from the cross compiler's own tree; programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs no shared library, so that it runs on any 64-bit
# ARM Linux, whatever C library it has (the C runtime and C++ support linked
# in), stripped by the linker, so that the packed program is byte for byte
# the one the tests ran.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
