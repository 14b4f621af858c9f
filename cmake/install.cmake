# What "cmake --install" gives a user. On DOS, Windows and the web the
# platform's packaging module installs its own layout (cmake/platforms.cmake);
# everywhere else this installs vormikan in the layout of a Debian system,
# under any prefix, in two components:
#
#   vormikan_runtime      bin/vormikan
#                         share/man/man1/vormikan.1.gz
#                         share/doc/vormikan/copyright      machine-readable, with the licence
#                         share/doc/vormikan/changelog.gz   CHANGELOG
#   vormikan_development  share/vormikan/                   the NASM and FASM macros and the CMake script
#                         share/cmake/vormikan/             the CMake package, for find_package
#
# and the build folder itself is a CMake package too (export()), so that
# find_package(vormikan) works with -D vormikan_DIR=<build folder>.
#
# Where vormikan is the top-level project, "cmake --install" also records
# what it installed, the folders it made and where (install_record.cmake),
# for the uninstall target (uninstall.cmake) to remove again, and nothing
# else.

vormikan_platform_of_build(platform)
if(platform AND NOT platform STREQUAL "linux")
    return()
endif()

include(GNUInstallDirs)

# The manual page, its table of CRC models from the README's, and the
# changelog, compressed with gzip -n, which leaves out the file's name and
# time that would differ from one build to the next; -9 is what Debian
# asks for.
vormikan_text(doc/vormikan.1.in ${PROJECT_BINARY_DIR}/doc/vormikan.1)
vormikan_tool_path(gzip GZIP)
if(NOT gzip)
    message(FATAL_ERROR "gzip is needed to install the manual page (Debian package gzip)")
endif()
set(compressed)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
foreach(pair "doc/vormikan.1|${PROJECT_BINARY_DIR}/doc/vormikan.1"
             "doc/changelog|${PROJECT_SOURCE_DIR}/CHANGELOG")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    set(output ${PROJECT_BINARY_DIR}/${name}.gz)
    # Through sh, so that the redirect is VERBATIM too: a "$" in a folder's
    # name is then the shell's to leave alone, not make's to expand.
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "exec \"$1\" -9n -c \"$2\" > \"$3\"" sh ${gzip} ${source} ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    list(APPEND compressed ${output})
endforeach()

# DEP-5: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
set(copyright ${PROJECT_BINARY_DIR}/doc/copyright)
add_custom_command(OUTPUT ${copyright}
    COMMAND ${CMAKE_COMMAND} -D LICENSE=${PROJECT_SOURCE_DIR}/LICENSE -D OUTPUT=${copyright}
            -D FACTS=${VORMIKAN_FACTS_FILE}
            -P ${PROJECT_SOURCE_DIR}/cmake/debian_copyright.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/debian_copyright.cmake
            ${VORMIKAN_FACTS_FILE}
    COMMENT "Writing the Debian copyright file"
    VERBATIM)
add_custom_target(vormikan_docs ALL DEPENDS ${compressed} ${copyright})
# The manual page is one of vormikan_texts, made there first, so that a
# parallel make does not write it twice at once.
add_dependencies(vormikan_docs vormikan_texts)

set(runtime COMPONENT vormikan_runtime)
set(development COMPONENT vormikan_development)
set(install_record ${PROJECT_BINARY_DIR}/install_record.txt)
set(install_part_record ${PROJECT_BINARY_DIR}/install_record_component.txt)
set(install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}
    ${CMAKE_INSTALL_DATADIR}/vormikan ${CMAKE_INSTALL_DATADIR}/cmake/vormikan)
# vormikan_install_files(FOLDER COMPONENT FILE...): installs the FILEs into
# FOLDER under the prefix, and names each, with its folder, among the files
# an install may write, which the record written before it holds.
function(vormikan_install_files folder component)
    install(FILES ${ARGN} DESTINATION ${folder} COMPONENT ${component})
    foreach(file IN LISTS ARGN)
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
        set_property(GLOBAL APPEND_STRING PROPERTY VORMIKAN_INSTALL_SOURCES "${folder}\n${file}\n")
    endforeach()
