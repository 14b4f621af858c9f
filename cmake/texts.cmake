# vormikan_text(SOURCE OUTPUT [CRLF] [DEFINE NAME=VALUE...] [DEPENDS FILE...]):
# OUTPUT, written at build time by write_text.cmake, is the text file
# SOURCE, with CR LF line ends where CRLF is given, and, where SOURCE ends
# in .in, with @NAME@ replaced by the release facts (cmake/facts.cmake) and
# what write_text.cmake makes of the README (configure_file's rules).
# DEFINE gives write_text.cmake more settings, DEPENDS the files they name.
# OUTPUT is made again when SOURCE, the README, one of the facts or of
# those files changes. Every such text belongs to the target
# vormikan_texts, which every build builds.
function(vormikan_text source output)
    cmake_parse_arguments(PARSE_ARGV 2 arg "CRLF" "" "DEFINE;DEPENDS")
    list(TRANSFORM arg_DEFINE PREPEND "-D")
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    set(line_ends LF)
    if(arg_CRLF)
        set(line_ends CRLF)
    endif()
    set(script ${PROJECT_SOURCE_DIR}/cmake/write_text.cmake)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} ${arg_DEFINE} -D INPUT=${source} -D OUTPUT=${output}
                -D LINE_ENDS=${line_ends} -D README=${PROJECT_SOURCE_DIR}/README.md
                -D FACTS=${VORMIKAN_FACTS_FILE} -P ${script}
        DEPENDS ${source} ${script} ${PROJECT_SOURCE_DIR}/cmake/paths.cmake
                ${PROJECT_SOURCE_DIR}/README.md ${VORMIKAN_FACTS_FILE}
                ${arg_DEPENDS}
        COMMENT "Writing ${output}"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY VORMIKAN_TEXTS ${output})
endfunction()

# vormikan_texts_target(): the target that makes every text of
# vormikan_text, called once all of them are named.
function(vormikan_texts_target)
    get_property(texts GLOBAL PROPERTY VORMIKAN_TEXTS)
    if(texts)
        add_custom_target(vormikan_texts ALL DEPENDS ${texts})
    endif()
endfunction()
