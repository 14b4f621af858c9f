# The web page: the tool as WebAssembly, run by web/index.html, which the
# build puts in FOLDER/page (open FOLDER/page/index.html) and "cpack" in the
# web build folder zips as vormikan-<version>-web.zip:
#
#   vormikan-<version>-web/index.html    the page, with its style and script
#   vormikan-<version>-web/vormikan.js   the tool, its WebAssembly inside
#   vormikan-<version>-web/LICENSE.txt   the licence
#
# Its dates are the release date, so it is the same at every build.

set(page ${CMAKE_CURRENT_BINARY_DIR}/page)
set_target_properties(vormikan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page})
vormikan_reproducible_zips()
vormikan_text(web/index.html.in ${page}/index.html)
vormikan_text(LICENSE ${page}/LICENSE.txt)

install(FILES $<TARGET_FILE:vormikan> ${page}/index.html ${page}/LICENSE.txt DESTINATION .)

vormikan_package_file_name(CPACK_PACKAGE_FILE_NAME)
