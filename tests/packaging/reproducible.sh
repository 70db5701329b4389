#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# reproducible.sh SOURCE_DIR
# Makes the release files twice, as two unrelated builders would: with
# ./dev package, in two copies of the tree (the working tree as it is, on
# the commit it stands on) at different paths, one on tmpfs and one on
# disk, under umask 0002 and 0022, their files' times years apart. Every
# file in the two dist/ folders must be the same byte for byte; where one
# is not, diffoscope says how.
set -euo pipefail
# The Qt for Windows that the builder has built once, not a new one in the
# test's own home.
export TELMARO_CACHE=${TELMARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telmaro}
here=$(dirname "$(realpath "$0")")
source "$here/../support/session.sh"
source_dir=$(realpath "$1")

# A copy of the tree: its history (for the commit's time) and the working
# tree's files as they are now, changes not yet committed included.
copy_tree() {
    git clone --quiet --no-hardlinks "$source_dir" "$1"
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard | (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$1"
}

shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=$work
first=$(mktemp -d "$shm/telmaro-first.XXXXXX")
on_exit "rm -rf '$first'"
second="$work/second builder/telmaro"
copy_tree "$first/telmaro"
copy_tree "$second"
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +

build() {
    local tree=$1 mask=$2
    echo "== ./dev package in $tree (umask $mask)"
    # Without the web site, which would double this test's time on two
    # cores; its files are made as the zip above is. What the release
    # needs is there already.
    (cd "$tree" && umask "$mask" && TELMARO_SKIP_WEB=1 ./dev package >"$work/package.log" 2>&1) ||
        { tail -n 40 "$work/package.log"; exit 1; }
    (cd "$tree/dist" && ls -l -- *)
}
build "$first/telmaro" 0002
build "$second" 0022

status=0
for file in "$first/telmaro/dist"/*; do
    name=$(basename "$file")
    if cmp -s "$file" "$second/dist/$name"; then
        echo "same: $name"
    else
        echo "FAIL: $name differs"
        diffoscope --text - "$file" "$second/dist/$name" | head -n 200 || true
        status=1
    fi
done
[ "$(ls "$first/telmaro/dist")" = "$(ls "$second/dist")" ] || { echo "FAIL: the two dist/ folders hold different files"; status=1; }

# Nor does any file tell where or by whom it was built, inside the
# archives too: no tree, home, cache or temporary build folder of Qt's.
unpacked=$(mktemp -d "$work/unpacked.XXXXXX")
for file in "$first/telmaro/dist"/*; do
    name=$(basename "$file")
    mkdir -p "$unpacked/$name"
    case $name in
    *.zip) unzip -q "$file" -d "$unpacked/$name" ;;
    *.deb) dpkg-deb -x "$file" "$unpacked/$name/data" && dpkg-deb -e "$file" "$unpacked/$name/control" ;;
    *) cp "$file" "$unpacked/$name/" ;;
    esac
done
"$here/../support/names_no_place.sh" "$unpacked" "$first/" "$work/" "$HOME/" "$TELMARO_CACHE/" /qt-build. /root/.cache/ || status=1
exit $status
