#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# translations_in_step.sh SOURCE_DIR LUPDATE
# Every translatable text of the sources has its entry, translated, in each
# translations/*.ts, and no entry is left over: lupdate, run on copies of
# them, changes nothing and finds nothing unfinished.
set -euo pipefail
source_dir=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$source_dir"/translations/*.ts "$work/"
(cd "$source_dir" && "$lupdate" -silent -I . -locations none -no-obsolete app window -ts "$work"/*.ts)
status=0
for ts in "$source_dir"/translations/*.ts; do
    copy="$work/$(basename "$ts")"
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL: $(basename "$ts") is not in step with the sources: run the lupdate line in README.md"
        status=1
    fi
    if grep -q 'type="unfinished"' "$copy"; then
        echo "FAIL: $(basename "$ts") has texts without a translation"
        status=1
    fi
done
[ $status -eq 0 ] && echo "translations: every text of the sources translated in $(ls "$source_dir"/translations/*.ts | wc -l) languages"
exit $status
