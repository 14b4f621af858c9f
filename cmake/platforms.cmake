# The platforms vormikan is built and packaged for, one row each. The rest
# of the build follows from this table: which packaging module a build
# includes (by its toolchain file, or else its CMAKE_SYSTEM_NAME), the
# package's file name, which packages the release makes (each from its
# preset, where the tools the row needs are there), each platform's build
# and package tests, how its program is run and their label, and the Debian
# packages that scripts/check installs for them. Adding a platform is a
# toolchain file, a preset that names it, a row here, a row of
# tests/packages.table, and a packaging module where its package differs
# from the others.
#
#   vormikan_platform(NAME SYSTEM <CMAKE_SYSTEM_NAME> PRESET <preset>
#       [TOOLCHAIN <file under cmake/toolchains>] NEEDS <tool>...
#       MODULE <file under cmake/packaging> TARGET <target that packages>
#       PACKAGE <file name, with <version> and <arch> to fill in>
#       [ARCH <Debian architecture>] PROGRAM <file in the build folder>
#       RUNNER <runner> [RUNNER_NEEDS <tool>...] [RUNNER_SYSROOT <folder>])
#
# NAME is also the label of the platform's tests (ctest -L NAME), which
# takes it as a regular expression: so no name may hold another label, or
# lie within one (vormikan_check_labels, cmake/testing.cmake). NEEDS are
# tools of cmake/tools.cmake that building and packaging need. TARGET is the
# target of the platform's build folder that makes its package: CPack's own
# "package", or one of the module's. ARCH, the architecture of the package's
# program in Debian's words, is what <arch> stands for; without it, the
# build machine's own (dpkg --print-architecture), as for a native build.
# PROGRAM is the program that the build makes and its tests run.
#
# RUNNER says how the program is run here, with the tools of RUNNER_NEEDS:
#
#   none       as it is: a program for the build machine itself
#   qemu-user  by the first program of the first tool of RUNNER_NEEDS
#              (qemu-<cpu>), called by name, since the system need not
#              have it registered to start such programs by itself; with
#              -L RUNNER_SYSROOT where the program is not static and needs
#              the shared libraries of that tree
#   wine       by the Wine of the first tool of RUNNER_NEEDS, in the tests'
#              own Wine prefix
#   dos        in DOSBox (tests/run_in_dosbox.sh); the DOS tests run it on
#              the FreeDOS kernel too, with tools of their own
#   browser    its page, in headless Chromium, which Node.js drives
#              (tests/browser_test.mjs)
#
# The package test runs the package's program the same way (all but the
# browser's, whose page the browser tests open), needing the runner's tools,
# and tests/runner_test.cpp runs the build's program with each way of
# failing to write that its runner can show (for none, qemu-user and wine).
#
# This file is read by the build and, in script mode, by the release command
# and cmake/debian_packages.cmake.

set(VORMIKAN_RUNNERS none qemu-user wine dos browser)
set(VORMIKAN_PLATFORMS)
macro(vormikan_platform name)
    cmake_parse_arguments(vormikan_platform ""
        "SYSTEM;PRESET;TOOLCHAIN;MODULE;TARGET;PACKAGE;ARCH;PROGRAM;RUNNER;RUNNER_SYSROOT"
        "NEEDS;RUNNER_NEEDS" ${ARGN})
    list(APPEND VORMIKAN_PLATFORMS ${name})
    foreach(field SYSTEM PRESET TOOLCHAIN MODULE TARGET PACKAGE ARCH PROGRAM RUNNER
                  RUNNER_SYSROOT NEEDS RUNNER_NEEDS)
        set(VORMIKAN_PLATFORM_${name}_${field} "${vormikan_platform_${field}}")
    endforeach()
endmacro()

vormikan_platform(linux SYSTEM Linux PRESET release
    NEEDS dpkg_dev
    MODULE debian.cmake TARGET deb
    PACKAGE "vormikan_<version>_<arch>.deb"
    PROGRAM vormikan RUNNER none)
