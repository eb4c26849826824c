# GoogleTest: the system's on the native build; built from Debian's sources for Windows.
if(WIN32)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)  # defines GTest::gtest
else()
    find_package(GTest REQUIRED)
endif()

# Windows programs run under Wine in a prefix of this build tree, set up once
# by the first test so that the others can run in parallel.
set(MZB_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
if(WIN32)
    add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${MZB_WINEPREFIX} WINEDEBUG=-all
             wineboot --init)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
endif()

# A unit test executable of one area, run natively or under Wine.
function(mzb_add_unit_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main GTest::gtest)
    add_test(NAME ${name} COMMAND ${name})
    mzb_test_environment(${name})
endfunction()

# Environment of a test: Wine's prefix on the Windows build.
function(mzb_test_environment test)
    if(WIN32)
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine
                             ENVIRONMENT "WINEPREFIX=${MZB_WINEPREFIX};WINEDEBUG=-all")
    endif()
endfunction()
