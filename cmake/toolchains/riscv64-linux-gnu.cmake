# 64-bit RISC-V Linux, with Debian's cross compiler (package
# g++-riscv64-linux-gnu). The "riscv64" preset uses it:
#
#   cmake --preset riscv64 && cmake --build build/riscv64     # build/riscv64/vormikan

set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(VORMIKAN_CROSS_TRIPLE riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
