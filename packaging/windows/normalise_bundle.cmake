# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# cmake -DBUNDLE_DIR=... -DSTRIP=... -DEPOCH=... -P normalise_bundle.cmake
# Every program and library in the folder without its debugging
# information, every file readable by all and writable by its owner only,
# whatever the builder's umask, and every time the release's (EPOCH).
file(GLOB_RECURSE binaries ${BUNDLE_DIR}/*.exe ${BUNDLE_DIR}/*.dll)
foreach(binary IN LISTS binaries)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE files ${BUNDLE_DIR}/*)
foreach(file IN LISTS files)
    file(CHMOD ${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${BUNDLE_DIR}/*)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder})
        file(CHMOD ${folder} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                    WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
execute_process(COMMAND find ${BUNDLE_DIR} -exec touch -h -d @${EPOCH} {} + COMMAND_ERROR_IS_FATAL ANY)
