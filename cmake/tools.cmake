# Every tool outside the compiler that the build, the release command and
# the tests use, and what a test may need of the machine, one row each:
#
#   vormikan_tool(NAME [DEBIAN PACKAGE...] [PROGRAMS VARIABLE:NAME[,NAME]...]
#                 [CHECK LINE] [GET LINE] [TITLE TITLE] [FIND_PACKAGE ARGUMENT...]
#                 [COMMANDS COMMAND...] [WITHOUT_RECOMMENDS]
#                 [BUILD_PATH_CHARACTERS CHARACTER...])
#
# PROGRAMS: the programs it is, each by its names (the first is the one
# tests call); configure finds them where the build needs them, as
# VORMIKAN_<VARIABLE>. CHECK: one line of sh, true where it is there, which
# runs when a test that needs it runs (by default: its programs are on
# PATH). GET: what that test says where it is missing (by default: its
# programs and Debian packages). FIND_PACKAGE: a library, which configure
# finds with find_package. DEBIAN: the packages that scripts/check
# installs (cmake/debian_packages.cmake), without what they recommend with
# WITHOUT_RECOMMENDS; COMMANDS, where they are not the PROGRAMS' names,
# are what those packages give, for scripts/check to tell whether the tool
# is there already by another package (a Node.js from elsewhere, with its
# npm). A compiler that cannot work in every folder: BUILD_PATH_CHARACTERS
# are the characters it takes in a source or build folder's path (ranges
# such as A-Z among them, a "-" of its own last); it is missing in other
# folders, named by its TITLE.
#
# This file is read in script mode too, for the table alone, by
# cmake/debian_packages.cmake and tests/readme_platforms_test.cmake.

set(VORMIKAN_TOOLS)
macro(vormikan_tool name)
    cmake_parse_arguments(vormikan_tool "WITHOUT_RECOMMENDS" "CHECK;GET;TITLE"
        "DEBIAN;PROGRAMS;COMMANDS;FIND_PACKAGE;BUILD_PATH_CHARACTERS" ${ARGN})
    # A ";" in a CHECK or GET would split it, and leave the rest unparsed.
    if(vormikan_tool_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "cmake/tools.cmake: the row ${name} has words of no field: ${vormikan_tool_UNPARSED_ARGUMENTS}")
    endif()
    list(APPEND VORMIKAN_TOOLS ${name})
    foreach(vormikan_tool_field WITHOUT_RECOMMENDS CHECK GET TITLE DEBIAN PROGRAMS COMMANDS
            FIND_PACKAGE BUILD_PATH_CHARACTERS)
        set(VORMIKAN_TOOL_${name}_${vormikan_tool_field} "${vormikan_tool_${vormikan_tool_field}}")
    endforeach()
    foreach(vormikan_tool_program IN LISTS vormikan_tool_PROGRAMS)
        string(REGEX REPLACE ":.*" "" vormikan_tool_program "${vormikan_tool_program}")
        set(VORMIKAN_PROGRAM_TOOL_${vormikan_tool_program} ${name})
    endforeach()
    if(NOT vormikan_tool_GET)
        # "mkfs.fat, mcopy: not installed (Debian packages dosfstools and mtools)"
        string(REGEX REPLACE "[^;:]+:([^,;]+)[^;]*" "\\1" vormikan_tool_names "${vormikan_tool_PROGRAMS}")
        list(JOIN vormikan_tool_names ", " vormikan_tool_names)
        list(JOIN vormikan_tool_DEBIAN " and " vormikan_tool_packages)
        set(vormikan_tool_plural "")
        if(vormikan_tool_DEBIAN MATCHES ";")
            set(vormikan_tool_plural "s")
        endif()
        set(VORMIKAN_TOOL_${name}_GET
            "${vormikan_tool_names}: not installed (Debian package${vormikan_tool_plural} ${vormikan_tool_packages})")
    endif()
endmacro()

