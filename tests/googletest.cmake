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
