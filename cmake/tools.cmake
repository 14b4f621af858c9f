# Every tool outside the compiler that the build, the release command and
# the tests use, one row each: its name, the programs it is, and the Debian
# packages that install it. Each is looked up once, the first time something
# needs it (vormikan_missing), the way users install it; Open Watcom, JWasm
# and the FreeDOS kernel, which no Debian package serves, also through the
# scripts of the folder VORMIKAN_TOOLCHAINS_DIR names (none by default),
# which unpack or build them into this build folder. Whatever uses a tool is
# given the path found here: CMake code as VORMIKAN_<PROGRAM>, the tests
# through the one file vormikan_write_tools_file() writes.
#
#   vormikan_tool(NAME DEBIAN PACKAGE... [PROGRAMS PROGRAM:NAME[,NAME]...]
#                 [COMMANDS COMMAND...] [WITHOUT_RECOMMENDS]
#                 [BUILD_PATH_CHARACTERS CHARACTER...]
#                 [PACKAGE_PATH_REFUSES CHARACTERS])
#
# WITHOUT_RECOMMENDS: scripts/check installs the packages without those
# they recommend, which the tool does not need here (diffoscope recommends
# some eighty packages of tools for formats the packages are not in).
# COMMANDS, where they are not the PROGRAMS' names, are what installing
# the packages gives, for scripts/check to tell whether the tool is there
# already by another package (a Node.js from elsewhere, with its npm).
# For a tool that cannot work in every folder CMake can:
# BUILD_PATH_CHARACTERS are the characters a compiler takes in a source or
# build folder's path, ranges such as A-Z among them, a "-" of its own
# last, and a build for a platform that needs it stops at configure
# elsewhere; PACKAGE_PATH_REFUSES, one word, are the characters with which
# a packager cannot make a package in a build folder, and the platform's
# package stops there. In such folders the tool is missing, for this build, with the
# reason (vormikan_path_problem), so that the release leaves out what needs
# it and the tests that need it are skipped, each saying why.
#
# For a tool NAME that is missing, vormikan_missing() gives one line that says
# what is missing and where to get it; tests that need it are then reported
# as skipped with that line. With VORMIKAN_REQUIRE_ALL_TESTS, a missing tool
# that a test needs is a configure error instead.
#
# This file is read in script mode too, by cmake/debian_packages.cmake, for
# the table alone.

set(VORMIKAN_TOOLS)
macro(vormikan_tool name)
    cmake_parse_arguments(vormikan_tool "WITHOUT_RECOMMENDS" ""
        "DEBIAN;PROGRAMS;COMMANDS;BUILD_PATH_CHARACTERS;PACKAGE_PATH_REFUSES" ${ARGN})
    list(APPEND VORMIKAN_TOOLS ${name})
    set(VORMIKAN_TOOL_${name}_WITHOUT_RECOMMENDS ${vormikan_tool_WITHOUT_RECOMMENDS})
    foreach(vormikan_tool_field DEBIAN PROGRAMS COMMANDS BUILD_PATH_CHARACTERS PACKAGE_PATH_REFUSES)
        set(VORMIKAN_TOOL_${name}_${vormikan_tool_field} ${vormikan_tool_${vormikan_tool_field}})
    endforeach()
    foreach(vormikan_tool_program IN LISTS vormikan_tool_PROGRAMS)
        string(REGEX REPLACE ":.*" "" vormikan_tool_program "${vormikan_tool_program}")
        set(VORMIKAN_PROGRAM_TOOL_${vormikan_tool_program} ${name})
    endforeach()
endmacro()