vormikan_tool(nasm DEBIAN nasm PROGRAMS NASM:nasm NDISASM:ndisasm)
# The other assemblers of the README: YASM, which reads NASM's syntax, and
# FASM, whose Debian package is built for amd64 alone: elsewhere it is
# missing, and its tests are skipped.
vormikan_tool(yasm DEBIAN yasm PROGRAMS YASM:yasm)
vormikan_tool(fasm DEBIAN fasm PROGRAMS FASM:fasm)
vormikan_tool(dosbox DEBIAN dosbox PROGRAMS DOSBOX:dosbox)
vormikan_tool(fat_tools DEBIAN dosfstools mtools
    PROGRAMS MKFS_FAT:mkfs.fat MCOPY:mcopy MDIR:mdir)
vormikan_tool(qemu DEBIAN qemu-system-x86 PROGRAMS QEMU:qemu-system-i386)
vormikan_tool(zip DEBIAN zip unzip PROGRAMS ZIP:zip UNZIP:unzip)
vormikan_tool(archivers DEBIAN tar gzip coreutils
    PROGRAMS TAR:tar GZIP:gzip SHA256SUM:sha256sum)
vormikan_tool(git DEBIAN git PROGRAMS GIT:git)
vormikan_tool(binutils DEBIAN binutils PROGRAMS READELF:readelf OBJDUMP:objdump OBJCOPY:objcopy)
vormikan_tool(groff DEBIAN groff-base PROGRAMS GROFF:groff)
vormikan_tool(dpkg_dev DEBIAN dpkg-dev PROGRAMS DPKG_SHLIBDEPS:dpkg-shlibdeps
    DPKG_GENCONTROL:dpkg-gencontrol DPKG_DEB:dpkg-deb DPKG_PARSECHANGELOG:dpkg-parsechangelog)
vormikan_tool(lintian DEBIAN lintian PROGRAMS LINTIAN:lintian)
# The reproducible-builds project's tools: reprotest, which builds twice
# while it varies what a machine varies, with faketime and disorderfs for
# two of its variations, and diffoscope, which shows any difference.
vormikan_tool(reprotest DEBIAN reprotest diffoscope faketime disorderfs WITHOUT_RECOMMENDS
    PROGRAMS REPROTEST:reprotest DIFFOSCOPE:diffoscope FAKETIME:faketime DISORDERFS:disorderfs)
vormikan_tool(benchmark_tools DEBIAN valgrind time hyperfine strace
    PROGRAMS VALGRIND:valgrind TIME:time HYPERFINE:hyperfine)
vormikan_tool(mingw DEBIAN g++-mingw-w64-x86-64
    PROGRAMS MINGW_CXX:x86_64-w64-mingw32-g++ MINGW_OBJDUMP:x86_64-w64-mingw32-objdump)
vormikan_tool(wine DEBIAN wine64 PROGRAMS WINE:wine64,wine)
vormikan_tool(aarch64_gcc DEBIAN g++-aarch64-linux-gnu PROGRAMS AARCH64_CXX:aarch64-linux-gnu-g++)
vormikan_tool(qemu_aarch64 DEBIAN qemu-user PROGRAMS QEMU_AARCH64:qemu-aarch64)
vormikan_tool(armhf_gcc DEBIAN g++-arm-linux-gnueabihf PROGRAMS ARMHF_CXX:arm-linux-gnueabihf-g++)
vormikan_tool(qemu_arm DEBIAN qemu-user PROGRAMS QEMU_ARM:qemu-arm)
vormikan_tool(riscv64_gcc DEBIAN g++-riscv64-linux-gnu PROGRAMS RISCV64_CXX:riscv64-linux-gnu-g++)
vormikan_tool(qemu_riscv64 DEBIAN qemu-user PROGRAMS QEMU_RISCV64:qemu-riscv64)
vormikan_tool(emscripten DEBIAN emscripten node-acorn PROGRAMS EMCC:emcc)
vormikan_tool(chromium DEBIAN chromium chromium-sandbox PROGRAMS CHROMIUM:chromium,chromium-browser,google-chrome)
vormikan_tool(node DEBIAN nodejs PROGRAMS NODE:node,nodejs)
vormikan_tool(java DEBIAN default-jre-headless PROGRAMS JAVA:java COMMANDS java)
vormikan_tool(poppler DEBIAN poppler-utils PROGRAMS PDFTOTEXT:pdftotext)
vormikan_tool(dos2unix DEBIAN dos2unix PROGRAMS UNIX2DOS:unix2dos)
vormikan_tool(ninja DEBIAN ninja-build PROGRAMS NINJA:ninja)
vormikan_tool(make DEBIAN make PROGRAMS MAKE:make)
# Libraries of the GoogleTest programs, which configure finds.
vormikan_tool(gtest DEBIAN libgtest-dev FIND_PACKAGE GTest
    GET "GoogleTest is not installed (Debian package libgtest-dev)")
