# 64-bit ARM Linux, with Debian's cross compiler (package
# g++-aarch64-linux-gnu). The "arm64" preset uses it:
#
#   cmake --preset arm64 && cmake --build build/arm64     # build/arm64/vormikan

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VORMIKAN_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
