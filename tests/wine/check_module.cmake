# Checks of a built module through objdump.
#   cmake -DOBJDUMP=... -DMODULE=... -DCHECK=exports|imports|x87 -P check_module.cmake
#   cmake -DRC=... -DVERSION=... -DMODULE=... -DCHECK=version -P check_module.cmake
#   exports: exactly the seven entry points with their ordinals, and the
#            module name "Merkzeilenbank_t.dll" in the export directory;
#   imports: system DLLs only (KERNEL32.dll, msvcrt.dll);
#   x87:     no instruction that writes the x87 control word or resets the unit
#            (-DMAP=... the link map, which tells where the code ends);
#   version: a version resource with the project's version (read back with
#            the resource compiler) and the module's names.
if(NOT EXISTS "${MODULE}")
    message(FATAL_ERROR "${MODULE} is not built")
endif()

function(objdump flags out)
    execute_process(COMMAND "${OBJDUMP}" ${flags} "${MODULE}" OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(status)
        message(FATAL_ERROR "${OBJDUMP} ${flags} failed: ${status}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(failures)

if(CHECK STREQUAL "exports")
    objdump(-p text)
    string(REGEX MATCH "\nName[ \t]+[0-9a-fA-F]+ ([^\n]*)" name_line "${text}")
    set(module_name "${CMAKE_MATCH_1}")
    if(NOT module_name STREQUAL "Merkzeilenbank_t.dll")
        list(APPEND failures "the export directory names the module '${module_name}'")
    endif()
    string(REGEX MATCH "Ordinal Base[ \t]+([0-9]+)" base_line "${text}")
    set(base "${CMAKE_MATCH_1}")
    # The two tables, one line per entry, each ended by an empty line.
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(section "")
    set(function_count 0)
    set(found)
    foreach(line IN LISTS lines)
        if(line MATCHES "^Export Address Table -- Ordinal Base")
            set(section functions)
        elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
            set(section names)
        elseif(line MATCHES "^[ \t]*$")
            set(section "")
        elseif(section STREQUAL "functions" AND line MATCHES "\\+base\\[")
            math(EXPR function_count "${function_count} + 1")
        elseif(section STREQUAL "names" AND line MATCHES "^[ \t]+\\[ *([0-9]+)\\] (.+)$")
            math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
            list(APPEND found "${CMAKE_MATCH_2}@${ordinal}")
        endif()
    endforeach()
    if(NOT function_count EQUAL 7)
        list(APPEND failures "${function_count} exported functions, not 7")
    endif()
    list(SORT found)
    set(expected CalculateEx@3 InputName@2 NumInputs@5 NumOutputs@4 OutputName@1 SimStart@7 SimStop@6)
    if(NOT found STREQUAL expected)
        list(JOIN found ", " found_text)
        list(JOIN expected ", " expected_text)
        list(APPEND failures "exports ${found_text}, expected ${expected_text}")
    endif()
elseif(CHECK STREQUAL "imports")
    objdump(-p text)
    string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${text}")
    if(NOT lines)
        list(APPEND failures "no imports found")
    endif()
    foreach(line IN LISTS lines)
        string(REPLACE "DLL Name: " "" dll "${line}")
        string(TOLOWER "${dll}" lower)
        if(NOT lower STREQUAL "kernel32.dll" AND NOT lower STREQUAL "msvcrt.dll")
            list(APPEND failures "imports from ${dll}")
        endif()
    endforeach()
elseif(CHECK STREQUAL "x87")
    # With the module's link map (-DMAP=...), the disassembly stops where
    # the code does: the exception tables behind it in the same section are
    # data, in which any instruction may seem to stand.
    set(flags "-d;--no-show-raw-insn")
    if(DEFINED MAP)
        file(READ "${MAP}" map)
        if(NOT map MATCHES "\n \\.gcc_except_table[ \t\n]+(0x[0-9a-fA-F]+)")
            message(FATAL_ERROR "${MAP} shows no exception tables")
        endif()
        list(APPEND flags "--stop-address=${CMAKE_MATCH_1}")
    endif()
    objdump("${flags}" text)
    # fnstenv and fnsave belong here too: the one masks every exception in
    # the control word, the other reinitialises the unit after storing it.
    set(forbidden fldcw fninit finit fldenv frstor fxrstor fxrstor64 xrstor xrstor64 xrstors fnsave fsave fnstenv fstenv)
    string(REPLACE ";" "|" alternatives "${forbidden}")
    string(REGEX MATCHALL "\n *[0-9a-f]+:\t(${alternatives})([ \t][^\n]*)?" hits "${text}")
    foreach(hit IN LISTS hits)
        string(STRIP "${hit}" hit)
        list(APPEND failures "${hit}")
    endforeach()
elseif(CHECK STREQUAL "version")
    execute_process(COMMAND "${RC}" -i "${MODULE}" -O rc OUTPUT_VARIABLE text ERROR_VARIABLE errors
                    RESULT_VARIABLE status)
    if(status OR NOT text MATCHES "VERSIONINFO")
        list(APPEND failures "no version resource ${errors}")
    else()
        string(REPLACE "." ", " numbers "${VERSION}")
        foreach(line "FILEVERSION ${numbers}, 0" "PRODUCTVERSION ${numbers}, 0"
                     "VALUE \"FileVersion\", \"${VERSION}.0\"" "VALUE \"ProductVersion\", \"${VERSION}\""
                     "VALUE \"OriginalFilename\", \"Merkzeilenbank_t.dll\""
                     "VALUE \"InternalName\", \"Merkzeilenbank_t\"" "VALUE \"ProductName\", \"Merkzeilenbank_t\""
                     "VALUE \"FileDescription\", \"" "VALUE \"LegalCopyright\", \"")
            string(FIND "${text}" "${line}" at)
            if(at EQUAL -1)
                list(APPEND failures "the version resource lacks: ${line}")
            endif()
        endforeach()
    endif()
else()
    message(FATAL_ERROR "unknown check '${CHECK}'")
endif()

if(failures)
    message(NOTICE "${MODULE} fails the ${CHECK} check:")
    foreach(failure IN LISTS failures)
        message(NOTICE "  ${failure}")
    endforeach()
    message(FATAL_ERROR "${CHECK} check failed")
endif()
message(STATUS "${MODULE} passes the ${CHECK} check")
