# Runs the artwork generator into a fresh folder and checks that it re-creates every picture of
# resources/ byte for byte. Called by ctest with GENERATOR, RESOURCES and WORK set.
file(REMOVE_RECURSE "${WORK}")

execute_process(COMMAND "${GENERATOR}" "${WORK}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The artwork generator failed (${result})")
endif()

file(GLOB generated RELATIVE "${WORK}" "${WORK}/*")
list(LENGTH generated count)
# 601 portal frames and 74 interface pictures.
if(NOT count EQUAL 675)
    message(FATAL_ERROR "The generator wrote ${count} files, not 675")
endif()

set(differing "")
foreach(name IN LISTS generated)
    if(NOT EXISTS "${RESOURCES}/${name}")
        list(APPEND differing "${name} (missing from resources)")
        continue()
    endif()
    file(SHA256 "${WORK}/${name}" fresh)
    file(SHA256 "${RESOURCES}/${name}" committed)
    if(NOT fresh STREQUAL committed)
        list(APPEND differing "${name}")
    endif()
endforeach()

if(differing)
    list(LENGTH differing numDiffering)
    list(SUBLIST differing 0 10 shown)
    message(FATAL_ERROR "${numDiffering} pictures differ from resources/, e.g. ${shown}; "
                        "run the generator into resources/ after changing the artwork")
endif()

file(REMOVE_RECURSE "${WORK}")
message(STATUS "All ${count} pictures match resources/")
