# Runs vormikan's Node.js build and keeps its listing, banner included, for
# the web page:
#
#   cmake -D NODE=node -D TOOL=vormikan_node.js -D OUTPUT=listing.txt
#         -P write_listing.cmake
#
# OUTPUT is replaced only after the tool exited with status 0 and wrote
# nothing to standard error, so a failed run leaves no listing for the page.

foreach(variable NODE TOOL OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_listing.cmake: ${variable} is not set")
    endif()
endforeach()

execute_process(COMMAND "${NODE}" "${TOOL}"
    OUTPUT_FILE "${OUTPUT}.tmp" ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT errors STREQUAL "")
    file(REMOVE "${OUTPUT}.tmp")
    message(FATAL_ERROR "write_listing.cmake: ${TOOL} ended with ${status}: ${errors}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
