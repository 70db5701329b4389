# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# GoogleTest: Debian's for Linux; for Windows and the browser built from
# Debian's source of it.
if(CMAKE_CROSSCOMPILING)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(target gtest gtest_main gmock gmock_main)
        set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# One CTest test per GoogleTest case where the program runs here; under an
# emulator (Wine, node) each program is one test, not run at build time to list them.
function(telmaro_add_gtest target)
    # A browser build's program ends, status and all, when main returns:
    # Emscripten 3.1.69 keeps the runtime alive otherwise, and its runner
    # would never hear the status.
    if(EMSCRIPTEN)
        target_link_options(${target} PRIVATE "SHELL:-s EXIT_RUNTIME=1")
    endif()
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES LABELS unit)
    else()
        gtest_discover_tests(${target} NO_PRETTY_VALUES PROPERTIES LABELS unit)
    endif()
endfunction()

# Whether this machine builds the Windows and browser parts in a Debian 13
# root (on any release but Debian 13: packaging/on-debian-13.sh).
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/setup.sh debian_13 REGEX "^debian_13=")
file(STRINGS /etc/os-release telmaro_codename REGEX "^VERSION_CODENAME=")
string(REPLACE "debian_13=" "" debian_13 "${debian_13}")
if(telmaro_codename STREQUAL "VERSION_CODENAME=${debian_13}")
    set(TELMARO_CROSS_IN_ROOT OFF)
else()
    set(TELMARO_CROSS_IN_ROOT ON)
endif()

# Every test carries a label, for a quick loop (ctest -L unit) and for a
# distribution's build, which can leave out what needs a desktop:
#   unit     plain functions, no window system
#   widget   widgets on Qt's offscreen platform
#   desktop  the real program in X servers, compositors, with a screen reader
#   load     started again and again with every core busy (desktop too)
#   package  the Debian package built, checked and installed
#   windows  the Windows build under Wine (with one of the above)
# (In the browser build, the widget tests run in a page of Chromium and the
# real page's test is a desktop one.)
# This labels the folder's tests that have none yet.
function(telmaro_label_tests label)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} LABELS labels)
        if(NOT labels)
            set_tests_properties(${test} PROPERTIES LABELS ${label})
        endif()
    endforeach()
endfunction()

# Tests that need programs beyond the build register only where all of
# them are found: telmaro_needs(VARIABLE WHAT PROGRAM...) sets VARIABLE and
# notes WHAT as left out, with the missing programs, where any is not.
# telmaro_report_left_out_tests() says which were left out; with
# TELMARO_REQUIRE_ALL_TESTS (the README's test command sets it), any left
# out fails the configuration.
function(telmaro_needs variable what)
    set(missing)
    foreach(program IN LISTS ARGN)
        if(program MATCHES "^python3-(.+)$")
            # A Python module, such as python3-pyatspi.
            # The scripts run Debian's Python, whatever python3 comes first on the path.
            execute_process(COMMAND /usr/bin/python3 -c "import ${CMAKE_MATCH_1}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
            if(NOT status EQUAL 0)
                list(APPEND missing ${program})
            endif()
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "TELMARO_TOOL_${program}" cached)
        find_program(${cached} ${program} PATHS /usr/libexec /usr/lib/at-spi2-core)
        if(NOT ${cached})
            list(APPEND missing ${program})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing)
        set_property(GLOBAL APPEND PROPERTY TELMARO_LEFT_OUT "${what} (no ${missing})")
        set(${variable} FALSE PARENT_SCOPE)
    else()
        set(${variable} TRUE PARENT_SCOPE)
    endif()
endfunction()

function(telmaro_report_left_out_tests)
    get_property(left_out GLOBAL PROPERTY TELMARO_LEFT_OUT)
    if(NOT left_out)
        return()
    endif()
    list(JOIN left_out "\n  " list)
    if(TELMARO_REQUIRE_ALL_TESTS)
        message(FATAL_ERROR "These tests cannot run here, and every test is required:\n  ${list}")
    endif()
    message(STATUS "Left out, for want of the programs they need:\n  ${list}")
endfunction()

# Under Wine the build's prefix is made once, before the tests that share it;
# each folder of such tests calls this at its end.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS windows)
endif()
function(telmaro_tests_share_wine_prefix)
    if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
        get_property(tests DIRECTORY PROPERTY TESTS)
        foreach(test IN LISTS tests)
            set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
            get_test_property(${test} LABELS labels)
            if(NOT "windows" IN_LIST labels)
                set_property(TEST ${test} APPEND PROPERTY LABELS windows)
            endif()
        endforeach()
    endif()
endfunction()

# Wine keeps the user's locale in the prefix, taken from the environment
# the prefix is made in: a test run in a locale of its own gets a prefix of
# its own, made in the test's environment as a step before the test, so
# that Wine's first start in it is never part of the test.
function(telmaro_test_in_own_wine_prefix test)
    if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
        set(prefix TELMARO_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-${test})
        get_test_property(${test} ENVIRONMENT environment)
        add_test(NAME wine_prefix_${test} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
        set_tests_properties(wine_prefix_${test} PROPERTIES FIXTURES_SETUP wine_prefix_${test}
                             LABELS windows ENVIRONMENT "${environment};${prefix}")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${prefix})
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix_${test})
    endif()
endfunction()
