# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# cmake -DBUNDLE_DIR=... -DINSTALL_LIST=... -DUNINSTALL_LIST=... -DZIP_LIST=... -P installer_files.cmake
# Writes the installer's file lists from the bundle folder: what to copy,
# and what the uninstaller removes, each file by name and each folder only
# when it is empty, so that nothing a user put there goes with it. Sorted,
# so that the lists do not depend on the file system's order. Also the
# installed size, for the uninstall entry; and the zip's entries, sorted
# too, folder by folder.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${BUNDLE_DIR} ${BUNDLE_DIR}/*)
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
set(bytes 0)
set(current_folder "-")
foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    if(NOT folder STREQUAL current_folder)
        if(folder STREQUAL "")
            string(APPEND install "SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
            list(APPEND folders "${windows_folder}")
        endif()
        set(current_folder "${folder}")
    endif()
    string(APPEND install "File \"${BUNDLE_DIR}/${file}\"\n")
    string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
    file(SIZE ${BUNDLE_DIR}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
# Deepest folders first; RMDir without /r leaves a folder that is not empty.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")
string(APPEND install "!define /ifndef INSTALLED_KILOBYTES ${kilobytes}\n")
file(WRITE ${INSTALL_LIST} "${install}")
file(WRITE ${UNINSTALL_LIST} "${uninstall}")

set(zipped "")
foreach(file IN LISTS files)
    string(APPEND zipped "TELMARO/${file}\n")
endforeach()
file(WRITE ${ZIP_LIST} "${zipped}")
