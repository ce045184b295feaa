# Holds one folder of src/ to the folders it may see: run as a step of its library's build
# (cmake -P), it fails on any include of one of the game's folders outside SEES, naming the file,
# the line and the folder, and on any include that climbs out of src/<folder> with "..".
#   SOURCE_DIR  the repository's src/
#   FOLDER      the folder checked (its subfolders in SKIP are libraries of their own)
#   SEES        the folders it may include, its own among them
#   FOLDERS     every folder of src/ that is a library, longest names matched first
#   STAMP       written when the folder passes
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files ${SOURCE_DIR}/${FOLDER}/*.cpp ${SOURCE_DIR}/${FOLDER}/*.hpp)
foreach(skipped IN LISTS SKIP)
    list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/${skipped}/")
endforeach()

# Longest first, so that "platform/sdl/window.hpp" belongs to platform/sdl, not platform.
set(by_length)
foreach(folder IN LISTS FOLDERS)
    string(LENGTH "${folder}" length)
    math(EXPR key "1000 - ${length}")
    list(APPEND by_length "${key}|${folder}")
endforeach()
list(SORT by_length)
list(TRANSFORM by_length REPLACE "^[0-9]+\\|" "")

set(problems)
foreach(file IN LISTS files)
    file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${file})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    # The file's lines as a list, for line numbers, without the ";", "[" and "]" that would
    # split or join list items.
    file(READ ${file} content)
    string(REGEX REPLACE "[][;]" "" content "${content}")
    string(REPLACE "\n" ";" all_lines "${content}")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "[][;]" "" cleaned "${line}")
        list(FIND all_lines "${cleaned}" index)
        math(EXPR number "${index} + 1")
        if(included MATCHES "(^|/)\\.\\.(/|$)")
            list(APPEND problems "${shown}:${number}: includes \"${included}\" through \"..\", \
name it from src/ instead")
            continue()
        endif()
        foreach(folder IN LISTS by_length)
            if(included MATCHES "^${folder}/")
                if(NOT folder IN_LIST SEES)
                    string(REPLACE ";" ", " seen "${SEES}")
                    list(APPEND problems "${shown}:${number}: ${FOLDER} may not include \
${folder} (\"${included}\"), it sees only ${seen}")
                endif()
                break()
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    # One plain line per problem, as a compiler writes them.
    list(JOIN problems "\n" text)
    message(NOTICE "${text}")
    list(LENGTH problems count)
    message(FATAL_ERROR "src/${FOLDER}: ${count} include(s) above the folders it sees")
endif()
get_filename_component(stamp_dir ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_dir})
file(TOUCH ${STAMP})