vormikan_tool(boost DEBIAN libboost-dev FIND_PACKAGE Boost 1.66
    GET "Boost is not installed (Debian package libboost-dev)")
vormikan_tool(zlib DEBIAN zlib1g-dev FIND_PACKAGE ZLIB
    GET "zlib is not installed (Debian package zlib1g-dev)")
# What the browser tests take from the npm registry, which
# tests/web/npm_ci.sh installs into build/npm as tests/web's lock file pins
# it (with npm, whose Debian package is the one named).
vormikan_tool(axe_core DEBIAN npm COMMANDS npm CHECK [=[[ -f "$AXE_CORE" ]]=]
    GET "axe-core is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_AXE_CORE=<axe.min.js>")
vormikan_tool(vnu DEBIAN npm COMMANDS npm CHECK [=[[ -f "$VNU_JAR" ]]=]
    GET "the Nu HTML checker is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_VNU_JAR=<vnu.jar>")
vormikan_tool(lighthouse DEBIAN npm COMMANDS npm CHECK [=[[ -d "$LIGHTHOUSE" ]]=]
    GET "Lighthouse is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_LIGHTHOUSE=<its folder, node_modules/lighthouse>")
vormikan_tool(puppeteer DEBIAN npm COMMANDS npm CHECK [=[[ -d "$PUPPETEER" ]]=]
    GET "puppeteer-core is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_PUPPETEER=<its folder, node_modules/puppeteer-core>")
# No Debian package serves these; open-watcom-env, jwasm-env and
# freedos-kernel-env of a toolchains folder can (the kernel's build needs
# Open Watcom, NASM and cc, and the scripts xz). Tests get them as users
# set them: WATCOM, jwasm on PATH, FREEDOS_KERNEL_DIR. Open Watcom's wmake
# and wcl take a path of these characters alone: a space, a "[", a "*", a
# "," or a letter beyond ASCII, among others, makes them look for another
# file.
vormikan_tool(open_watcom DEBIAN xz-utils TITLE "Open Watcom" CHECK [=[[ -x "$WATCOM/binl64/wcl" ]]=]
    BUILD_PATH_CHARACTERS A-Z a-z 0-9 / . _ + ~ @ -
    GET "Open Watcom v2 is not installed: get it from github.com/open-watcom/open-watcom-v2/releases, then set WATCOM to its folder or configure with -D VORMIKAN_OPEN_WATCOM=<folder>")
vormikan_tool(jwasm DEBIAN xz-utils PROGRAMS JWASM:jwasm
    GET "JWasm is not installed: build it from github.com/Baron-von-Riedesel/JWasm, then put jwasm on PATH or configure with -D VORMIKAN_JWASM=<file>")
vormikan_tool(freedos_kernel DEBIAN xz-utils
    CHECK [=[[ -f "$FREEDOS_KERNEL_DIR/KERNEL.SYS" ] && [ -f "$FREEDOS_KERNEL_DIR/FAT12.BIN" ]]=]
    GET "the FreeDOS kernel is not here: build it from github.com/FDOS/kernel, then set FREEDOS_KERNEL_DIR to the folder of its KERNEL.SYS and FAT12.BIN or configure with -D VORMIKAN_FREEDOS_KERNEL=<KERNEL.SYS>")
