#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# names_no_place.sh FOLDER PLACE...
# Fails where any file under FOLDER, text or binary, holds one of the
# PLACEs (folders of the machine that built it: the source tree, the build
# folder, the cache its Qt came from, the builder's home), naming each such
# file and the places it holds. A release's bytes must not depend on where
# it was built.
set -euo pipefail
folder=$1
shift
# Each place only where it begins a path: "/src/" in "/qt6-base/src/" is
# not the folder /src.
alternatives=()
for place in "$@"; do
    [ -n "$place" ] && alternatives+=("$(printf '%s' "$place" | sed 's/[^A-Za-z0-9_]/\\&/g')")
done
[ ${#alternatives[@]} -gt 0 ] || { echo "names_no_place.sh: no place to look for" >&2; exit 2; }
pattern="(?<![A-Za-z0-9_.+-])(?:$(IFS='|'; echo "${alternatives[*]}"))"
[ -d "$folder" ] || { echo "names_no_place.sh: no folder $folder" >&2; exit 2; }
found=$(grep -rlaP "$pattern" "$folder" || true)
if [ -n "$found" ]; then
    while IFS= read -r file; do
        echo "FAIL: ${file#"$folder"/} names $(grep -oaP "$pattern" "$file" | sort -u | tr '\n' ' ')"
    done <<<"$found"
    exit 1
fi
echo "no file of $folder names any of: $*"
