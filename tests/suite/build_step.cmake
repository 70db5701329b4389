# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# cmake -DBUILD=PRESET -DSOURCE=DIR -DLIST=FILE [-DENTRY=COMMAND] [-DCHECK=ON] -P build_step.cmake
# Configures and builds one build of the suite, then writes its tests to
# LIST (see list_tests.py). The Windows and web builds are Debian 13's:
# packaging/cross-build.sh makes them through ENTRY, the command that runs a
# command there.
# A build that fails leaves no LIST: the suite then has a test that runs
# this step again and fails with the build's own words.
file(REMOVE ${LIST})
set(listing ${LIST}.json)
if(ENTRY)
    execute_process(COMMAND ${ENTRY} ${SOURCE}/packaging/cross-build.sh test ${BUILD} ${listing}
                    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
else()
    execute_process(COMMAND ${CMAKE_COMMAND} --preset ${BUILD} WORKING_DIRECTORY ${SOURCE} OUTPUT_QUIET RESULT_VARIABLE failed)
    if(NOT failed)
        execute_process(COMMAND ${CMAKE_COMMAND} --build --preset ${BUILD} WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
    endif()
    if(NOT failed)
        # The tests its test preset chooses.
        execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --preset ${BUILD} --show-only=json-v1 WORKING_DIRECTORY ${SOURCE}
                        OUTPUT_FILE ${listing} RESULT_VARIABLE failed)
    endif()
endif()
if(NOT failed)
    execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/list_tests.py ${BUILD} ${listing} ${ENTRY}
                    OUTPUT_FILE ${LIST}.new RESULT_VARIABLE failed)
endif()
# Run as the suite's test of the build (CHECK), a failure fails; in the
# suite's build it lets the other builds go on.
if(failed AND CHECK)
    message(FATAL_ERROR "${BUILD}: the build failed")
elseif(failed)
    message(WARNING "${BUILD}: the build failed")
else()
    file(RENAME ${LIST}.new ${LIST})
endif()
