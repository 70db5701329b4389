#!/usr/bin/env bash
# names_no_place.sh FOLDER PLACE...
# Fails where any file under FOLDER, text or binary, holds one of the
# PLACEs (folders of the machine that built it: the source tree, the build
# folder, the cache its Qt came from, the builder's home), naming each such
# file and the places it holds. A release's bytes must not depend on where
# it was built.
set -euo pipefail
folder=$1
shift
patterns=()
for place in "$@"; do
    [ -n "$place" ] && patterns+=(-e "$place")
done
[ ${#patterns[@]} -gt 0 ] || { echo "names_no_place.sh: no place to look for" >&2; exit 2; }
[ -d "$folder" ] || { echo "names_no_place.sh: no folder $folder" >&2; exit 2; }
found=$(grep -rlaF "${patterns[@]}" "$folder" || true)
if [ -n "$found" ]; then
    while IFS= read -r file; do
        echo "FAIL: ${file#"$folder"/} names $(grep -oaF "${patterns[@]}" "$file" | sort -u | tr '\n' ' ')"
    done <<<"$found"
    exit 1
fi
echo "no file of $folder names any of: $*"
