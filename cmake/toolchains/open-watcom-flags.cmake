# Open Watcom's default flags, less -s (no stack check) in the optimized
# build types. Read by CMake right after it set those defaults.
foreach(type RELEASE MINSIZEREL RELWITHDEBINFO)
    string(REGEX REPLACE "(^| )-s( |$)" " " CMAKE_CXX_FLAGS_${type}_INIT
        "${CMAKE_CXX_FLAGS_${type}_INIT}")
endforeach()
