#!/bin/sh
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# link-with-qt-here.sh QT_PREFIX LINK_COMMAND...: runs the link with each
# of the Qt's files named through qt-windows, a link in the build folder
# to QT_PREFIX (the folder the link runs in). The PE linker lays out the
# import table in the order of the libraries' file names, so a Qt named by
# where the cache happens to be (/home/… or /var/… beside /usr/…) would
# give the program another layout on another machine.
qt=$1
shift
for argument in "$@"; do
    shift
    case $argument in
    "$qt"/*) argument="qt-windows/${argument#"$qt"/}" ;;
    -L"$qt"/*) argument="-Lqt-windows/${argument#-L"$qt"/}" ;;
    esac
    set -- "$@" "$argument"
done
exec "$@"
