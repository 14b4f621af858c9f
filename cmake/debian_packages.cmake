# cmake -P cmake/debian_packages.cmake: prints, one a line on standard
# output, the Debian packages that the build and the test suite use beyond
# CMake itself (scripts/check installs CMake first, then runs this). Open
# Watcom, JWasm and the FreeDOS kernel come from no package: CMake finds
# them installed, or in a toolchains folder beside the project.
set(packages
    make ninja-build g++ clang git libgtest-dev libboost-dev zlib1g-dev xz-utils
    nasm dosbox dosfstools mtools qemu-system-x86 zip unzip groff-base dpkg-dev
    lintian binutils g++-mingw-w64-x86-64 wine64 emscripten node-acorn nodejs
    chromium file valgrind time strace hyperfine)
# message() would write to standard error, and message(STATUS) adds "-- ".
list(JOIN packages "\n" lines)
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${lines}")
