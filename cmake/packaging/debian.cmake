# Installs vormikan in the layout of a Debian system (under any prefix) and
# packages it as a native Debian package:
#
#   bin/vormikan
#   share/man/man1/vormikan.1.gz
#   share/doc/vormikan/copyright       machine-readable, with the licence
#   share/doc/vormikan/changelog.gz    CHANGELOG
#   share/vormikan/                    the NASM macro and the CMake script
#   share/cmake/vormikan/              the CMake package, for find_package
#
# "cmake --build FOLDER --target deb" makes the package the same, byte for
# byte, wherever and whenever it is built from the same commit.

include(GNUInstallDirs)

# The changelog's newest entry must be this version, or the package would
# describe another release.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^vormikan \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR
        "CHANGELOG begins with \"${changelog_head}\", not with version ${PROJECT_VERSION}")
endif()

configure_file(doc/vormikan.1.in doc/vormikan.1 @ONLY)

# DEP-5: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright)
add_custom_command(OUTPUT ${copyright}
    COMMAND ${CMAKE_COMMAND} -D LICENSE=${PROJECT_SOURCE_DIR}/LICENSE -D OUTPUT=${copyright}
            "-D CONTACT=${VORMIKAN_MAINTAINER}"
            -P ${CMAKE_CURRENT_LIST_DIR}/debian_copyright.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/debian_copyright.cmake
    COMMENT "Writing the Debian copyright file"
    VERBATIM)

# gzip -n leaves out the file's name and time, which would differ from one
# build to the next; -9 is what Debian asks for.
find_program(VORMIKAN_GZIP gzip REQUIRED)
set(compressed)
foreach(pair "doc/vormikan.1|${CMAKE_CURRENT_BINARY_DIR}/doc/vormikan.1"
             "doc/changelog|${PROJECT_SOURCE_DIR}/CHANGELOG")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${VORMIKAN_GZIP} -9n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${name}")
    list(APPEND compressed ${output})
endforeach()
add_custom_target(debian_docs ALL DEPENDS ${compressed} ${copyright})

# "cmake --install" first records, in install_folders.txt, the folders it
# is about to make, for the uninstall target (uninstall.cmake) to remove
# again with the files of install_manifest.txt. Its own component keeps this
# out of CPack's install.
set(install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}
    ${CMAKE_INSTALL_DATADIR}/vormikan ${CMAKE_INSTALL_DATADIR}/cmake/vormikan)
install(CODE "
    set(folders_file \"${CMAKE_CURRENT_BINARY_DIR}/install_folders.txt\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/record_folders.cmake\")
    vormikan_record_folders(\"\${folders_file}\" \"\${CMAKE_INSTALL_PREFIX}\" ${install_folders})"
    COMPONENT uninstall_record)
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -D MANIFEST=${CMAKE_CURRENT_BINARY_DIR}/install_manifest.txt
            -D FOLDERS=${CMAKE_CURRENT_BINARY_DIR}/install_folders.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
    COMMENT "Removing what \"cmake --install\" installed from this folder"
    VERBATIM)

install(TARGETS vormikan EXPORT vormikanTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# strip leaves the compilers' version notes in .comment, which a packaged
# program has no use for.
if(CMAKE_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:vormikan>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/vormikan.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${copyright} ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES nasm/include_masm_tables.inc cmake/write_tables.cmake
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vormikan)

# The CMake package: an imported vormikan::vormikan and vormikan_write_tables.
# Running the tool does not depend on the consumer's architecture, so it
# lies under share, where find_package looks as well.
include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_DATADIR}/cmake/vormikan)
set(VORMIKAN_SCRIPT_DIR ${CMAKE_INSTALL_DATADIR}/vormikan)
configure_package_config_file(cmake/vormikanConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/vormikanConfig.cmake
    INSTALL_DESTINATION ${package_dir}
    PATH_VARS VORMIKAN_SCRIPT_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/vormikanConfigVersion.cmake
    COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vormikanConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/vormikanConfigVersion.cmake
              cmake/vormikan_write_tables.cmake
    DESTINATION ${package_dir})
install(EXPORT vormikanTargets NAMESPACE vormikan:: DESTINATION ${package_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary line is the project's description; this is the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"vormikan computes, bit by bit, the 256-entry lookup tables of the reflected
CRC-16 (polynomial 0x8005, shift constant 0xA001, CRC-16/ARC) and the IEEE
802.3 CRC-32 (shift constant 0xEDB88320) and writes them to standard output
as x86 assembler source in the Intel/MASM style: a label line and dw or dd
lines of 0XXXXh constants for each table, ready to include from MASM-syntax
assemblers such as JWasm or, through the macro that comes with it, NASM.
It is meant for programs written in assembler for x86 and 16-bit DOS.")

# CPack writes the members of the .deb with the modes that the umask leaves,
# so the package's own command fixes it, as dpkg-buildpackage does.
add_custom_target(deb
    COMMAND sh -c "umask 022 && exec \"$0\" -G DEB --config CPackConfig.cmake"
            ${CMAKE_CPACK_COMMAND}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Packaging vormikan for Debian"
    VERBATIM)
add_dependencies(deb vormikan debian_docs)
