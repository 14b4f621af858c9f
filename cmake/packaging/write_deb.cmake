# Run by the deb target (debian.cmake): makes OUTPUT, the Debian package of
# what the build folder BUILD installs, with dpkg's own tools, in BUILD/deb:
#
#   debian/control     CONTROL, the project's control file
#   debian/vormikan/   the package's tree: the COMPONENTS of BUILD installed
#                      into it under /usr and stripped, as CPack stages a
#                      package, which writes no install record
#                      (VORMIKAN_STAGING_INSTALL)
#
# dpkg-shlibdeps works out the dependencies of PROGRAM (the program's path
# in the tree), dpkg-gencontrol the control file from CONTROL, CHANGELOG
# (the version) and the tree (Installed-Size), and dpkg-deb builds the
# package, every member owned by root and dated SOURCE_DATE_EPOCH,
# compressed with gzip, which is the same at every build. An <arch> in
# OUTPUT is the control file's Architecture. The tools are looked for on
# PATH when the package is made, as they may have been installed after
# the build was configured.

cmake_minimum_required(VERSION 3.25)

foreach(variable BUILD OUTPUT CONTROL CHANGELOG COMPONENTS PROGRAM RELEASE_DATE SOURCE_DATE_EPOCH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_deb.cmake: ${variable} is not set")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/future_date.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../paths.cmake")
vormikan_warn_of_future_date(${RELEASE_DATE})

set(missing "")
foreach(program dpkg-shlibdeps dpkg-gencontrol dpkg-deb)
    string(MAKE_C_IDENTIFIER "${program}" variable)
    find_program(${variable} ${program} NO_DEFAULT_PATH PATHS ENV PATH NO_CACHE)
    if(NOT ${variable})
        string(APPEND missing " ${program}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "Making the Debian package needs dpkg-shlibdeps and dpkg-gencontrol, which work out its dependencies and its control file, and dpkg-deb, which builds it, but${missing} is not on PATH: install the Debian package dpkg-dev (sudo apt-get install dpkg-dev)")
endif()

set(work "${BUILD}/deb")
set(tree "${work}/debian/vormikan")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${tree}")
file(COPY_FILE "${CONTROL}" "${work}/debian/control")
foreach(component IN LISTS COMPONENTS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${tree}" VORMIKAN_STAGING_INSTALL=1
            "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr --strip --component ${component}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# dpkg-shlibdeps finds the package's tree by the DEBIAN folder in it, which
# dpkg-gencontrol would count in Installed-Size.
file(MAKE_DIRECTORY "${tree}/DEBIAN")
execute_process(COMMAND "${dpkg_shlibdeps}" -Tdebian/substvars "-edebian/vormikan/${PROGRAM}"
    WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${tree}/DEBIAN")
execute_process(COMMAND "${dpkg_gencontrol}" -cdebian/control "-l${CHANGELOG}" -fdebian/files
        -Tdebian/substvars -Pdebian/vormikan -O
    WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)

# md5sums, as dh_md5sums writes it: each file's MD5 and path, by path.
vormikan_glob_escape(pattern "${tree}")
file(GLOB_RECURSE files RELATIVE "${tree}" LIST_DIRECTORIES false "${pattern}/*")
list(SORT files)
set(md5sums "")
foreach(file IN LISTS files)
    file(MD5 "${tree}/${file}" md5)
    string(APPEND md5sums "${md5}  ${file}\n")
endforeach()
file(WRITE "${tree}/DEBIAN/control" "${control}")
file(WRITE "${tree}/DEBIAN/md5sums" "${md5sums}")

# dpkg-deb dates every member after SOURCE_DATE_EPOCH then, and keeps an
# older date, which a file installed from the source tree may have.
execute_process(COMMAND find "${tree}" -exec touch -h -d "@${SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
if(OUTPUT MATCHES "<arch>" AND control MATCHES "(^|\n)Architecture: ([^\n]+)")
    string(REPLACE "<arch>" "${CMAKE_MATCH_2}" OUTPUT "${OUTPUT}")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${SOURCE_DATE_EPOCH}")
# Renamed into place whole, for a reader of the package made before.
execute_process(COMMAND "${dpkg_deb}" --root-owner-group -Zgzip -b debian/vormikan "${OUTPUT}.new"
    WORKING_DIRECTORY "${work}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