# What only the machine's state gives.
vormikan_tool(root CHECK [=[[ "$(id -u)" = 0 ]]=] GET "root: it needs root, and is run by another user")
# The kernel's FUSE device and fusermount, through which disorderfs, for
# reprotest's file-order variation, mounts.
vormikan_tool(fuse DEBIAN fuse CHECK [=[[ -c /dev/fuse ] && command -v fusermount]=]
    GET "FUSE: /dev/fuse or fusermount is missing (Debian package fuse, and a /dev/fuse, which a container may lack)")

if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

# Where Debian puts programs that a user's PATH may lack (mkfs.fat, Wine's
# wine64): configure looks there too, and the tests have them on PATH.
set(VORMIKAN_PROGRAM_FOLDERS /usr/sbin /sbin /usr/lib/wine)

# vormikan_path_problem(OUT TOOL PATH...): why TOOL cannot work in one of
# the PATHs, where its row names the characters it takes in a path; else
# empty.
function(vormikan_path_problem out tool)
    set(${out} "" PARENT_SCOPE)
    set(taken "${VORMIKAN_TOOL_${tool}_BUILD_PATH_CHARACTERS}")
    if(NOT taken)
        return()
    endif()
    string(REPLACE ";" "" class "${taken}")
    list(JOIN taken " " shown)
    foreach(path IN LISTS ARGN)
        if(path MATCHES "[^${class}]")
            set(character "\"${CMAKE_MATCH_0}\"")
            if(NOT CMAKE_MATCH_0 MATCHES "^[ -~]$")
                set(character "a letter beyond ASCII")
            endif()
            set(${out} "${VORMIKAN_TOOL_${tool}_TITLE} cannot work in ${path}, whose path holds ${character}: it takes only ${shown} in a folder's path, to build" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# vormikan_toolchain_env(SCRIPT FOLDER SHELL_WORDS OUT [NAME=VALUE...]): runs
# one of the toolchain folder's scripts, which unpack or build a tool into
# FOLDER and print the shell line that puts it to use, and sets OUT to what
# SHELL_WORDS print after that line ran. NAME=VALUEs are set in the script's
# environment.
function(vormikan_toolchain_env script folder shell_words out)
    set(${out} "" PARENT_SCOPE)
    if(NOT EXISTS "${script}")
        message(STATUS "${script} is not there")
        return()
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${ARGN}
                sh -c "line=$(sh \"$1\" \"$2\") && eval \"$line\" && ${shell_words}"
                sh "${script}" "${folder}"
        OUTPUT_VARIABLE value ERROR_VARIABLE error RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
        set(${out} "${value}" PARENT_SCOPE)
    else()
        message(STATUS "${script} failed: ${error}")
    endif()
endfunction()

set(toolchains_work ${PROJECT_BINARY_DIR}/toolchains)

# A look-up sets, in global properties, VORMIKAN_MISSING_<TOOL> (the row's
# GET line where the tool is missing, else empty), VORMIKAN_PATH_<VARIABLE>
# for each of its programs, and VORMIKAN_ENVIRONMENT_<TOOL>, how a test
# that needs it finds it (ENVIRONMENT_MODIFICATION entries), where it is not
# on PATH. vormikan_record_look_up(TOOL PATH...): TOOL is there where it
# found every PATH.
function(vormikan_record_look_up tool)
    set(missing "")
    if(ARGC LESS 2)
        set(missing "${VORMIKAN_TOOL_${tool}_GET}")
    endif()
    # One argument at a time: an empty one would vanish from ARGN.
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 1 ${last})
        if("${ARGV${i}}" STREQUAL "" OR NOT EXISTS "${ARGV${i}}")
            set(missing "${VORMIKAN_TOOL_${tool}_GET}")
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "${missing}")
endfunction()