# Programs that the tests run under a name of their own.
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
    PROGRAMS REPROTEST:reprotest DIFFOSCOPE:diffoscope FAKETIME:faketime)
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
# Libraries of the GoogleTest programs.
vormikan_tool(gtest DEBIAN libgtest-dev)
vormikan_tool(boost DEBIAN libboost-dev)
vormikan_tool(zlib DEBIAN zlib1g-dev)
# What the browser tests take from the npm registry, which
# tests/web/npm_ci.sh installs into build/npm as tests/web's lock file pins
# it (with npm, whose Debian package is the one named).
vormikan_tool(axe_core DEBIAN npm COMMANDS npm)
vormikan_tool(vnu DEBIAN npm COMMANDS npm)
vormikan_tool(lighthouse DEBIAN npm COMMANDS npm)
vormikan_tool(puppeteer DEBIAN npm COMMANDS npm)
# No Debian package serves these; open-watcom-env, jwasm-env and
# freedos-kernel-env of a toolchains folder can (the kernel's build needs
# Open Watcom, NASM and cc, and the scripts xz). Open Watcom's wmake and
# wcl take a path of these characters alone: a space, a "[", a "*", a ","
# or a letter beyond ASCII, among others, makes them look for another file.
vormikan_tool(open_watcom DEBIAN xz-utils BUILD_PATH_CHARACTERS A-Z a-z 0-9 / . _ + ~ @ -)
vormikan_tool(jwasm DEBIAN xz-utils)
vormikan_tool(freedos_kernel DEBIAN xz-utils)

if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

# The paths that look-ups find otherwise than as programs
# (VORMIKAN_FOUND_PATHS), each with its tool (see vormikan_tool_path).
set(VORMIKAN_FOUND_PATHS)
foreach(vormikan_path_tool WATCOM_DIR:open_watcom JWASM_PROGRAM:jwasm
        FREEDOS_KERNEL_FILE:freedos_kernel FREEDOS_BOOT_SECTOR:freedos_kernel
        AXE_CORE_FILE:axe_core VNU_JAR_FILE:vnu LIGHTHOUSE_DIR:lighthouse
        PUPPETEER_DIR:puppeteer)
    string(REGEX MATCH "^([^:]+):(.+)$" vormikan_path_tool "${vormikan_path_tool}")
    list(APPEND VORMIKAN_FOUND_PATHS ${CMAKE_MATCH_1})
    set(VORMIKAN_PROGRAM_TOOL_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

# Why each tool that is not a plain set of programs can be missing, and
# where to get it; the others say which Debian packages install them.
set(VORMIKAN_TOOL_gtest_WHY "GoogleTest is not installed (Debian package libgtest-dev)")
set(VORMIKAN_TOOL_boost_WHY "Boost is not installed (Debian package libboost-dev)")
set(VORMIKAN_TOOL_zlib_WHY "zlib is not installed (Debian package zlib1g-dev)")
set(VORMIKAN_TOOL_axe_core_WHY
    "axe-core is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_AXE_CORE=<axe.min.js>")
set(VORMIKAN_TOOL_vnu_WHY
    "the Nu HTML checker is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_VNU_JAR=<vnu.jar>")
set(VORMIKAN_TOOL_lighthouse_WHY
    "Lighthouse is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_LIGHTHOUSE=<its folder, node_modules/lighthouse>")
set(VORMIKAN_TOOL_puppeteer_WHY
    "puppeteer-core is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_PUPPETEER=<its folder, node_modules/puppeteer-core>")
set(VORMIKAN_TOOL_open_watcom_WHY
    "Open Watcom v2 is not installed: get it from github.com/open-watcom/open-watcom-v2/releases, then set WATCOM to its folder or configure with -D VORMIKAN_OPEN_WATCOM=<folder>")
set(VORMIKAN_TOOL_jwasm_WHY
    "JWasm is not installed: build it from github.com/Baron-von-Riedesel/JWasm, then put jwasm on PATH or configure with -D VORMIKAN_JWASM=<file>")
set(VORMIKAN_TOOL_freedos_kernel_WHY
    "the FreeDOS kernel is not here: build it from github.com/FDOS/kernel, then configure with -D VORMIKAN_FREEDOS_KERNEL=<KERNEL.SYS> (FAT12.BIN beside it)")
# The names of the tools that say why they cannot work in a path.
set(VORMIKAN_TOOL_open_watcom_TITLE "Open Watcom")

# vormikan_path_problem(OUT TOOL PATH...): why TOOL cannot work in one of
# the PATHs, folders of the source or build tree, where its row names the
# characters it takes or refuses in a path; else empty.
function(vormikan_path_problem out tool)
    set(${out} "" PARENT_SCOPE)
    set(title "${VORMIKAN_TOOL_${tool}_TITLE}")
    if(title STREQUAL "")
        set(title "${tool}")
    endif()
    set(taken "${VORMIKAN_TOOL_${tool}_BUILD_PATH_CHARACTERS}")
    set(refused "${VORMIKAN_TOOL_${tool}_PACKAGE_PATH_REFUSES}")
    if(NOT taken STREQUAL "")
        # Shown as "A-Z, a-z, 0-9 and /._+~@-": the ranges, then the others.
        string(REPLACE ";" "" class "${taken}")
        set(bad "[^${class}]+")
        set(ranges "${taken}")
        list(FILTER ranges INCLUDE REGEX "^.-.$")
        set(singles "${taken}")
        list(FILTER singles EXCLUDE REGEX "^.-.$")
        list(JOIN ranges ", " shown)
        string(REPLACE ";" "" singles "${singles}")
        set(rule "it takes only ${shown} and ${singles} in a folder's path, to build")
    elseif(NOT refused STREQUAL "")
        set(bad "[${refused}]+")
        string(REGEX REPLACE "(.)" "\\1 " shown "${refused}")
        string(STRIP "${shown}" shown)
        set(rule "it cannot make a package in a folder whose path holds any of ${shown}")
    else()
        return()
    endif()
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 2 ${last})
        # Each character it does not take, once, in quotes: an ASCII one
        # alone, a letter beyond it whole, as its bytes stand.
        set(rest "${ARGV${i}}")
        set(found "")
        set(runs "")
        set(pending "")
        while(rest MATCHES "${bad}")
            set(run "${CMAKE_MATCH_0}")
            string(FIND "${rest}" "${run}" at)
            string(LENGTH "${run}" length)
            math(EXPR at "${at} + ${length}")
            string(SUBSTRING "${rest}" ${at} -1 rest)
            while(NOT run STREQUAL "")
                if(run MATCHES "^[ -~]")
                    string(SUBSTRING "${run}" 0 1 character)
                else()
                    string(REGEX MATCH "^[^ -~]+" character "${run}")
                endif()
                string(LENGTH "${character}" length)
                string(SUBSTRING "${run}" ${length} -1 run)
                string(FIND "${found}" "\n${character}\n" seen)
                if(seen LESS 0)
                    # As text, "a", "b" and "c": a list would take a "[" for
                    # its own.
                    string(APPEND found "\n${character}\n")
                    if(NOT pending STREQUAL "")
                        if(NOT runs STREQUAL "")
                            string(APPEND runs ",")
                        endif()
                        string(APPEND runs " ${pending}")
                    endif()
                    set(pending "\"${character}\"")
                endif()
            endwhile()
        endwhile()
        if(NOT found STREQUAL "")
            if(runs STREQUAL "")
                set(runs " ${pending}")
            else()
                string(APPEND runs " and ${pending}")
            endif()
            set(${out} "${title} cannot work in ${ARGV${i}}, whose path holds${runs}: ${rule}" PARENT_SCOPE)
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

