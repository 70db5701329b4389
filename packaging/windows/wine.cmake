# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# Running this build's Windows programs under Wine: CTest's emulator, with
# the Qt for Windows and the C++ runtime on Wine's search path.
# Only the tests need Wine; the release files are made without it.
if(BUILD_TESTING)
    find_program(WINE wine REQUIRED)
endif()
get_filename_component(QT_WINDOWS_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE cxx_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(cxx_runtime_dir "${cxx_runtime}" DIRECTORY)
set(MINGW_RUNTIME_DLLS ${cxx_runtime_dir}/libstdc++-6.dll ${cxx_runtime_dir}/libgcc_s_seh-1.dll
                       /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
set(WINE_PATH "Z:${QT_WINDOWS_PREFIX}/bin;Z:${cxx_runtime_dir};Z:/usr/x86_64-w64-mingw32/lib")
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh.in ${CMAKE_BINARY_DIR}/run-under-wine.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/run-under-wine.sh)
