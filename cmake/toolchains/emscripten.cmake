# The web, with Emscripten (Debian packages emscripten and node-acorn): the
# tool as WebAssembly, run by the page in web/. The "web" preset uses this
# file:
#
#   cmake --preset web && cmake --build build/web       # build/web/page/
#
# It is Emscripten's own toolchain file, found beside emcc on PATH, with
# what the project needs of it.

find_program(VORMIKAN_EMCC emcc)
if(NOT VORMIKAN_EMCC)
    message(FATAL_ERROR "emcc is not on PATH (Debian package emscripten)")
endif()
# Emscripten's tree: where emcc lies, or, for Debian's /usr/bin/emcc link,
# where that leads.
get_filename_component(emcc_real "${VORMIKAN_EMCC}" REALPATH)
get_filename_component(emscripten_root "${emcc_real}" DIRECTORY)
set(emscripten_toolchain "${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${emscripten_toolchain}")
    message(FATAL_ERROR "Emscripten's toolchain file is not at ${emscripten_toolchain}")
endif()
include("${emscripten_toolchain}")

# Emscripten's JavaScript optimizer needs acorn, which Debian's node-acorn
# puts where only Debian's own Node.js looks: every link is told.
find_path(VORMIKAN_ACORN_DIR acorn/package.json
    PATHS ENV NODE_PATH /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH)
if(VORMIKAN_ACORN_DIR)
    set(CMAKE_CXX_LINKER_LAUNCHER
        ${CMAKE_COMMAND} -E env --modify "NODE_PATH=path_list_append:${VORMIKAN_ACORN_DIR}")
endif()

# The links themselves are set per program in cmake/packaging/web.cmake:
# the page's program and the one for Node.js that the build runs need
# different runtimes. The build runs that one with Emscripten's emulator,
# Node.js (CMAKE_CROSSCOMPILING_EMULATOR).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "Emscripten's toolchain file found no Node.js (Debian package nodejs)")
endif()
