# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# Sourced by the build-qt.sh scripts, which keep each Qt they build in one
# cache outside the repository (TELMARO_CACHE, else ~/.cache/telmaro).
# qt_cache_begin NAME: sets prefix to NAME's folder in the cache. If that Qt
# is complete, prints the folder and ends the script; else empties it, sets
# work to a fresh folder, removed on exit, and sends the progress to stderr, leaving
# file descriptor 3 for the folder's name. Holds the Qt's lock (descriptor
# 9) until the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

qt_cache_begin() {
    cache=$(telmaro_cache)
    prefix="$cache/$1"
    mkdir -p "$cache"
    # One build of each Qt at a time: a second run that needs it (the test
    # suite's build and a package test's ./dev package, say) waits for the
    # first and takes what it made.
    exec 9>"$cache/$1.lock"
    flock 9
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi
    rm -rf "$prefix"
    mkdir -p "$prefix"
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    exec 3>&1 1>&2
    # What is built is the same wherever it is built: the source and build
    # folders' names are mapped away from every file name the compiler
    # writes, and the Qt is configured for a fixed prefix (installed
    # through DESTDIR into the cache; its CMake packages find their place
    # from where they are), so that no cache folder is written into it.
    path_maps=(-ffile-prefix-map="$work/src"=/qt6-base -ffile-prefix-map="$work/build"=/qt6-base-build)
    fixed_prefix=/opt/$1
}

# What the form never reaches, left out of every Qt we build (a program
# downloads whatever its Qt links in, and each costs minutes to compile):
# image files other than PNG; PDF, ODF and Markdown; and the widgets,
# models and drawing paths that a form of labels, line edits and spin boxes
# with one context menu never uses.
qt_unreached=(
    gif jpeg ico pdf textodfwriter textmarkdownreader textmarkdownwriter movie
    imageformat_bmp imageformat_ppm imageformat_xbm raster_64bit raster_fp
    buttongroup splitter splashscreen lcdnumber formlayout
    datetimeedit calendarwidget rubberband sizegrip keysequenceedit
    syntaxhighlighter completer statustip whatsthis systemtrayicon
    filesystemmodel proxymodel stringlistmodel undocommand
    jalalicalendar islamiccivilcalendar hijricalendar
)
# And widgets the form never uses but Windows' own style takes in whole,
# so only a Qt without that style leaves them out. (Features that others
# need go with them: no item views without a scroll area.)
qt_unreached_but_by_windows_style=(
    itemviews scrollarea abstractslider dialog mainwindow tabbar combobox checkbox radiobutton toolbutton groupbox
    progressbar stackedwidget standarditemmodel graphicsview graphicseffect style_stylesheet
)
# qt_features_off FEATURE...: those as Qt's configure options.
qt_features_off() {
    printf -- '-DFEATURE_%s=OFF\n' "$@"
}

# qt_cache_key PART...: the first 12 hex digits of a hash of PARTs and of
# the scripts that build the Qts, so that a change to how a Qt is built
# builds it anew.
qt_cache_key() {
    printf '%s\n' "$@" | cat - "$here/build-qt.sh" "${BASH_SOURCE[0]}" "$(dirname "${BASH_SOURCE[0]}")/keep_qt_attributions.py" |
        sha256sum | cut -c1-12
}

# fetch_qt_source VERSION: Debian's qt6-base source of VERSION in $work/src,
# and its own date (its changelog's last entry) as the one time that the
# build writes into what it makes: rcc writes each resource's file time,
# and the files' times are those of the unpacking.
fetch_qt_source() {
    "$here/../fetch-qt-source.sh" "$1" "$work"
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -STimestamp)
    export SOURCE_DATE_EPOCH
}

# keep_qt_attributions: the records of Qt's third-party parts, beside the
# Qt in the cache (see keep_qt_attributions.py).
keep_qt_attributions() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/keep_qt_attributions.py" "$work/src" "$prefix/attributions"
}

# qt_build NAME CMAKE_OPTION...: the fetched source configured with those
# options for the fixed prefix, built, and installed into $prefix, with the
# records of its third-party parts; the steps' output kept in $work, its end
# shown where one fails.
qt_build() {
    local name=$1
    shift
    echo "$name: configuring and building (a few minutes on many cores, 7 to 14 on two)"
    # A unity build: each Qt is built on every first run of the test
    # command, and compiling its sources in batches takes a fifth less.
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$fixed_prefix" -DQT_UNITY_BUILD=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="${path_maps[*]}" -DCMAKE_CXX_FLAGS="${path_maps[*]}" "$@" \
        >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log"; exit 1; }
    cmake --build "$work/build" --parallel >"$work/build.log" 2>&1 ||
        { grep -A 12 "^FAILED" "$work/build.log" | head -n 80 || tail -n 40 "$work/build.log"; exit 1; }
    DESTDIR="$work/install" cmake --install "$work/build" >/dev/null
    cp -a "$work/install$fixed_prefix/." "$prefix/"
    keep_qt_attributions
}

# qt_cache_end NAME: marks the Qt complete and prints its folder.
qt_cache_end() {
    touch "$prefix/.complete"
    echo "$1: ready in $prefix"
    echo "$prefix" >&3
}