# vormikan_look_up(TOOL): finds TOOL, once, and sets, in the caller's and the
# global scope, VORMIKAN_<PROGRAM> for each of its programs and
# VORMIKAN_MISSING_<TOOL>, the line that says why it is missing (empty where
# it is there).
macro(vormikan_look_up tool)
    if(NOT DEFINED VORMIKAN_TOOL_${tool}_DEBIAN)
        message(FATAL_ERROR "cmake/tools.cmake: no tool named ${tool}")
    endif()
    get_property(vormikan_looked_up GLOBAL PROPERTY VORMIKAN_LOOKED_UP)
    if(NOT ${tool} IN_LIST vormikan_looked_up)
        set_property(GLOBAL APPEND PROPERTY VORMIKAN_LOOKED_UP ${tool})
        cmake_language(CALL vormikan_look_up_${tool})
        # Installed, it still works only in folders whose paths it can read,
        # and whatever it builds or packages here lies under this build
        # folder.
        get_property(vormikan_look_up_missing GLOBAL PROPERTY VORMIKAN_MISSING_${tool})
        if(NOT vormikan_look_up_missing)
            vormikan_path_problem(vormikan_look_up_missing ${tool}
                "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
            set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "${vormikan_look_up_missing}")
        endif()
    endif()
    get_property(VORMIKAN_MISSING_${tool} GLOBAL PROPERTY VORMIKAN_MISSING_${tool})
