#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# piuparts.sh BUILD_DIR: the Debian package of BUILD_DIR through Debian's
# piuparts, in a fresh chroot of this machine's release: installed and
# purged, and installed as a previous version (the same package as 0.9.0,
# from a repository of its own) then upgraded to this one and purged, with
# nothing left behind or changed in either.
set -euo pipefail
build=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/this" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
cpack --config "$build/CPackConfig.cmake" -B "$work/previous" -D CPACK_PACKAGE_VERSION=0.9.0 >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
mkdir "$work/repository"
cp "$work"/previous/telmaro_0.9.0_*.deb "$work/repository/"
(cd "$work/repository" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)

# This machine's release and its first mirror (deb822 sources or the old list).
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
[ -n "$mirror" ] || { echo "FAIL: no Debian mirror in this machine's apt sources"; exit 1; }

status=0
piuparts --distribution="$codename" --mirror="$mirror" --tmpdir="$work" --no-eatmydata \
    --bindmount="$work/repository" --extra-repo="deb [trusted=yes] file://$work/repository ./" \
    "$work"/this/telmaro_*.deb >"$work/piuparts.log" 2>&1 || status=$?
grep -E ' (INFO|ERROR|FAIL): ' "$work/piuparts.log" | grep -E 'ok$|PASS|FAIL|ERROR|knows about' || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/piuparts.log"
    exit 1
fi
# Both tests ran: the upgrade needs the previous version known to apt.
grep -q 'apt-cache knows about the following packages: telmaro' "$work/piuparts.log" ||
    { echo "FAIL: the upgrade from 0.9.0 was not tried"; exit 1; }
grep -q "'install', 'telmaro'\]" "$work/piuparts.log" ||
    { echo "FAIL: the previous version was never installed"; exit 1; }
echo "piuparts: installed and purged, and upgraded from 0.9.0 and purged, nothing left"
