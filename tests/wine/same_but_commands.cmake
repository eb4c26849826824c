# Fails unless the scenario outputs FIRST and SECOND are the same once their
# first line (the scenario's name) and their command lines ("> ...") are
# left out: two ways of writing the same run.
foreach(which FIRST SECOND)
    file(STRINGS ${${which}} lines)
    list(POP_FRONT lines)
    list(FILTER lines EXCLUDE REGEX "^> ")
    set(${which}_LINES "${lines}")
endforeach()
if(NOT FIRST_LINES STREQUAL SECOND_LINES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST} ${SECOND})
    message(FATAL_ERROR "${FIRST} and ${SECOND} differ beyond their command lines")
endif()
