#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/cross-build.sh test PART LISTING
# packaging/cross-build.sh package PART...
# On Debian 13 (packaging/on-debian-13.sh): the Windows or web build (PART
# windows or web) with what it needs installed, its Qt made first where the
# cache lacks it (packaging/PART/build-qt.sh). "test" builds its test preset
# and writes its tests to LISTING (CTest's --show-only=json-v1); "package"
# builds the release presets and records the packages that built them in
# build/cross-sources.txt and build/cross-packages.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/setup.sh
mode=$1
shift
[ "$mode" = test ] && parts=("$1") || parts=("$@")

packages=("${packages_run[@]}")
[ "$mode" = test ] && packages+=("${packages_cross_test[@]}")
for part in "${parts[@]}"; do
    list="packages_$part[@]"
    packages+=("${!list}")
    [ "$mode" = test ] && list="packages_${part}_test[@]" && packages+=("${!list}")
done
install_missing "${packages[@]}"

if [ "$mode" = test ]; then
    # The page's pixels and the model's records are checked against native
    # tools of this release.
    cmake -S . -B build/builder-tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DTELMARO_LOAD_TESTS=OFF \
        -DTELMARO_RELEASE_TESTS=OFF >/dev/null
    cmake --build build/builder-tools --target screenshot_check form_point model_records
    export TELMARO_NATIVE_TOOLS=$PWD/build/builder-tools/tests/support
fi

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
    python3 packaging/built_with.py --sources "${packages[@]}" >build/cross-sources.txt
    {
        echo "# The Debian $(cat /etc/debian_version) packages that built the Windows and web files of this release"
        echo "# (Qt from the source of qt6-base $(dpkg-query -W -f='${Version}' qt6-base-dev-tools)):"
        cut -d ' ' -f 1,2 build/cross-sources.txt
    } >build/cross-packages.txt
fi