vormikan_platform(dos SYSTEM DOS PRESET dos TOOLCHAIN open-watcom-dos.cmake
    NEEDS open_watcom zip
    MODULE freedos.cmake TARGET package
    PACKAGE "VORMIKAN.ZIP"
    PROGRAM vormikan.exe RUNNER dos RUNNER_NEEDS dosbox)
vormikan_platform(windows SYSTEM Windows PRESET windows TOOLCHAIN mingw-w64-x86_64.cmake
    NEEDS mingw zip
    MODULE windows.cmake TARGET package
    PACKAGE "vormikan-<version>-win64.zip"
    PROGRAM vormikan.exe RUNNER wine RUNNER_NEEDS wine)
vormikan_platform(web SYSTEM Emscripten PRESET web TOOLCHAIN emscripten.cmake
    NEEDS emscripten zip
    MODULE web.cmake TARGET package
    PACKAGE "vormikan-<version>-web.zip"
    PROGRAM page/vormikan.js RUNNER browser RUNNER_NEEDS node chromium)
vormikan_platform(arm64 SYSTEM Linux PRESET arm64 TOOLCHAIN aarch64-linux-gnu.cmake
    NEEDS aarch64_gcc archivers
    MODULE linux_archive.cmake TARGET package
    PACKAGE "vormikan-<version>-linux-<arch>.tar.gz" ARCH arm64
    PROGRAM vormikan RUNNER qemu-user RUNNER_NEEDS qemu_aarch64)
vormikan_platform(armhf SYSTEM Linux PRESET armhf TOOLCHAIN arm-linux-gnueabihf.cmake
    NEEDS armhf_gcc archivers
    MODULE linux_archive.cmake TARGET package
    PACKAGE "vormikan-<version>-linux-<arch>.tar.gz" ARCH armhf
    PROGRAM vormikan RUNNER qemu-user RUNNER_NEEDS qemu_arm)
vormikan_platform(riscv64 SYSTEM Linux PRESET riscv64 TOOLCHAIN riscv64-linux-gnu.cmake
    NEEDS riscv64_gcc archivers
    MODULE linux_archive.cmake TARGET package
    PACKAGE "vormikan-<version>-linux-<arch>.tar.gz" ARCH riscv64
    PROGRAM vormikan RUNNER qemu-user RUNNER_NEEDS qemu_riscv64)

