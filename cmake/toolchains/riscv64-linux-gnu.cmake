# 64-bit RISC-V Linux, with Debian's cross compiler (package
# g++-riscv64-linux-gnu). The "riscv64" preset uses it:
#
#   cmake --preset riscv64 && cmake --build build/riscv64     # build/riscv64/vormikan
#
# The build machine does not run what it builds; the tests run it under
# qemu-user, as cmake/platforms.cmake's row says.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)

set(CMAKE_C_COMPILER riscv64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER riscv64-linux-gnu-g++)

# Libraries and headers only from the cross compiler's own tree; programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/riscv64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs no shared library, so that it runs on any 64-bit
# RISC-V Linux, whatever C library it has (the C runtime and C++ support
# linked in), stripped by the linker, so that the packed program is byte for
# byte the one the tests ran.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