endfunction()
if(PROJECT_IS_TOP_LEVEL)
    # Before anything is installed, whatever the component: a prefix or
    # DESTDIR that cannot be recorded is refused, and the record of what
    # the install may write is written: the files of
    # vormikan_install_files and the program (a folder under the prefix
    # and the file, two lines each, in install_sources-<config>.txt), and
    # the export's files, which CMake writes into a folder of its own.
    set(install_sources ${PROJECT_BINARY_DIR}/install_sources-$<CONFIG>.txt)
    install(CODE "
        include([==[${PROJECT_SOURCE_DIR}/cmake/install_record.cmake]==])
        set(vormikan_sources \"\")
        set(vormikan_sources_file [==[${PROJECT_BINARY_DIR}/install_sources-]==])
        string(APPEND vormikan_sources_file \"\${CMAKE_INSTALL_CONFIG_NAME}.txt\")
        if(EXISTS \"\${vormikan_sources_file}\")
            file(READ \"\${vormikan_sources_file}\" vormikan_sources)
        endif()
        vormikan_glob_escape(vormikan_exports [==[${PROJECT_BINARY_DIR}/CMakeFiles/Export]==])
        file(GLOB vormikan_exports \"\${vormikan_exports}/*/vormikanTargets*.cmake\")
        foreach(vormikan_export IN LISTS vormikan_exports)
            string(APPEND vormikan_sources [==[${CMAKE_INSTALL_DATADIR}/cmake/vormikan]==] \"\n\${vormikan_export}\n\")
        endforeach()
        set(vormikan_strip [==[${CMAKE_STRIP}]==])
        set(vormikan_objcopy [==[${CMAKE_OBJCOPY}]==])
        vormikan_install_begins([==[${install_record}]==] [==[${install_part_record}]==]
            \"\${vormikan_sources}\" ${install_folders})"
        ALL_COMPONENTS)
endif()

install(TARGETS vormikan EXPORT vormikanTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${runtime})
# strip leaves the compilers' version notes in .comment, which a packaged
# program has no use for.
if(CMAKE_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:vormikan>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()"
        ${runtime})
endif()
vormikan_install_files(${CMAKE_INSTALL_MANDIR}/man1 vormikan_runtime
    ${PROJECT_BINARY_DIR}/doc/vormikan.1.gz)
vormikan_install_files(${CMAKE_INSTALL_DOCDIR} vormikan_runtime
    ${copyright} ${PROJECT_BINARY_DIR}/doc/changelog.gz)
vormikan_install_files(${CMAKE_INSTALL_DATADIR}/vormikan vormikan_development
    nasm/include_masm_tables.inc nasm/fasm_masm_label.inc cmake/write_tables.cmake)

# The CMake package: an imported vormikan::vormikan and vormikan_write_tables.
# Running the tool does not depend on the consumer's architecture, so it
# lies under share, where find_package looks as well.
include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_DATADIR}/cmake/vormikan)
set(VORMIKAN_SCRIPT_DIR ${CMAKE_INSTALL_DATADIR}/vormikan)
set(VORMIKAN_FUNCTION_DIR ${package_dir})
configure_package_config_file(cmake/vormikanConfig.cmake.in
    ${PROJECT_BINARY_DIR}/install/vormikanConfig.cmake
    INSTALL_DESTINATION ${package_dir}
    PATH_VARS VORMIKAN_SCRIPT_DIR VORMIKAN_FUNCTION_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vormikanConfigVersion.cmake
    COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
vormikan_install_files(${package_dir} vormikan_development
    ${PROJECT_BINARY_DIR}/install/vormikanConfig.cmake
    ${PROJECT_BINARY_DIR}/vormikanConfigVersion.cmake
    cmake/vormikan_write_tables.cmake)
install(EXPORT vormikanTargets NAMESPACE vormikan:: DESTINATION ${package_dir} ${development})

# The same package in the build folder, with the scripts where they lie in
# the source tree. A cross-compiled vormikan does not run here, so only a
# native build offers itself so.
if(NOT CMAKE_CROSSCOMPILING)
    export(EXPORT vormikanTargets NAMESPACE vormikan::
        FILE ${PROJECT_BINARY_DIR}/vormikanTargets.cmake)
    set(VORMIKAN_SCRIPT_DIR ${PROJECT_SOURCE_DIR}/cmake)
    set(VORMIKAN_FUNCTION_DIR ${PROJECT_SOURCE_DIR}/cmake)
    configure_package_config_file(cmake/vormikanConfig.cmake.in
        ${PROJECT_BINARY_DIR}/vormikanConfig.cmake
        INSTALL_DESTINATION ${PROJECT_BINARY_DIR}
        PATH_VARS VORMIKAN_SCRIPT_DIR VORMIKAN_FUNCTION_DIR
        INSTALL_PREFIX ${PROJECT_BINARY_DIR})
endif()

if(PROJECT_IS_TOP_LEVEL)
    get_property(sources GLOBAL PROPERTY VORMIKAN_INSTALL_SOURCES)
    file(GENERATE OUTPUT ${install_sources}
        CONTENT "${CMAKE_INSTALL_BINDIR}\n$<TARGET_FILE:vormikan>\n${sources}")
    # After everything was installed, the record: the files, the folders
    # this install made and where it went. The last rule of the top folder,
    # whose subfolders install nothing.
    install(CODE "vormikan_install_ends([==[${install_record}]==] [==[${install_part_record}]==])"
        ALL_COMPONENTS)
    add_custom_target(uninstall
        COMMAND ${CMAKE_COMMAND} -D RECORD=${install_record} -D PART=${install_part_record}
                -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
        COMMENT "Removing what the last \"cmake --install\" from this folder installed"
        VERBATIM)
endif()