endmacro()

# Sets the global property of TOOL's missing line: WHY where any of the
# values is not a file that exists, else empty; and keeps WHY, for a test
# that finds the tool gone later (vormikan_tool_files).
function(vormikan_found tool why)
    set_property(GLOBAL PROPERTY VORMIKAN_WHY_${tool} "${why}")
    set(missing "")
    # One argument at a time: an empty one would vanish from ARGN.
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 2 ${last})
        if(NOT ARGV${i} OR NOT EXISTS "${ARGV${i}}")
            set(missing "${why}")
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "${missing}")
endfunction()

# A tool that is programs alone: each found on PATH (and in the folders
# where Debian puts a few that PATH may lack), as a cache variable a user
# may set.
function(vormikan_look_up_programs tool)
    set(paths)
    foreach(program IN LISTS VORMIKAN_TOOL_${tool}_PROGRAMS)
        string(REPLACE ":" ";" program "${program}")
        list(GET program 0 variable)
        list(GET program 1 names)
        string(REPLACE "," ";" names "${names}")
        # A program of the build machine's, also in a cross build.
        find_program(VORMIKAN_${variable} NAMES ${names} PATHS /sbin /usr/sbin /usr/lib/wine
            NO_CMAKE_FIND_ROOT_PATH)
        list(APPEND paths "${VORMIKAN_${variable}}")
        set_property(GLOBAL APPEND PROPERTY VORMIKAN_TEST_PROGRAMS ${variable})
    endforeach()
    list(JOIN VORMIKAN_TOOL_${tool}_DEBIAN " and " packages)
    if(VORMIKAN_TOOL_${tool}_DEBIAN MATCHES ";")
        set(packages "Debian packages ${packages}")
    else()
        set(packages "Debian package ${packages}")
    endif()
    set(names)
    foreach(program IN LISTS VORMIKAN_TOOL_${tool}_PROGRAMS)
        string(REGEX REPLACE "^[^:]*:([^,]*).*" "\\1" name "${program}")
        list(APPEND names ${name})
    endforeach()
    list(JOIN names ", " names)
    vormikan_found(${tool} "${names}: not installed (${packages})" ${paths})
endfunction()
foreach(tool IN LISTS VORMIKAN_TOOLS)
    if(VORMIKAN_TOOL_${tool}_PROGRAMS)
        cmake_language(EVAL CODE "
            function(vormikan_look_up_${tool})
                vormikan_look_up_programs(${tool})
            endfunction()")
    endif()
endforeach()

# The libraries of the GoogleTest programs, found with their CMake modules;
# GLOBAL: their imported targets are seen from every folder of the build.
function(vormikan_look_up_library tool package)
    find_package(${package} ${ARGN} QUIET GLOBAL)
    if(${package}_FOUND)
        set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "")
    else()
        set_property(GLOBAL PROPERTY VORMIKAN_MISSING_${tool} "${VORMIKAN_TOOL_${tool}_WHY}")
    endif()
endfunction()
function(vormikan_look_up_gtest)
    vormikan_look_up_library(gtest GTest)
endfunction()
function(vormikan_look_up_boost)
    vormikan_look_up_library(boost Boost 1.66)
endfunction()
function(vormikan_look_up_zlib)
    vormikan_look_up_library(zlib ZLIB)
endfunction()

# The npm packages: a file or folder of each, where a setting names it,
# else in the source tree's build/npm.
set(VORMIKAN_AXE_CORE "" CACHE FILEPATH
    "axe-core's axe.min.js, for the browser test (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_VNU_JAR "" CACHE FILEPATH
    "The Nu HTML checker's vnu.jar (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_LIGHTHOUSE "" CACHE PATH
    "Lighthouse's folder, node_modules/lighthouse (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_PUPPETEER "" CACHE PATH
    "puppeteer-core's folder, node_modules/puppeteer-core (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
function(vormikan_look_up_npm_file tool setting program default)
    set(file "${${setting}}")
    if(NOT file)
        set(file "${PROJECT_SOURCE_DIR}/build/npm/node_modules/${default}")
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_${program} "${file}")
    set_property(GLOBAL APPEND PROPERTY VORMIKAN_TEST_PROGRAMS ${program})
    vormikan_found(${tool} "${VORMIKAN_TOOL_${tool}_WHY}" "${file}")
