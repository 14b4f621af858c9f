# Finds, once, every tool outside the compiler that the build, the release
# command and the tests use. Each is found the way users install it; Open
# Watcom, JWasm and the FreeDOS kernel, which no Debian package serves, also
# from the scripts of a toolchains folder (by default ../shared/toolchains
# beside the project) when that folder exists. Whatever uses a tool is given
# the path found here.
#
# For every tool NAME that is missing, VORMIKAN_MISSING_<NAME> holds one line
# that says what is missing and where to get it; tests that need it are then
# reported as skipped with that line (see vormikan_missing below). With
# VORMIKAN_REQUIRE_ALL_TESTS and tests on, a missing tool is a configure
# error instead.

set(VORMIKAN_OPTIONAL_TOOLS)

# vormikan_tool(NAME WHY_NOT VARIABLE...): records NAME as there where every
# VARIABLE names a file that exists, else as missing, for the reason WHY_NOT.
macro(vormikan_tool name why_not)
    list(APPEND VORMIKAN_OPTIONAL_TOOLS ${name})
    set(VORMIKAN_MISSING_${name} "")
    foreach(variable ${ARGN})
        if(NOT ${variable} OR NOT EXISTS "${${variable}}")
            set(VORMIKAN_MISSING_${name} "${why_not}")
        endif()
    endforeach()
endmacro()

# vormikan_toolchain_env(SCRIPT SHELL_WORDS OUT [NAME=VALUE...]): runs one of
# the toolchain folder's scripts, which unpack or build a tool and print the
# shell line that puts it to use, and sets OUT to what SHELL_WORDS print
# after that line ran. NAME=VALUEs are set in the script's environment.
function(vormikan_toolchain_env script shell_words out)
    set(${out} "" PARENT_SCOPE)
    if(NOT EXISTS "${script}")
        return()
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${ARGN}
                sh -c "line=$(sh \"$1\") && eval \"$line\" && ${shell_words}" sh "${script}"
        OUTPUT_VARIABLE value ERROR_VARIABLE error RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
        set(${out} "${value}" PARENT_SCOPE)
    else()
        message(STATUS "${script} failed: ${error}")
    endif()
endfunction()

find_program(NASM_EXECUTABLE nasm)
vormikan_tool(nasm "NASM is not installed (Debian package nasm)" NASM_EXECUTABLE)

find_program(VORMIKAN_DOSBOX dosbox)
vormikan_tool(dosbox "DOSBox is not installed (Debian package dosbox)" VORMIKAN_DOSBOX)

find_program(VORMIKAN_MKFS_FAT mkfs.fat PATHS /sbin /usr/sbin)
find_program(VORMIKAN_MCOPY mcopy)
find_program(VORMIKAN_MDIR mdir)
vormikan_tool(fat_tools
    "mkfs.fat, mcopy and mdir are not installed (Debian packages dosfstools and mtools)"
    VORMIKAN_MKFS_FAT VORMIKAN_MCOPY VORMIKAN_MDIR)

find_program(VORMIKAN_UNZIP unzip)
find_program(VORMIKAN_ZIP zip)
vormikan_tool(zip "zip and unzip are not installed (Debian packages zip and unzip)"
    VORMIKAN_UNZIP VORMIKAN_ZIP)

# What the packages are made and read with; every Debian machine has them
# but git, which a source archive does without.
find_program(VORMIKAN_GIT git)
find_program(VORMIKAN_TAR tar)
find_program(VORMIKAN_GZIP gzip)
find_program(VORMIKAN_SHA256SUM sha256sum)
vormikan_tool(archivers "tar, gzip and sha256sum are not installed (Debian packages tar, gzip, coreutils)"
    VORMIKAN_TAR VORMIKAN_GZIP VORMIKAN_SHA256SUM)
find_program(VORMIKAN_READELF readelf)
find_program(VORMIKAN_OBJDUMP objdump)
vormikan_tool(binutils "readelf and objdump are not installed (Debian package binutils)"
    VORMIKAN_READELF VORMIKAN_OBJDUMP)

find_program(VORMIKAN_GROFF groff)
vormikan_tool(groff "groff is not installed (Debian package groff-base)" VORMIKAN_GROFF)

find_program(VORMIKAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VORMIKAN_DPKG_DEB dpkg-deb)
vormikan_tool(dpkg_dev "dpkg-shlibdeps is not installed (Debian package dpkg-dev)"
    VORMIKAN_DPKG_SHLIBDEPS VORMIKAN_DPKG_DEB)

