# The Debian package of what install.cmake installs, a native package made
# by "cmake --build FOLDER --target deb" (the platform's package target),
# the same, byte for byte, wherever and whenever it is built from the same
# commit.

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
# The row's name, with the platform's architecture where it is known (the
# one dpkg gives, for this native build); else CPack's own name, which is
# the same.
vormikan_package_file_name(name)
if(NOT name MATCHES "<arch>")
    set(CPACK_DEBIAN_FILE_NAME ${name}.deb)
else()
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Installed-Size that CPack writes depends on the file system it staged
# the files on: the control file is written again after it, by
# dpkg-gencontrol's rule.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_control.cmake)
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
if(PROJECT_IS_TOP_LEVEL)
    add_custom_target(deb
        COMMAND sh -c "umask 022 && exec \"$0\" -G DEB --config CPackConfig.cmake"
                ${CMAKE_CPACK_COMMAND}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        COMMENT "Packaging vormikan for Debian"
        VERBATIM)
    add_dependencies(deb vormikan vormikan_docs)
endif()
