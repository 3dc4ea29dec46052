# Fails when a source under SOURCE_DIR includes a header of a layer it may not
# use, so that the libraries keep depending one way.
# Usage: cmake -DSOURCE_DIR=<src> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Each layer's own folder and those it may include, lowest first. The programs
# (the files directly in src) may include anything.
set(layers i18n core fonts worksheet presets render export cli ui)
set(uses_i18n)
set(uses_core)
set(uses_fonts)
set(uses_worksheet core fonts)
# The layout's types only, from a header that holds no code.
set(uses_presets core worksheet)
set(uses_render core fonts worksheet)
set(uses_export core fonts worksheet render)
set(uses_cli i18n core fonts worksheet presets render export)
set(uses_ui i18n core fonts worksheet presets render export)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR names no folder: '${SOURCE_DIR}'")
endif()

set(faults)
file(GLOB folders RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES true "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${SOURCE_DIR}/${folder}" AND NOT folder IN_LIST layers)
        list(APPEND faults "${folder}/ is no layer: give it its place in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.h.in")
list(SORT sources)
foreach(source IN LISTS sources)
    if(NOT source MATCHES "^([^/]+)/")
        continue()
    endif()
    set(layer "${CMAKE_MATCH_1}")
    if(NOT layer IN_LIST layers)
        continue() # reported above
    endif()
    set(allowed ${layer} ${uses_${layer}})
    get_filename_component(source_folder "${SOURCE_DIR}/${source}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" quoted "${line}")
        set(header "${CMAKE_MATCH_1}")
        # Headers beside the source, and those the build generates, name no folder.
        if(NOT header MATCHES "/")
            continue()
        endif()
        string(REGEX MATCH "^[^/]+" first "${header}")
        if(first IN_LIST layers)
            if(NOT first IN_LIST allowed)
                list(JOIN allowed ", " allowed_text)
                list(APPEND faults "${source}: includes \"${header}\", but ${layer} may use only ${allowed_text}")
            endif()
        elseif(line MATCHES "\"" AND NOT EXISTS "${source_folder}/${header}")
            # A quoted path outside every layer ("../ui/x.h") could reach anywhere.
            list(APPEND faults "${source}: includes \"${header}\", which is in no layer")
        endif()
    endforeach()
endforeach()

if(faults)
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "Includes against the order of the layers: ${count}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources include only the layers below them")