find_program(VORMIKAN_VALGRIND valgrind)
find_program(VORMIKAN_TIME time PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VORMIKAN_HYPERFINE hyperfine)
vormikan_tool(benchmark_tools
    "valgrind, GNU time and hyperfine are not installed (Debian packages valgrind, time and hyperfine)"
    VORMIKAN_VALGRIND VORMIKAN_TIME VORMIKAN_HYPERFINE)

find_program(VORMIKAN_LINTIAN lintian)
vormikan_tool(lintian "lintian is not installed (Debian package lintian)" VORMIKAN_LINTIAN)

# Open Watcom: the folder it was installed into, which its own tools need in
# WATCOM, with wcl and wlink in its binl64 folder.
set(VORMIKAN_WATCOM_DIR "")
if(VORMIKAN_OPEN_WATCOM)
    set(VORMIKAN_WATCOM_DIR "${VORMIKAN_OPEN_WATCOM}")
elseif(NOT "$ENV{WATCOM}" STREQUAL "")
    set(VORMIKAN_WATCOM_DIR "$ENV{WATCOM}")
else()
    vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/open-watcom-env"
        [[printf '%s' "$WATCOM"]] VORMIKAN_WATCOM_DIR)
endif()
set(VORMIKAN_WCL "")
if(VORMIKAN_WATCOM_DIR)
    set(VORMIKAN_WCL "${VORMIKAN_WATCOM_DIR}/binl64/wcl")
endif()
vormikan_tool(open_watcom
    "Open Watcom v2 is not installed: get it from github.com/open-watcom/open-watcom-v2/releases, then set WATCOM to its folder or configure with -D VORMIKAN_OPEN_WATCOM=<folder>"
    VORMIKAN_WCL)

if(VORMIKAN_JWASM)
    set(VORMIKAN_JWASM_EXECUTABLE "${VORMIKAN_JWASM}")
else()
    find_program(VORMIKAN_JWASM_ON_PATH jwasm)
    if(VORMIKAN_JWASM_ON_PATH)
        set(VORMIKAN_JWASM_EXECUTABLE "${VORMIKAN_JWASM_ON_PATH}")
    else()
        vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/jwasm-env"
            "command -v jwasm" VORMIKAN_JWASM_EXECUTABLE)
    endif()
endif()
vormikan_tool(jwasm
    "JWasm is not installed: build it from github.com/Baron-von-Riedesel/JWasm, then put jwasm on PATH or configure with -D VORMIKAN_JWASM=<file>"
    VORMIKAN_JWASM_EXECUTABLE)

