# GoogleTest: the system's on the native build; built from Debian's sources for Windows.
if(WIN32)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)  # defines GTest::gtest
else()
    find_package(GTest REQUIRED)
endif()

# Windows programs run under Wine in a prefix of this build tree per locale:
# Wine takes the regional settings from LC_ALL and rewrites a prefix's
# settings whenever a process starts under another locale. One test per
# locale, added where the locale is first used, makes its prefix; every test
# that runs in it requires that one's fixture, whatever folder it is in.
set(MZB_DEFAULT_LOCALE en_US.UTF-8)

# Sets <var>_ENVIRONMENT and <var>_FIXTURE in the caller: how to run a
# Windows program under the locale.
function(mzb_wine_locale locale var)
    string(MAKE_C_IDENTIFIER ${locale} id)
    set(prefix ${CMAKE_BINARY_DIR}/wineprefix-${id})
    # A global property, since if(TEST) sees only the tests of the current folder.
    get_property(made GLOBAL PROPERTY MZB_WINE_PREFIXES)
    if(NOT id IN_LIST made)
        set_property(GLOBAL APPEND PROPERTY MZB_WINE_PREFIXES ${id})
        add_test(NAME wine_prefix_${id} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${prefix} ${locale})
        set_tests_properties(wine_prefix_${id} PROPERTIES FIXTURES_SETUP wine_${id} TIMEOUT 300)
    endif()
    set(${var}_ENVIRONMENT WINEPREFIX=${prefix} WINEDEBUG=-all LC_ALL=${locale} PARENT_SCOPE)
    set(${var}_FIXTURE wine_${id} PARENT_SCOPE)
endfunction()

# Sets <var>_FIXTURE, <var>_FOLDER and <var>_COMMAND in the caller: the
# share \\server\share in the prefix of the locale, a folder of this build
# tree, and the command that makes it (scripts/wine-share.sh), which the
# fixture runs. Tests that use it at once keep to folders of their own in it.
function(mzb_wine_share locale var)
    mzb_wine_locale(${locale} wine)
    string(MAKE_C_IDENTIFIER ${locale} id)
    set(folder ${CMAKE_BINARY_DIR}/wineshare-${id})
    set(command ${PROJECT_SOURCE_DIR}/scripts/wine-share.sh ${CMAKE_BINARY_DIR}/wineprefix-${id} ${folder})
    get_property(made GLOBAL PROPERTY MZB_WINE_SHARES)
    if(NOT id IN_LIST made)
        set_property(GLOBAL APPEND PROPERTY MZB_WINE_SHARES ${id})
        add_test(NAME wine_share_${id} COMMAND ${command})
        set_tests_properties(wine_share_${id} PROPERTIES FIXTURES_REQUIRED ${wine_FIXTURE}
                             FIXTURES_SETUP wine_share_${id})
    endif()
    set(${var}_FIXTURE wine_share_${id} PARENT_SCOPE)
    set(${var}_FOLDER ${folder} PARENT_SCOPE)
    set(${var}_COMMAND ${command} PARENT_SCOPE)
endfunction()

# Environment of a test: on the Windows build, Wine's prefix of the locale
# (default MZB_DEFAULT_LOCALE).
function(mzb_test_environment test)
    if(WIN32)
        set(locale ${MZB_DEFAULT_LOCALE})
        if(ARGC GREATER 1)
            set(locale ${ARGV1})
        endif()
        mzb_wine_locale(${locale} wine)
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${wine_FIXTURE}
                             ENVIRONMENT "${wine_ENVIRONMENT}")
    endif()
endfunction()

# A unit test executable of one area, run natively or under Wine. It sees
# the module's sources and the shared test support (tests/support/).
function(mzb_add_unit_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main GTest::gtest)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    mzb_test_environment(${name})
endfunction()
