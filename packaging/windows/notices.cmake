# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# The third-party notices of the Windows folder: what it carries besides
# the program, the exact Debian versions it came from, and the licences'
# full texts (the GPL and LGPL from Debian's own copies).
# Needs NOTICES (the file to write), SOURCE_DIR (this folder), PYTHON, QT
# (the Qt's folder), QT_FILES (its files in the folder, as its bill of
# materials names them) and PARTS (where to write its third-party parts as
# JSON, for the release's bill of materials) and BUNDLED (where to write
# what the folder carries besides the program, as JSON, for the same).
include(${SOURCE_DIR}/../debian_versions.cmake)
qt_notice_versions()
debian_versions(gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev)
set(GCC_DEBIAN_VERSION ${version_gcc_mingw_w64_x86_64_posix_runtime})
set(MINGW_DEBIAN_VERSION ${version_mingw_w64_x86_64_dev})
set(GCC_SOURCE ${source_gcc_mingw_w64_x86_64_posix_runtime})
set(GCC_SOURCE_VERSION ${source_version_gcc_mingw_w64_x86_64_posix_runtime})
set(MINGW_SOURCE ${source_mingw_w64_x86_64_dev})
set(MINGW_SOURCE_VERSION ${source_version_mingw_w64_x86_64_dev})
configure_file(${SOURCE_DIR}/notices/third-party-notices.txt.in ${NOTICES}.head @ONLY)
# The same, as data, for the release's bill of materials.
string(REPLACE ", " "\", \"" QT_PLUGIN_FILES "${QT_PLUGIN_FILES}")
configure_file(${SOURCE_DIR}/notices/bundled.json.in ${BUNDLED} @ONLY)
qt_parts(${NOTICES}.qt)

write_notices(${NOTICES} ${NOTICES}.head ${NOTICES}.qt /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
              ${SOURCE_DIR}/notices/gcc-runtime-library-exception.txt ${SOURCE_DIR}/notices/winpthreads.txt
              /usr/share/doc/mingw-w64-x86-64-dev/copyright)
file(REMOVE ${NOTICES}.head ${NOTICES}.qt)