# A tool that is programs, each found on PATH or in VORMIKAN_PROGRAM_FOLDERS,
# as a cache variable a user may set.
function(vormikan_look_up_programs tool)
    set(paths)
    foreach(program IN LISTS VORMIKAN_TOOL_${tool}_PROGRAMS)
        string(REGEX MATCH "^([^:]+):(.+)$" program "${program}")
        string(REPLACE "," ";" names "${CMAKE_MATCH_2}")
        set(variable ${CMAKE_MATCH_1})
        # A program of the build machine's, also in a cross build.
        find_program(VORMIKAN_${variable} NAMES ${names} PATHS ${VORMIKAN_PROGRAM_FOLDERS}
            NO_CMAKE_FIND_ROOT_PATH)
        set(path "${VORMIKAN_${variable}}")
        if(NOT path)
            set(path "")
        endif()
        set_property(GLOBAL PROPERTY VORMIKAN_PATH_${variable} "${path}")
        # NOTFOUND for none: an empty item would vanish from the list.
        if(path STREQUAL "")
            set(path NOTFOUND)
        endif()
        list(APPEND paths "${path}")
    endforeach()
    vormikan_record_look_up(${tool} ${paths})
endfunction()

# The library of a row's FIND_PACKAGE; GLOBAL: its imported targets are
# seen from every folder of the build.
function(vormikan_look_up_library tool)
    find_package(${VORMIKAN_TOOL_${tool}_FIND_PACKAGE} QUIET GLOBAL)
    list(GET VORMIKAN_TOOL_${tool}_FIND_PACKAGE 0 package)
    set(missing "")
    if(NOT ${package}_FOUND)
        set(missing "${VORMIKAN_TOOL_${tool}_GET}")
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "${missing}")
endfunction()

# The npm packages: a file or folder of each, where a setting names it,
# else in the source tree's build/npm; a test finds it in the variable that
# its row's CHECK reads.
set(VORMIKAN_AXE_CORE "" CACHE FILEPATH
    "axe-core's axe.min.js, for the browser test (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_VNU_JAR "" CACHE FILEPATH
    "The Nu HTML checker's vnu.jar (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_LIGHTHOUSE "" CACHE PATH
    "Lighthouse's folder, node_modules/lighthouse (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_PUPPETEER "" CACHE PATH
    "puppeteer-core's folder, node_modules/puppeteer-core (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
function(vormikan_look_up_npm_file tool variable default)
    set(file "${VORMIKAN_${variable}}")
    if(NOT file)
        set(file "${PROJECT_SOURCE_DIR}/build/npm/node_modules/${default}")
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_ENVIRONMENT_${tool} "${variable}=set:${file}")
    vormikan_record_look_up(${tool} "${file}")
endfunction()
function(vormikan_look_up_axe_core)
    vormikan_look_up_npm_file(axe_core AXE_CORE axe-core/axe.min.js)
endfunction()
function(vormikan_look_up_vnu)
    vormikan_look_up_npm_file(vnu VNU_JAR vnu-jar/build/dist/vnu.jar)
endfunction()
function(vormikan_look_up_lighthouse)
    vormikan_look_up_npm_file(lighthouse LIGHTHOUSE lighthouse)
endfunction()
function(vormikan_look_up_puppeteer)
    vormikan_look_up_npm_file(puppeteer PUPPETEER puppeteer-core)
endfunction()

# Open Watcom: the folder it was installed into, WATCOM, with wcl in its
# binl64 folder.
function(vormikan_look_up_open_watcom)
    set(folder "")
    if(VORMIKAN_OPEN_WATCOM)
        set(folder "${VORMIKAN_OPEN_WATCOM}")
    elseif(NOT "$ENV{WATCOM}" STREQUAL "")
        set(folder "$ENV{WATCOM}")
    elseif(VORMIKAN_TOOLCHAINS_DIR)
        vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/open-watcom-env"
            "${toolchains_work}/open-watcom" [[printf '%s' "$WATCOM"]] folder)
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_PATH_WATCOM "${folder}")
    if(folder)
        set_property(GLOBAL PROPERTY VORMIKAN_ENVIRONMENT_open_watcom "WATCOM=set:${folder}")
        vormikan_record_look_up(open_watcom "${folder}/binl64/wcl")
    else()
        vormikan_record_look_up(open_watcom)
    endif()