find_program(VORMIKAN_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(VORMIKAN_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
vormikan_tool(mingw
    "the MinGW-w64 cross compiler is not installed (Debian package g++-mingw-w64-x86-64)"
    VORMIKAN_MINGW_CXX VORMIKAN_MINGW_OBJDUMP)

find_program(VORMIKAN_WINE NAMES wine64 wine HINTS /usr/lib/wine)
vormikan_tool(wine "Wine is not installed (Debian package wine64)" VORMIKAN_WINE)

# The FreeDOS kernel, booted in QEMU: KERNEL.SYS with the FAT12 boot sector
# FAT12.BIN beside it.
set(VORMIKAN_FREEDOS_KERNEL_FILE "")
if(VORMIKAN_FREEDOS_KERNEL)
    set(VORMIKAN_FREEDOS_KERNEL_FILE "${VORMIKAN_FREEDOS_KERNEL}")
elseif(VORMIKAN_WATCOM_DIR AND EXISTS "${VORMIKAN_TOOLCHAINS_DIR}/freedos-kernel-env")
    # Its build needs Open Watcom, NASM and cc.
    vormikan_toolchain_env("${VORMIKAN_TOOLCHAINS_DIR}/freedos-kernel-env"
        [[printf '%s/KERNEL.SYS' "$FREEDOS_KERNEL_DIR"]] VORMIKAN_FREEDOS_KERNEL_FILE
        "WATCOM=${VORMIKAN_WATCOM_DIR}")
endif()
set(VORMIKAN_FREEDOS_BOOT_SECTOR "")
if(VORMIKAN_FREEDOS_KERNEL_FILE)
    get_filename_component(kernel_dir "${VORMIKAN_FREEDOS_KERNEL_FILE}" DIRECTORY)
    set(VORMIKAN_FREEDOS_BOOT_SECTOR "${kernel_dir}/FAT12.BIN")
endif()
vormikan_tool(freedos_kernel
    "the FreeDOS kernel is not here: build it from github.com/FDOS/kernel, then configure with -D VORMIKAN_FREEDOS_KERNEL=<KERNEL.SYS> (FAT12.BIN beside it)"
    VORMIKAN_FREEDOS_KERNEL_FILE VORMIKAN_FREEDOS_BOOT_SECTOR)
find_program(VORMIKAN_QEMU qemu-system-i386)
vormikan_tool(qemu "QEMU is not installed (Debian package qemu-system-x86)" VORMIKAN_QEMU)

# Emscripten, for the web page, and a Chromium to load it in.
find_program(VORMIKAN_EMCC emcc)
vormikan_tool(emscripten "Emscripten is not installed (Debian packages emscripten and node-acorn)"
    VORMIKAN_EMCC)
find_program(VORMIKAN_CHROMIUM NAMES chromium chromium-browser google-chrome)
vormikan_tool(chromium "Chromium is not installed (Debian package chromium)" VORMIKAN_CHROMIUM)
find_program(VORMIKAN_NODE NAMES node nodejs)
vormikan_tool(node "Node.js is not installed (Debian package nodejs)" VORMIKAN_NODE)
# What the browser tests take from the npm registry, which
# tests/web/npm_ci.sh installs into build/npm as tests/web's lock file pins
# it; pdftotext reads the page's PDF, Java runs the Nu HTML checker.
set(VORMIKAN_NPM_FOLDER "${PROJECT_SOURCE_DIR}/build/npm/node_modules")
set(VORMIKAN_AXE_CORE "" CACHE FILEPATH
    "axe-core's axe.min.js, for the browser test (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_VNU_JAR "" CACHE FILEPATH
    "The Nu HTML checker's vnu.jar (empty: build/npm's, from tests/web/npm_ci.sh build/npm)")
set(VORMIKAN_AXE_CORE_FILE "${VORMIKAN_AXE_CORE}")
if(NOT VORMIKAN_AXE_CORE_FILE)
    set(VORMIKAN_AXE_CORE_FILE "${VORMIKAN_NPM_FOLDER}/axe-core/axe.min.js")
endif()
set(VORMIKAN_VNU_JAR_FILE "${VORMIKAN_VNU_JAR}")
if(NOT VORMIKAN_VNU_JAR_FILE)
    set(VORMIKAN_VNU_JAR_FILE "${VORMIKAN_NPM_FOLDER}/vnu-jar/build/dist/vnu.jar")
endif()
vormikan_tool(axe_core
    "axe-core is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_AXE_CORE=<axe.min.js>"
    VORMIKAN_AXE_CORE_FILE)
vormikan_tool(vnu
    "the Nu HTML checker is not installed: run tests/web/npm_ci.sh build/npm in the source folder, or configure with -D VORMIKAN_VNU_JAR=<vnu.jar>"
    VORMIKAN_VNU_JAR_FILE)
find_program(VORMIKAN_JAVA java)
vormikan_tool(java "Java is not installed (Debian package default-jre-headless)" VORMIKAN_JAVA)
find_program(VORMIKAN_PDFTOTEXT pdftotext)
vormikan_tool(poppler "pdftotext is not installed (Debian package poppler-utils)" VORMIKAN_PDFTOTEXT)

find_program(VORMIKAN_NINJA ninja)
vormikan_tool(ninja "Ninja is not installed (Debian package ninja-build)" VORMIKAN_NINJA)

set(missing_tools)
foreach(tool IN LISTS VORMIKAN_OPTIONAL_TOOLS)
    if(VORMIKAN_MISSING_${tool})
        list(APPEND missing_tools "  ${VORMIKAN_MISSING_${tool}}")
    endif()
endforeach()
if(missing_tools)
    list(JOIN missing_tools "\n" missing_text)
    if(VORMIKAN_REQUIRE_ALL_TESTS AND BUILD_TESTING)
        message(FATAL_ERROR
            "VORMIKAN_REQUIRE_ALL_TESTS is ON, but some tests cannot run:\n${missing_text}")
    endif()
    message(STATUS "Some tests will be skipped, and some packages not made:\n${missing_text}")
endif()

# vormikan_missing(OUT TOOL...): OUT is the line of the first of the TOOLs
# that is missing, or empty when all are there.
function(vormikan_missing out)
    foreach(tool IN LISTS ARGN)
        if(NOT DEFINED VORMIKAN_MISSING_${tool})
            message(FATAL_ERROR "vormikan_missing: no tool named ${tool}")
        endif()
        if(VORMIKAN_MISSING_${tool})
            set(${out} "${VORMIKAN_MISSING_${tool}}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()
