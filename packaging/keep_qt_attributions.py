#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""keep_qt_attributions.py SOURCE DEST: keeps, beside a Qt built from
SOURCE, what its third-party parts need to be named and credited: every
qt_attribution.json, each licence file one names, and the source's
LICENSES folder, at their paths in the source. The Qt's own bill of
materials says which of these went into what it built; the notices of each
download are made from the two."""
import json
import pathlib
import shutil
import sys

source, dest = (pathlib.Path(a) for a in sys.argv[1:3])


def keep(path):
    path = path.resolve()
    target = dest / path.relative_to(source.resolve())
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(path, target)


shutil.copytree(source / "LICENSES", dest / "LICENSES", dirs_exist_ok=True)
for record in sorted(source.rglob("qt_attribution.json")):
    keep(record)
    # Some records hold tabs inside strings, as Qt's own reader allows.
    entries = json.loads(record.read_text(encoding="utf-8"), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        names = entry.get("LicenseFiles", [entry["LicenseFile"]] if "LicenseFile" in entry else [])
        for name in names:
            licence = record.parent / name
            # Debian's source leaves out some parts that are never built
            # here; the notices fail on any built-in part left without one.
            if licence.is_file():
                keep(licence)