# vormikan_platform_of_build(OUT): the platform that this build is for: the
# row whose toolchain file the build uses, else the first row without a
# toolchain file, or with any (a toolchain file of the user's own), whose
# SYSTEM is CMAKE_SYSTEM_NAME; empty where none is.
function(vormikan_platform_of_build out)
    set(${out} "" PARENT_SCOPE)
    get_filename_component(toolchain "${CMAKE_TOOLCHAIN_FILE}" NAME)
    foreach(pass toolchain native system)
        foreach(platform IN LISTS VORMIKAN_PLATFORMS)
            set(row_toolchain "${VORMIKAN_PLATFORM_${platform}_TOOLCHAIN}")
            if(pass STREQUAL "toolchain")
                set(match FALSE)
                if(toolchain AND row_toolchain STREQUAL toolchain)
                    set(match TRUE)
                endif()
            elseif(pass STREQUAL "native")
                set(match FALSE)
                if(NOT row_toolchain AND VORMIKAN_PLATFORM_${platform}_SYSTEM STREQUAL CMAKE_SYSTEM_NAME)
                    set(match TRUE)
                endif()
            else()
                set(match FALSE)
                if(VORMIKAN_PLATFORM_${platform}_SYSTEM STREQUAL CMAKE_SYSTEM_NAME)
                    set(match TRUE)
                endif()
            endif()
            if(match)
                set(${out} ${platform} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
endfunction()

# vormikan_platform_arch(OUT PLATFORM): PLATFORM's architecture, in
# Debian's words: its row's ARCH, else the build machine's, as dpkg gives
# it; empty where neither is known.
function(vormikan_platform_arch out platform)
    set(arch "${VORMIKAN_PLATFORM_${platform}_ARCH}")
    if(NOT arch)
        get_property(asked GLOBAL PROPERTY VORMIKAN_BUILD_MACHINE_ARCH SET)
        if(NOT asked)
            execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE machine
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
            if(NOT status STREQUAL "0")
                set(machine "")
            endif()
            set_property(GLOBAL PROPERTY VORMIKAN_BUILD_MACHINE_ARCH "${machine}")
        endif()
        get_property(arch GLOBAL PROPERTY VORMIKAN_BUILD_MACHINE_ARCH)
    endif()
    set(${out} "${arch}" PARENT_SCOPE)
endfunction()

# vormikan_package_name(OUT PLATFORM VERSION): the file name of PLATFORM's
# package for VERSION (which may be "<version>", to keep it a pattern), its
# <arch> the platform's; where that is not known, <arch> stays.
function(vormikan_package_name out platform version)
    vormikan_platform_arch(arch ${platform})
    set(name "${VORMIKAN_PLATFORM_${platform}_PACKAGE}")
    string(REPLACE "<version>" "${version}" name "${name}")
    if(arch)
        string(REPLACE "<arch>" "${arch}" name "${name}")
    endif()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# vormikan_check_platforms(SOURCE_DIR): that each row names a runner of
# those above, with the tool that runs its program where it needs one;
# that each row's preset exists in CMakePresets.json and names the row's
# toolchain file, and that MANIFEST names the file as one of the project's
# (the build_manifest test holds MANIFEST to git's list): a toolchain file
# that is not would be missing from the source archive, and every release
# made from it would fail.
function(vormikan_check_platforms source_dir)
    file(READ "${source_dir}/CMakePresets.json" presets)
    string(JSON count LENGTH "${presets}" configurePresets)
    math(EXPR last "${count} - 1")
    set(manifest)
    if(EXISTS "${source_dir}/MANIFEST")
        file(STRINGS "${source_dir}/MANIFEST" manifest)
    endif()
    foreach(platform IN LISTS VORMIKAN_PLATFORMS)
        set(runner "${VORMIKAN_PLATFORM_${platform}_RUNNER}")
        if(NOT runner IN_LIST VORMIKAN_RUNNERS)
            list(JOIN VORMIKAN_RUNNERS ", " runners)
            message(FATAL_ERROR "cmake/platforms.cmake: the ${platform} platform's RUNNER is \"${runner}\", none of ${runners}")
        endif()
        if(runner MATCHES "^(qemu-user|wine)$" AND NOT VORMIKAN_PLATFORM_${platform}_RUNNER_NEEDS)
            message(FATAL_ERROR "cmake/platforms.cmake: the ${platform} platform's runner ${runner} needs a tool in RUNNER_NEEDS, whose first program runs the platform's program")
        endif()
        set(preset "${VORMIKAN_PLATFORM_${platform}_PRESET}")
        set(toolchain "${VORMIKAN_PLATFORM_${platform}_TOOLCHAIN}")
        set(found FALSE)
        foreach(i RANGE ${last})
            string(JSON name GET "${presets}" configurePresets ${i} name)
            if(name STREQUAL preset)
                set(found TRUE)
                string(JSON named ERROR_VARIABLE no_toolchain
                    GET "${presets}" configurePresets ${i} toolchainFile)
                if(no_toolchain)
                    set(named "")
                endif()
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "cmake/platforms.cmake: the ${platform} platform's preset ${preset} is not in CMakePresets.json")
        endif()
        set(expected "")
        if(toolchain)
            set(expected "\${sourceDir}/cmake/toolchains/${toolchain}")
        endif()
        if(NOT named STREQUAL expected)
            message(FATAL_ERROR "cmake/platforms.cmake: the ${platform} platform's toolchain file is \"${toolchain}\", but its preset ${preset} names \"${named}\"")
        endif()
        if(toolchain AND NOT "cmake/toolchains/${toolchain}" IN_LIST manifest)
            message(WARNING "cmake/toolchains/${toolchain}, the ${platform} platform's toolchain file, is not in MANIFEST: add it to git (git add) and to MANIFEST (git ls-files > MANIFEST), or the source archive and every release made from it will lack it")
        endif()
    endforeach()
endfunction()
