# Runs every scenario (*.scn) of SCENARIOS in one Wine process: copies the
# host and the modules into a fresh WORK folder, which the host keeps clean
# between scenarios, and writes NAME.out for each scenario into OUTPUT.
# With FRESH, that folder too is made empty first (a folder the scenarios
# use outside the host folder, as on a share).
#   cmake -DHOST=... -DMODULES=a.dll|b.dll -DSCENARIOS=... -DWORK=... -DOUTPUT=...
#         [-DOPTIONS=--csv|--utf8] [-DFRESH=...] [-DWINE=wine] -P run_scenarios.cmake
foreach(required HOST MODULES SCENARIOS WORK OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "run_scenarios.cmake needs -D${required}=...")
    endif()
endforeach()
if(NOT DEFINED WINE)
    set(WINE wine)
endif()
string(REPLACE "|" ";" modules "${MODULES}")
string(REPLACE "|" ";" options "${OPTIONS}")

file(REMOVE_RECURSE "${WORK}" "${OUTPUT}")
file(MAKE_DIRECTORY "${WORK}" "${OUTPUT}")
if(FRESH)
    file(REMOVE_RECURSE "${FRESH}")
    file(MAKE_DIRECTORY "${FRESH}")
endif()
foreach(file IN LISTS HOST modules)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is not built")
    endif()
    file(COPY "${file}" DESTINATION "${WORK}")
endforeach()

file(GLOB scenarios "${SCENARIOS}/*.scn")
list(SORT scenarios)
if(NOT scenarios)
    message(FATAL_ERROR "no scenario in ${SCENARIOS}")
endif()
# Wine's drive Z: is the root of the file system.
set(arguments)
foreach(scenario IN LISTS scenarios)
    list(APPEND arguments "Z:${scenario}")
endforeach()

get_filename_component(host_name "${HOST}" NAME)
execute_process(
    COMMAND "${WINE}" "${WORK}/${host_name}" --reset-work --out "Z:${OUTPUT}" ${options} ${arguments}
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status)
# A scenario that stopped early, or a host that died, shows in the comparison
# of its output; the run itself only fails when it could not start.
message(STATUS "reference host finished with ${status}")
if(NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the reference host could not be run: ${status}")
endif()