endfunction()

# JWasm: on PATH, else as a setting names it, else from the toolchains
# folder. A test calls jwasm by name: one not on PATH, under whatever name,
# is there as a link named jwasm in a folder of the build's own, first on
# the test's PATH.
function(vormikan_look_up_jwasm)
    set(jwasm "${VORMIKAN_JWASM}")
    if(NOT jwasm)
        find_program(VORMIKAN_JWASM_ON_PATH jwasm)
        set(jwasm "${VORMIKAN_JWASM_ON_PATH}")
    endif()
    if(NOT jwasm AND VORMIKAN_TOOLCHAINS_DIR)
        vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/jwasm-env"
            "${toolchains_work}/jwasm" "command -v jwasm" jwasm)
    endif()
    if(NOT jwasm)
        set(jwasm "")
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_PATH_JWASM "${jwasm}")
    set(folder "${PROJECT_BINARY_DIR}/jwasm-on-path")
    file(REMOVE "${folder}/jwasm")
    if(jwasm AND NOT jwasm STREQUAL VORMIKAN_JWASM_ON_PATH)
        file(MAKE_DIRECTORY "${folder}")
        file(CREATE_LINK "${jwasm}" "${folder}/jwasm" SYMBOLIC)
        set_property(GLOBAL PROPERTY VORMIKAN_ENVIRONMENT_jwasm "PATH=path_list_prepend:${folder}")
    endif()
    vormikan_record_look_up(jwasm "${jwasm}")
endfunction()

# The FreeDOS kernel, booted in QEMU: the folder of KERNEL.SYS and the
# FAT12 boot sector FAT12.BIN. Its build needs Open Watcom and NASM.
function(vormikan_look_up_freedos_kernel)
    set(folder "")
    if(VORMIKAN_FREEDOS_KERNEL)
        get_filename_component(folder "${VORMIKAN_FREEDOS_KERNEL}" DIRECTORY)
    elseif(NOT "$ENV{FREEDOS_KERNEL_DIR}" STREQUAL "")
        set(folder "$ENV{FREEDOS_KERNEL_DIR}")
    elseif(VORMIKAN_TOOLCHAINS_DIR)
        vormikan_tool_path(watcom WATCOM)
        vormikan_tool_path(nasm NASM)
        vormikan_missing(no_kernel_tools open_watcom nasm)
        if(NOT no_kernel_tools)
            get_filename_component(nasm_dir "${nasm}" DIRECTORY)
            vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/freedos-kernel-env"
                "${toolchains_work}/freedos-kernel" [[printf '%s' "$FREEDOS_KERNEL_DIR"]] folder
                "WATCOM=${watcom}" "PATH=${nasm_dir}:$ENV{PATH}")
        endif()
    endif()
    if(folder)
        set_property(GLOBAL PROPERTY VORMIKAN_ENVIRONMENT_freedos_kernel
            "FREEDOS_KERNEL_DIR=set:${folder}")
        vormikan_record_look_up(freedos_kernel "${folder}/KERNEL.SYS" "${folder}/FAT12.BIN")
    else()
        vormikan_record_look_up(freedos_kernel)
    endif()
endfunction()