endfunction()
function(vormikan_look_up_axe_core)
    vormikan_look_up_npm_file(axe_core VORMIKAN_AXE_CORE AXE_CORE_FILE axe-core/axe.min.js)
endfunction()
function(vormikan_look_up_vnu)
    vormikan_look_up_npm_file(vnu VORMIKAN_VNU_JAR VNU_JAR_FILE vnu-jar/build/dist/vnu.jar)
endfunction()
function(vormikan_look_up_lighthouse)
    vormikan_look_up_npm_file(lighthouse VORMIKAN_LIGHTHOUSE LIGHTHOUSE_DIR lighthouse)
endfunction()
function(vormikan_look_up_puppeteer)
    vormikan_look_up_npm_file(puppeteer VORMIKAN_PUPPETEER PUPPETEER_DIR puppeteer-core)
endfunction()

# Open Watcom: the folder it was installed into, which its own tools need in
# WATCOM, with wcl and wlink in its binl64 folder.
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
    set(wcl "")
    if(folder)
        set(wcl "${folder}/binl64/wcl")
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_WATCOM_DIR "${folder}")
    set_property(GLOBAL APPEND PROPERTY VORMIKAN_TEST_PROGRAMS WATCOM_DIR)
    vormikan_found(open_watcom "${VORMIKAN_TOOL_open_watcom_WHY}" "${wcl}")
endfunction()

function(vormikan_look_up_jwasm)
    if(VORMIKAN_JWASM)
        set(jwasm "${VORMIKAN_JWASM}")
    else()
        find_program(VORMIKAN_JWASM_ON_PATH jwasm)
        set(jwasm "${VORMIKAN_JWASM_ON_PATH}")
        if(NOT jwasm AND VORMIKAN_TOOLCHAINS_DIR)
            vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/jwasm-env"
                "${toolchains_work}/jwasm" "command -v jwasm" jwasm)
        endif()
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_JWASM_PROGRAM "${jwasm}")
    set_property(GLOBAL APPEND PROPERTY VORMIKAN_TEST_PROGRAMS JWASM_PROGRAM)
    vormikan_found(jwasm "${VORMIKAN_TOOL_jwasm_WHY}" "${jwasm}")
endfunction()

# The FreeDOS kernel, booted in QEMU: KERNEL.SYS with the FAT12 boot sector
# FAT12.BIN beside it. Its build needs Open Watcom and NASM.
function(vormikan_look_up_freedos_kernel)
    set(kernel "")
    if(VORMIKAN_FREEDOS_KERNEL)
        set(kernel "${VORMIKAN_FREEDOS_KERNEL}")
    elseif(VORMIKAN_TOOLCHAINS_DIR)
        vormikan_tool_path(watcom WATCOM_DIR)
        vormikan_tool_path(nasm NASM)
        vormikan_missing(no_kernel_tools open_watcom nasm)
        if(NOT no_kernel_tools)
            get_filename_component(nasm_dir "${nasm}" DIRECTORY)
            vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/freedos-kernel-env"
                "${toolchains_work}/freedos-kernel"
                [[printf '%s/KERNEL.SYS' "$FREEDOS_KERNEL_DIR"]] kernel
                "WATCOM=${watcom}" "PATH=${nasm_dir}:$ENV{PATH}")
        endif()
    endif()
    set(boot_sector "")
    if(kernel)
        get_filename_component(kernel_dir "${kernel}" DIRECTORY)
        set(boot_sector "${kernel_dir}/FAT12.BIN")
    endif()
    set_property(GLOBAL PROPERTY VORMIKAN_FREEDOS_KERNEL_FILE "${kernel}")
    set_property(GLOBAL PROPERTY VORMIKAN_FREEDOS_BOOT_SECTOR "${boot_sector}")
    set_property(GLOBAL APPEND PROPERTY VORMIKAN_TEST_PROGRAMS
        FREEDOS_KERNEL_FILE FREEDOS_BOOT_SECTOR)
    vormikan_found(freedos_kernel "${VORMIKAN_TOOL_freedos_kernel_WHY}"
        "${kernel}" "${boot_sector}")
