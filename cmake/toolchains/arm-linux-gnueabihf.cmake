# 32-bit ARM Linux with hardware floating point (armhf, as on a Raspberry
# Pi's 32-bit system), with Debian's cross compiler (package
# g++-arm-linux-gnueabihf). The "armhf" preset uses it:
#
#   cmake --preset armhf && cmake --build build/armhf     # build/armhf/vormikan

set(CMAKE_SYSTEM_PROCESSOR arm)
set(VORMIKAN_CROSS_TRIPLE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
