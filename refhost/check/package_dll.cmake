# Writes the SHA-256 of the package's DLL into a header for the check, only
# when it changed, so that the check is rebuilt only with another DLL.
#   cmake -DDLL=PATH -DOUT=HEADER -P package_dll.cmake
file(SHA256 ${DLL} sha256)
set(content "#pragma once\n\n// The SHA-256 of the DLL this check belongs to (written by package_dll.cmake).\nnamespace mzb::check::package {\nconstexpr const char* kDllSha256 = \"${sha256}\";\n}\n")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
    if(old STREQUAL content)
        return()
    endif()
endif()
file(WRITE ${OUT} "${content}")
