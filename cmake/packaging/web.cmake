# The web page: the tool as WebAssembly, run by web/index.html, which the
# build puts in FOLDER/page (open FOLDER/page/index.html) and "cpack" in the
# web build folder zips as vormikan-<version>-web.zip:
#
#   vormikan-<version>-web/index.html               the page, with its style and script
#   vormikan-<version>-web/vormikan.js              the tool, its WebAssembly inside
#   vormikan-<version>-web/crc_tables.inc           the tables, LF, for the page's link
#   vormikan-<version>-web/CRCTABS.INC              the same with CR LF, for DOS
#   vormikan-<version>-web/include_masm_tables.inc  the NASM macro, for the page's link
#   vormikan-<version>-web/fasm_masm_label.inc      the FASM macro, for the page's link
#   vormikan-<version>-web/LICENSE.txt              the licence
#   vormikan-<version>-web/vormikan-<version>.tar.gz  the source archive of the release
#
# The page holds the tool's listing as the build wrote it, so that it shows
# without scripts and prints, and links to the two include files made from
# that listing, which need no script either; its script runs vormikan.js
# and says whether that run wrote the same. Its dates are the release date,
# so it is the same at every build.

set(page ${CMAKE_CURRENT_BINARY_DIR}/page)
vormikan_reproducible_zips()

# The page's program: one script with its WebAssembly inside, so that the
# page works from file:// and from any static host, made by a function
# (createVormikan) that the page calls with its own ways to take standard
# output and the exit status: the file system's standard streams (FS.init),
# which pass on every byte as it is.
set_target_properties(vormikan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page})
target_link_options(vormikan PRIVATE
    -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=createVormikan -sENVIRONMENT=web
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS)

# The same tool for Node.js, which the build runs for the page's listing.
# Its WebAssembly is inside it too: this Emscripten's loader would fetch a
# .wasm file beside it as a URL, which Node.js refuses.
set(node_streams ${PROJECT_SOURCE_DIR}/web/node_streams.js)
add_executable(vormikan_node src/main.cpp)
target_include_directories(vormikan_node PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(vormikan_node PRIVATE vormikan_core)
vormikan_set_language_and_warnings(vormikan_node)
target_link_options(vormikan_node PRIVATE
    -sSINGLE_FILE=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    # One word with its file, which may hold spaces: Emscripten takes
    # --pre-js=FILE as it takes --pre-js FILE.
    "--pre-js=${node_streams}")
set_property(TARGET vormikan_node APPEND PROPERTY LINK_DEPENDS ${node_streams})

set(listing ${CMAKE_CURRENT_BINARY_DIR}/listing.txt)
add_custom_command(OUTPUT ${listing}
    COMMAND ${CMAKE_COMMAND} -D NODE=${CMAKE_CROSSCOMPILING_EMULATOR}
            -D TOOL=$<TARGET_FILE:vormikan_node> -D OUTPUT=${listing}
            -P ${PROJECT_SOURCE_DIR}/web/write_listing.cmake
    DEPENDS vormikan_node ${PROJECT_SOURCE_DIR}/web/write_listing.cmake
    COMMENT "Running vormikan in Node.js for the page's listing"
    VERBATIM)

# The page and its include files, all from the one listing, which only
# their target, vormikan_texts, makes: a command whose output two targets
# need would run for each of them at once.
vormikan_text(web/index.html.in ${page}/index.html
    DEFINE LISTING=${listing} DEPENDS ${listing})
# The listing from its second line on, without the banner, which is not
# assembler source: with LF, and with CR LF for DOS. Neither gets a line
# end after the last entry, as the listing has none.
set(include_files ${page}/crc_tables.inc ${page}/CRCTABS.INC)
vormikan_text(${listing} ${page}/crc_tables.inc DEFINE SKIP_LINES=1)
vormikan_text(${listing} ${page}/CRCTABS.INC CRLF DEFINE SKIP_LINES=1)
vormikan_text(LICENSE ${page}/LICENSE.txt)
vormikan_text(nasm/include_masm_tables.inc ${page}/include_masm_tables.inc)
vormikan_text(nasm/fasm_masm_label.inc ${page}/fasm_masm_label.inc)

# The release's source archive, which the page links to: the same script
# with the same settings as the release command's, so the same bytes. Made
# anew at every build, as the FreeDOS package's SOURCES.ZIP is.
set(archive ${PROJECT_NAME}-${PROJECT_VERSION})
foreach(program GIT TAR GZIP)
    vormikan_tool_path(web_${program} ${program})
endforeach()
if(NOT web_TAR OR NOT web_GZIP)
    message(FATAL_ERROR "tar and gzip are needed for the web package's source archive (Debian packages tar and gzip)")
endif()
add_custom_target(web_sources ALL
    COMMAND ${CMAKE_COMMAND} -D ROOT=${PROJECT_SOURCE_DIR} -D OUTPUT=${page}/${archive}.tar.gz
            -D PREFIX=${archive} -D TAR=${web_TAR} -D GZIP=${web_GZIP}
            -D GIT=${web_GIT} -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
            -P ${CMAKE_CURRENT_LIST_DIR}/source_files.cmake
    BYPRODUCTS ${page}/${archive}.tar.gz
    COMMENT "Packing the source archive for the web page"
    VERBATIM)

install(FILES $<TARGET_FILE:vormikan> ${page}/index.html ${page}/LICENSE.txt
              ${include_files} ${page}/include_masm_tables.inc ${page}/fasm_masm_label.inc
              ${page}/${archive}.tar.gz
        DESTINATION .)

vormikan_package_file_name(CPACK_PACKAGE_FILE_NAME)
