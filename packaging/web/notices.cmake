# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# The web site's notices: the program's licence, then what the site carries
# besides the program, the exact Debian versions it came from, and the
# licences' full texts, from Debian's own copies where Debian has them.
# Needs NOTICES (the file to write), SOURCE_DIR (this folder), LICENSE (the
# program's), FACE (the built-in face's file), PYTHON, QT (the Qt's
# folder), QT_FILES (its files linked in, as its bill of materials names
# them), PARTS (where to write its third-party parts as JSON, for the
# release's bill of materials) and BUNDLED (where to write what the site
# carries besides the program, as JSON, for the same).
include(${SOURCE_DIR}/../debian_versions.cmake)
# The face's own package: fonts-liberation2 on Debian 12, fonts-liberation
# on Debian 13, where fonts-liberation2 is only a transitional package.
execute_process(COMMAND dpkg-query -S ${FACE} OUTPUT_VARIABLE owner RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "notices: no Debian package owns ${FACE}")
endif()
string(REGEX REPLACE ":.*" "" LIBERATION_PACKAGE "${owner}")
qt_notice_versions()
debian_versions(${LIBERATION_PACKAGE} emscripten)
string(MAKE_C_IDENTIFIER ${LIBERATION_PACKAGE} liberation)
set(LIBERATION_DEBIAN_VERSION ${version_${liberation}})
set(EMSCRIPTEN_DEBIAN_VERSION ${version_emscripten})
string(REGEX REPLACE "[^0-9.].*" "" EMSCRIPTEN_VERSION ${version_emscripten})
configure_file(${SOURCE_DIR}/notices.txt.in ${NOTICES}.head @ONLY)
# The same, as data, for the release's bill of materials.
debian_versions(fonts-dejavu-core)
set(LIBERATION_SOURCE ${source_${liberation}})
set(LIBERATION_SOURCE_VERSION ${source_version_${liberation}})
set(DEJAVU_DEBIAN_VERSION ${version_fonts_dejavu_core})
set(DEJAVU_SOURCE ${source_fonts_dejavu_core})
set(DEJAVU_SOURCE_VERSION ${source_version_fonts_dejavu_core})
set(EMSCRIPTEN_SOURCE ${source_emscripten})
set(EMSCRIPTEN_SOURCE_VERSION ${source_version_emscripten})
configure_file(${SOURCE_DIR}/notices/bundled.json.in ${BUNDLED} @ONLY)
qt_parts(${NOTICES}.qt)

write_notices(${NOTICES} ${LICENSE} ${NOTICES}.head ${NOTICES}.qt /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
              /usr/share/doc/${LIBERATION_PACKAGE}/copyright /usr/share/doc/fonts-dejavu-core/copyright
              ${SOURCE_DIR}/notices/emscripten.txt /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT)
file(REMOVE ${NOTICES}.head ${NOTICES}.qt)
# Marked as UTF-8 by its first bytes: a host that sends it as text/plain
# without a charset (Python's http.server, many servers' defaults) would
# have it read as windows-1252, every copyright sign garbled.
string(ASCII 239 187 191 byte_order_mark)
file(READ ${NOTICES} notices)
file(WRITE ${NOTICES} "${byte_order_mark}${notices}")
