#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/cross-build.sh tools
# packaging/cross-build.sh test PART LISTING
# packaging/cross-build.sh package PART...
# On Debian 13 (packaging/on-debian-13.sh), with what each needs installed:
# "tools" builds the native tools that the Windows and web tests check
# against (build/builder-tools); "test" the Windows or web build (PART
# windows or web) of its test preset, its Qt made first where the cache
# lacks it (packaging/PART/build-qt.sh), and writes its tests to LISTING
# (CTest's --show-only=json-v1); "package" the release presets, recording
# the packages that built them in build/cross-sources.txt and
# build/cross-packages.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/setup.sh
mode=$1
shift
tools=$PWD/build/builder-tools
if [ "$mode" = tools ]; then
    install_missing "${packages_run[@]}" "${packages_cross_test[@]}"
    # Where they do not build, the builds that need them say which tests
    # they cannot register.
    { cmake -S . -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTELMARO_LOAD_TESTS=OFF -DTELMARO_RELEASE_TESTS=OFF >/dev/null &&
        cmake --build "$tools" --target screenshot_check form_point model_records; } || echo "The native tools did not build." >&2
    exit 0
fi
[ "$mode" = test ] && parts=("$1") || parts=("$@")

debian_13_packages "$mode" "${parts[@]}"
install_missing "${packages_debian_13[@]}"

# The page's pixels and the model's records are checked against native
# tools of this release.
export TELMARO_NATIVE_TOOLS=$tools/tests/support

for part in "${parts[@]}"; do
    prefix=$("packaging/$part/build-qt.sh")
    export "TELMARO_QT_${part^^}=$prefix"
    preset=$part
    [ "$mode" = package ] && preset=package-$part
    # CMake keeps the Qt it first found, whatever the preset now names.
    cache=build/$preset/CMakeCache.txt
    [ ! -f "$cache" ] || grep -q -x -F "Qt6_DIR:PATH=$prefix/lib/cmake/Qt6" "$cache" || rm -rf "build/$preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    [ "$mode" = test ] && ctest --preset "$preset" --show-only=json-v1 >"$2"
done

if [ "$mode" = package ]; then
    python3 packaging/built_with.py --sources "${packages_debian_13[@]}" >build/cross-sources.txt
    {
        echo "# The Debian $(cat /etc/debian_version) packages that built the Windows and web files of this release"
        echo "# (Qt from the source of qt6-base $(dpkg-query -W -f='${Version}' qt6-base-dev-tools)):"
        cut -d ' ' -f 1,2 build/cross-sources.txt
    } >build/cross-packages.txt
fi
