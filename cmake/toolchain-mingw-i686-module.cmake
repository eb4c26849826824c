# The shipped DLL: the same cross build in the win32 thread model, whose
# runtime links no POSIX thread library into the DLL. A tree configured with
# this file builds the DLL alone (the tests need the POSIX model's std::mutex).
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-i686.cmake)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)

set(MZB_MODULE_ONLY ON)
