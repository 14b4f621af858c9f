# What every Linux toolchain file of Debian's cross compilers shares, for
# the toolchain file that sets CMAKE_SYSTEM_PROCESSOR and
# VORMIKAN_CROSS_TRIPLE (the compiler's prefix, aarch64-linux-gnu say) and
# then includes this. The build machine does not run what it builds; the
# tests run it under qemu-user, as cmake/platforms.cmake's row says.

set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${VORMIKAN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VORMIKAN_CROSS_TRIPLE}-g++)

# Libraries and headers only from the cross compiler's own tree; programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VORMIKAN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs no shared library, so that it runs on any Linux of
# its processor, whatever C library it has (the C runtime and C++ support
# linked in), stripped by the linker, so that the packed program is byte for
# byte the one the tests ran.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
