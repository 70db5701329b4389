# The web site's notices: the program's licence, then what the site carries
# besides the program, the exact Debian versions it came from, and the
# licences' full texts, from Debian's own copies where Debian has them.
# Needs NOTICES (the file to write), SOURCE_DIR (this folder), LICENSE (the
# program's).
include(${SOURCE_DIR}/../debian_versions.cmake)
debian_versions(qt6-base-dev-tools fonts-liberation2 emscripten)
set(QT_DEBIAN_VERSION ${version_qt6_base_dev_tools})
set(LIBERATION_DEBIAN_VERSION ${version_fonts_liberation2})
set(EMSCRIPTEN_DEBIAN_VERSION ${version_emscripten})
string(REGEX REPLACE "[^0-9.].*" "" EMSCRIPTEN_VERSION ${version_emscripten})
configure_file(${SOURCE_DIR}/notices.txt.in ${NOTICES}.head @ONLY)

set(rule "\n\n==========================================================================\n\n")
file(READ ${LICENSE} text)
file(READ ${NOTICES}.head head)
string(APPEND text "${rule}${head}")
foreach(part /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
             /usr/share/doc/fonts-liberation2/copyright /usr/share/doc/fonts-dejavu-core/copyright
             ${SOURCE_DIR}/notices/emscripten.txt /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT)
    file(READ ${part} body)
    string(APPEND text "${rule}${body}")
endforeach()
file(REMOVE ${NOTICES}.head)
file(WRITE ${NOTICES} "${text}")
