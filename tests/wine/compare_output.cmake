# Compares a scenario's output with its expected file and shows a diff.
#   cmake -DEXPECTED=... -DACTUAL=... -DUPDATE_HINT=... -P compare_output.cmake
if(NOT EXISTS "${ACTUAL}")
    message(FATAL_ERROR "no output ${ACTUAL}: the reference host stopped before this scenario")
endif()
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "no expected file ${EXPECTED}; review ${ACTUAL}, then ${UPDATE_HINT}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${ACTUAL}" RESULT_VARIABLE different)
if(different)
    execute_process(COMMAND diff -u "${EXPECTED}" "${ACTUAL}")
    message(FATAL_ERROR "the output differs from ${EXPECTED}; if the change is right, ${UPDATE_HINT}")
endif()
