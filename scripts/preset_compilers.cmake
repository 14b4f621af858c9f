# cmake -D PRESETS=<CMakePresets.json> -P scripts/preset_compilers.cmake:
# prints "NAME COMPILER", one line for each configure preset, COMPILER
# being the CMAKE_CXX_COMPILER that the preset, or one it inherits from,
# sets in its cache variables; a preset that sets none prints "NAME" alone.
# scripts/check reads it to skip a configuration whose compiler is missing.
file(READ "${PRESETS}" json)
string(JSON count LENGTH "${json}" configurePresets)

# preset_index(NAME OUT): the index of the configure preset NAME, or -1.
function(preset_index name out)
    set(found -1)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON this GET "${json}" configurePresets ${i} name)
        if(this STREQUAL name)
            set(found ${i})
            break()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# preset_compiler(INDEX OUT): the preset's CMAKE_CXX_COMPILER, a string or
# an object with a "value", else the first that the presets it inherits
# from set, in their order, as CMake takes them.
function(preset_compiler index out)
    set(compiler "")
    string(JSON type ERROR_VARIABLE none
        TYPE "${json}" configurePresets ${index} cacheVariables CMAKE_CXX_COMPILER)
    if(type STREQUAL "STRING")
        string(JSON compiler GET "${json}" configurePresets ${index} cacheVariables CMAKE_CXX_COMPILER)
    elseif(type STREQUAL "OBJECT")
        string(JSON compiler ERROR_VARIABLE none
            GET "${json}" configurePresets ${index} cacheVariables CMAKE_CXX_COMPILER value)
    else()
        string(JSON type ERROR_VARIABLE none TYPE "${json}" configurePresets ${index} inherits)
        set(parents "")
        if(type STREQUAL "STRING")
            string(JSON parents GET "${json}" configurePresets ${index} inherits)
        elseif(type STREQUAL "ARRAY")
            string(JSON n LENGTH "${json}" configurePresets ${index} inherits)
            math(EXPR last "${n} - 1")
            foreach(i RANGE ${last})
                string(JSON parent GET "${json}" configurePresets ${index} inherits ${i})
                list(APPEND parents "${parent}")
            endforeach()
        endif()
        foreach(parent IN LISTS parents)
            preset_index("${parent}" parent_index)
            if(parent_index GREATER_EQUAL 0)
                preset_compiler(${parent_index} compiler)
                if(NOT compiler STREQUAL "")
                    break()
                endif()
            endif()
        endforeach()
    endif()
    set(${out} "${compiler}" PARENT_SCOPE)
endfunction()

set(lines "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${json}" configurePresets ${i} name)
    preset_compiler(${i} compiler)
    string(STRIP "${name} ${compiler}" line)
    list(APPEND lines "${line}")
endforeach()
# message() would write to standard error, and message(STATUS) adds "-- ".
list(JOIN lines "\n" text)
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}")
