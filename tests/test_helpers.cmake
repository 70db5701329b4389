# GoogleTest: Debian's for Linux; for Windows built from Debian's source of it.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(target gtest gtest_main gmock gmock_main)
        set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# One CTest test per GoogleTest case where the program runs here; under an
# emulator (Wine) each program is one test, not run at build time to list them.
function(telmaro_add_gtest target)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        add_test(NAME ${target} COMMAND ${target})
    else()
        gtest_discover_tests(${target} NO_PRETTY_VALUES)
    endif()
endfunction()

# Under Wine the build's prefix is made once, before the tests that share it;
# each folder of such tests calls this at its end.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
endif()
function(telmaro_tests_share_wine_prefix)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        get_property(tests DIRECTORY PROPERTY TESTS)
        set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
endfunction()