endfunction()

# vormikan_missing(OUT TOOL...): looks the TOOLs up where they were not yet;
# OUT is the line of the first of them that is missing, or empty when all
# are there.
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

# vormikan_tool_path(OUT PROGRAM): looks up the tool of PROGRAM (a program
# of a row's PROGRAMS, or one of VORMIKAN_FOUND_PATHS) where it was not
# yet, and gives the path found for PROGRAM, empty where it is missing.
function(vormikan_tool_path out program)
    if(NOT DEFINED VORMIKAN_PROGRAM_TOOL_${program})
        message(FATAL_ERROR "cmake/tools.cmake: no tool has the program ${program}")
    endif()
    vormikan_look_up(${VORMIKAN_PROGRAM_TOOL_${program}})
    vormikan_found_path(path ${program})
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# vormikan_tool_files(OUT TOOL): the files found for TOOL, each a line of
# its path, a tab and the line that says why it may be missing: its
# programs, or what its look-up found (Open Watcom's folder, JWasm, the
# FreeDOS kernel's files, the npm packages' files). A test that finds one
# gone since configure is skipped with that line (cmake/testing.cmake).
# Empty for a library, which the test programs have linked in already.
function(vormikan_tool_files out tool)
    vormikan_look_up(${tool})
    get_property(why GLOBAL PROPERTY VORMIKAN_WHY_${tool})
    set(variables)
    foreach(program IN LISTS VORMIKAN_TOOL_${tool}_PROGRAMS)
        string(REGEX REPLACE ":.*" "" variable "${program}")
        list(APPEND variables ${variable})
    endforeach()
    foreach(variable IN LISTS VORMIKAN_FOUND_PATHS)
        if(VORMIKAN_PROGRAM_TOOL_${variable} STREQUAL tool)
            list(APPEND variables ${variable})
        endif()
    endforeach()
    set(files "")
    foreach(variable IN LISTS variables)
        vormikan_found_path(path ${variable})
        if(NOT path STREQUAL "")
            string(APPEND files "${path}\t${why}\n")
        endif()
    endforeach()
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# vormikan_found_path(OUT PROGRAM): the path found for PROGRAM, empty where
# its tool is missing or was not looked up.
function(vormikan_found_path out program)
    get_property(value GLOBAL PROPERTY VORMIKAN_${program} SET)
    if(value)
        get_property(value GLOBAL PROPERTY VORMIKAN_${program})
    else()
        set(value "${VORMIKAN_${program}}")
    endif()
    if(value MATCHES "-NOTFOUND$")
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# vormikan_require_tools(WHAT TOOL...): records the TOOLs that WHAT needs
# and are missing, for vormikan_report_missing_tools to stop on where
# VORMIKAN_REQUIRE_ALL_TESTS is on.
function(vormikan_require_tools what)
    foreach(tool IN LISTS ARGN)
        vormikan_look_up(${tool})
        if(VORMIKAN_MISSING_${tool})
            set_property(GLOBAL APPEND PROPERTY VORMIKAN_MISSING_NEEDED
                "  ${VORMIKAN_MISSING_${tool}} (for ${what})")
        endif()
    endforeach()
endfunction()

# vormikan_report_missing_tools(): says which of the tools looked up are
# missing, and stops where VORMIKAN_REQUIRE_ALL_TESTS is on and a test
# needs one; writes the tools file for the tests.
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
        message(STATUS "Not found, so that what needs them (tests, examples, packages of the release) is left out:\n${text}")
    endif()
    get_property(needed GLOBAL PROPERTY VORMIKAN_MISSING_NEEDED)
    if(needed AND VORMIKAN_REQUIRE_ALL_TESTS)
        list(REMOVE_DUPLICATES needed)
        list(JOIN needed "\n" text)
        message(FATAL_ERROR "VORMIKAN_REQUIRE_ALL_TESTS is ON, but some tests cannot run:\n${text}")
    endif()
endfunction()
