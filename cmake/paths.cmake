# Paths as data. A path may hold any byte but NUL, and some of them mean
# something to CMake: ";" splits a list, a "[" holds the items that follow
# it together until its "]", and "*", "?" and "[" are a glob's. So a path
# that is not the project's own is never a glob as it stands, nor an item
# of a list that is split again: lists of such paths are text, a path a
# line (a path with a line feed is refused where it would be written), and
# taken apart with next_line. Included by the build and by the scripts
# that handle what a user named.

# vormikan_glob_escape(OUT PATH): PATH as a glob pattern that matches PATH
# alone, each of "[", "*" and "?" in a class of its own.
function(vormikan_glob_escape out path)
    string(REPLACE "[" "[[]" path "${path}")
    string(REPLACE "*" "[*]" path "${path}")
    string(REPLACE "?" "[?]" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# next_line(TEXT LINE NEWLINE): takes the first line off the variable TEXT
# into LINE, and sets NEWLINE to the line feed that ended it, or to nothing
# for a last line without one. Line by line with string(FIND): a CMake list
# would split at the semicolons of the text, and take its brackets for its
# own.
macro(next_line text line newline)
    string(FIND "${${text}}" "\n" next_line_end)
    if(next_line_end LESS 0)
        set(${line} "${${text}}")
        set(${text} "")
        set(${newline} "")
    else()
        string(SUBSTRING "${${text}}" 0 ${next_line_end} ${line})
        math(EXPR next_line_end "${next_line_end} + 1")
        string(SUBSTRING "${${text}}" ${next_line_end} -1 ${text})
        set(${newline} "\n")
    endif()
endmacro()
