#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/web/build-qt.sh: prints the folder of a Qt for the browser
# (WebAssembly), built from Debian's own qt6-base source with Debian's
# emscripten, and makes it first if the cache lacks it. The cache is the
# Windows one's (TELMARO_CACHE, else ~/.cache/telmaro), one folder per Qt
# version, emscripten version and set of configure options.
#
# Qt looks for an emscripten SDK's layout ($EMSDK/.emscripten and
# $EMSDK/upstream/emscripten); Debian's emscripten lives in /usr. The folder
# "emsdk" inside the printed one gives Qt that layout out of links, and
# builds against this Qt take EMSDK from there (packaging/web/env.sh).
set -euo pipefail
here=$(dirname "$(realpath "$0")")

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)  # the host tools must match
emscripten=$(dpkg-query -W -f='${Version}' emscripten)
options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # Small: the whole site is to stay a few megabytes.
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL=-Oz\ -DNDEBUG -DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz\ -DNDEBUG
    # Core, Gui, Widgets and Test only, on the browser's one thread.
    -DFEATURE_thread=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    # Nor what the form never reads or writes: image files other than PNG,
    # PDF, ODF and Markdown.
    -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    # Nor what a form of labels, line edits and spin boxes with one context
    # menu never reaches, in the Fusion style, which the browser's platform
    # names: every program downloads whatever its Qt links in. (Features
    # that others need go with them: no item views without a scroll area.)
    -DFEATURE_style_stylesheet=OFF -DFEATURE_effects=OFF
    -DFEATURE_itemviews=OFF -DFEATURE_scrollarea=OFF -DFEATURE_abstractslider=OFF -DFEATURE_dialog=OFF
    -DFEATURE_mainwindow=OFF -DFEATURE_tabbar=OFF -DFEATURE_combobox=OFF
    -DFEATURE_checkbox=OFF -DFEATURE_radiobutton=OFF -DFEATURE_toolbutton=OFF -DFEATURE_groupbox=OFF
    -DFEATURE_buttongroup=OFF -DFEATURE_splitter=OFF -DFEATURE_stackedwidget=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_formlayout=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_progressbar=OFF -DFEATURE_rubberband=OFF -DFEATURE_sizegrip=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_completer=OFF
    -DFEATURE_statustip=OFF -DFEATURE_whatsthis=OFF -DFEATURE_movie=OFF -DFEATURE_raster_64bit=OFF
    -DFEATURE_raster_fp=OFF -DFEATURE_imageformat_bmp=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_standarditemmodel=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_mimetype_database=OFF -DFEATURE_settings=OFF -DFEATURE_timezone=OFF
    -DFEATURE_gestures=OFF -DFEATURE_proxymodel=OFF -DFEATURE_stringlistmodel=OFF -DFEATURE_jalalicalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
)
source "$here/../qt-cache.sh"
key=$(qt_cache_key "$version" "$emscripten" "${options[@]}")
qt_cache_begin "qt-web-${version%%+*}-$key"

mkdir -p "$prefix/emsdk/upstream/emscripten"
for entry in /usr/share/emscripten/* /usr/bin/em*; do
    ln -sf "$entry" "$prefix/emsdk/upstream/emscripten/"  # /usr/bin's win
done
printf "emsdk_path = '%s'\nEMSCRIPTEN_ROOT = 'upstream/emscripten'\n" "$prefix/emsdk" >"$prefix/emsdk/.emscripten"
source "$here/env.sh" "$prefix"

echo "Qt for the browser: fetching the source of qt6-base $version"
fetch_qt_source "$version"
qt_build "Qt for the browser" -DCMAKE_TOOLCHAIN_FILE="$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake" "${options[@]}"
qt_cache_end "Qt for the browser"
