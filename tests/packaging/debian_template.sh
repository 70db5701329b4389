#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# debian_template.sh SOURCE_DIR
# Builds the tree as a Debian maintainer would take it: the working tree's
# files with packaging/debian as debian/, through dpkg-buildpackage (the
# tests a build daemon can run among it), then lintian --pedantic on the
# result. No error, and no warning but those only the archive can settle.
set -euo pipefail
KEEP=${KEEP:-}
source "$(dirname "$(realpath "$0")")/../support/session.sh"
source_dir=$(realpath "$1")

tree="$work/telmaro-1.0.0"
mkdir -p "$tree"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard | (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$tree"
cp -r "$tree/packaging/debian" "$tree/debian"

echo "== dpkg-buildpackage -us -uc -b"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
    { tail -n 60 "$work/build.log"; exit 1; }
grep -E 'tests passed|tests failed' "$work/build.log"

# Debian's flags reach the compiler, and the tree adds none of them again.
[ -n "$KEEP" ] && cp "$work/build.log" "$KEEP"
compile=$(grep -m 1 -- ' -c .*window/main_window.cpp' "$work/build.log")
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2; do
    count=$(grep -o -- "$flag" <<<"$compile" | wc -l)
    [ "$count" -eq 1 ] || { echo "FAIL: $flag $count times in: $compile"; exit 1; }
done
echo "hardening flags: each once"

echo "== lintian --pedantic"
# Settled only by the archive: the first upload closes its ITP bug.
allowed='initial-upload-closes-no-bugs'
changes=$(ls "$work"/telmaro_1.0.0-1_*.changes)
lintian --pedantic --suppress-tags "$allowed" "$changes" 2>&1 |
    grep -v 'running with root privileges' >"$work/lintian.log" || true
[ -s "$work/lintian.log" ] && cat "$work/lintian.log" || echo "lintian: no tags"
# AppStream 1.0's warning that the program has no homepage to name is the
# package test's to check (it tells that one from any other).
if grep -E '^[EW]:' "$work/lintian.log" | grep -qv ': appstream-metadata-validation-failed'; then
    echo "FAIL: lintian found errors or warnings"
    exit 1
fi
echo "debian template: built and clean"
