# The Debian package of what install.cmake installs, a native package made
# with dpkg's own tools by "cmake --build FOLDER --target deb" (the
# platform's package target, write_deb.cmake), the same, byte for byte,
# wherever and whenever it is built from the same commit.

# The control file, as a source package's debian/control: the fields that
# are the project's, which dpkg-gencontrol completes with the CHANGELOG's
# version, the architecture, Installed-Size and the dependencies that
# dpkg-shlibdeps finds. The summary line is the project's description.
set(deb_control ${PROJECT_BINARY_DIR}/debian_control)
set(deb_homepage "")
if(VORMIKAN_HOMEPAGE)
    set(deb_homepage "\nHomepage: ${VORMIKAN_HOMEPAGE}")
endif()
file(CONFIGURE OUTPUT ${deb_control} @ONLY CONTENT [[
Source: vormikan
Maintainer: @VORMIKAN_MAINTAINER@
Section: devel
Priority: optional@deb_homepage@

Package: vormikan
Architecture: any
Depends: ${shlibs:Depends}
Description: @PROJECT_DESCRIPTION@
 vormikan computes, bit by bit, the 256-entry lookup tables of the reflected
 CRC-16 (polynomial 0x8005, shift constant 0xA001, CRC-16/ARC) and the IEEE
 802.3 CRC-32 (shift constant 0xEDB88320) and writes them to standard output
 as x86 assembler source in the Intel/MASM style: a label line and dw or dd
 lines of 0XXXXh constants for each table, ready to include from MASM-syntax
 assemblers such as JWasm or, through the macro that comes with it, NASM.
 It is meant for programs written in assembler for x86 and 16-bit DOS.
]])

# Folders that the install makes take the umask's modes: the package's are
# those of a umask of 022, as dpkg-buildpackage has them.
vormikan_package_file_name(deb_name)
if(PROJECT_IS_TOP_LEVEL)
    add_custom_target(deb
        COMMAND sh -c "umask 022 && exec \"$0\" \"$@\"" ${CMAKE_COMMAND}
                -D BUILD=${PROJECT_BINARY_DIR} -D OUTPUT=${PROJECT_BINARY_DIR}/${deb_name}.deb
                -D CONTROL=${deb_control} -D CHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG
                "-D COMPONENTS=$<JOIN:${VORMIKAN_PACKAGE_COMPONENTS},$<SEMICOLON>>"
                -D PROGRAM=usr/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:vormikan>
                -D RELEASE_DATE=${VORMIKAN_RELEASE_DATE}
                -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
                -P ${CMAKE_CURRENT_LIST_DIR}/write_deb.cmake
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        COMMENT "Packaging vormikan for Debian"
        VERBATIM)
    add_dependencies(deb vormikan vormikan_docs)
endif()