# vormikan_look_up(TOOL): finds TOOL, once, and sets VORMIKAN_MISSING_<TOOL>
# in the caller's scope (see vormikan_record_look_up); in a folder whose path it
# cannot work in, it is missing for this build, saying why.
macro(vormikan_look_up tool)
    if(NOT "${tool}" IN_LIST VORMIKAN_TOOLS)
        message(FATAL_ERROR "cmake/tools.cmake: no tool named ${tool}")
    endif()
    get_property(vormikan_looked_up GLOBAL PROPERTY VORMIKAN_LOOKED_UP)
    if(NOT ${tool} IN_LIST vormikan_looked_up)
        set_property(GLOBAL APPEND PROPERTY VORMIKAN_LOOKED_UP ${tool})
        if(COMMAND vormikan_look_up_${tool})
            cmake_language(CALL vormikan_look_up_${tool})
        elseif(VORMIKAN_TOOL_${tool}_FIND_PACKAGE)
            vormikan_look_up_library(${tool})
        elseif(VORMIKAN_TOOL_${tool}_PROGRAMS)
            vormikan_look_up_programs(${tool})
        else()
            set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "")
        endif()
        vormikan_path_problem(vormikan_look_up_problem ${tool}
            "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
        if(vormikan_look_up_problem)
            set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "${vormikan_look_up_problem}")
        endif()
    endif()
    get_property(VORMIKAN_MISSING_${tool} GLOBAL PROPERTY VORMIKAN_MISSING_${tool})
endmacro()

# vormikan_missing(OUT TOOL...): looks the TOOLs up; OUT is the line of the
# first of them that is missing, or empty when all are there.
function(vormikan_missing out)
    set(${out} "" PARENT_SCOPE)
    foreach(tool IN LISTS ARGN)
        vormikan_look_up(${tool})
        if(VORMIKAN_MISSING_${tool})
            set(${out} "${VORMIKAN_MISSING_${tool}}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# vormikan_tool_path(OUT VARIABLE): the path found for the program
# VARIABLE of a row's PROGRAMS (or WATCOM, Open Watcom's folder), empty
# where it is missing.
function(vormikan_tool_path out variable)
    if(variable STREQUAL "WATCOM")
        vormikan_look_up(open_watcom)
    elseif(DEFINED VORMIKAN_PROGRAM_TOOL_${variable})
        vormikan_look_up(${VORMIKAN_PROGRAM_TOOL_${variable}})
    else()
        message(FATAL_ERROR "cmake/tools.cmake: no tool has the program ${variable}")
    endif()
    get_property(path GLOBAL PROPERTY VORMIKAN_PATH_${variable})
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# vormikan_require(WHAT TOOL...): where VORMIKAN_REQUIRE_ALL_TESTS is on,
# the build stops at the end of configure if one of the TOOLs, which WHAT
# needs to be built, is missing.
function(vormikan_require what)
    foreach(tool IN LISTS ARGN)
        vormikan_look_up(${tool})
        if(VORMIKAN_MISSING_${tool})
            set_property(GLOBAL APPEND PROPERTY VORMIKAN_MISSING_REQUIRED
                "  ${VORMIKAN_MISSING_${tool}} (for ${what})")
        endif()
    endforeach()
endfunction()

# vormikan_report_missing_tools(): says which of the tools looked up are
# missing, and stops where VORMIKAN_REQUIRE_ALL_TESTS is on and something
# to be built needs one.
function(vormikan_report_missing_tools)
    get_property(looked_up GLOBAL PROPERTY VORMIKAN_LOOKED_UP)
    set(lines)
    foreach(tool IN LISTS looked_up)
        get_property(missing GLOBAL PROPERTY VORMIKAN_MISSING_${tool})
        if(missing)
            list(APPEND lines "  ${missing}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES lines)
    if(lines)
        list(JOIN lines "\n" text)
        message(STATUS "Not found, so that what needs them (examples, packages of the release) is left out, and the tests that need them are skipped:\n${text}")
    endif()
    get_property(required GLOBAL PROPERTY VORMIKAN_MISSING_REQUIRED)
    if(required AND VORMIKAN_REQUIRE_ALL_TESTS)
        list(REMOVE_DUPLICATES required)
        list(JOIN required "\n" text)
        message(FATAL_ERROR "VORMIKAN_REQUIRE_ALL_TESTS is ON, but this cannot be built:\n${text}")
    endif()
endfunction()
