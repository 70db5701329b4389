#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""parts_credited.py NOTICES PARTS QT FILE...: every third-party part in
a download's FILEs (or the programs and libraries in a FILE that is a
folder) has its notice in NOTICES.

Two ways of knowing what is in the files: the Qt's own records (PARTS, as
the build wrote them from QT's bill of materials), each of whose parts
must be named with its licence and copyright and the full text of its
licence files; and the files' own bytes, where a part leaves a string of
its own (a version banner, an error text), which must lead to a notice
whatever the records say."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "packaging"))
from qt_parts import UNSTATED  # noqa: E402

# A string the part leaves in a binary, and the words its notice starts with.
MARKERS = [
    (b"inflate 1.", "Data Compression Library (zlib)"),
    (b"deflate 1.", "Data Compression Library (zlib)"),
    (b"libpng version", "LibPNG"),
    (b"FreeType", "Freetype 2"),
    (b"harfbuzz", "HarfBuzz-NG"),
    (b"D3D12MA", "D3D12 Memory Allocator"),
    (b"PCRE2", "PCRE2"),
    (b"Keccak", "Secure Hash Algorithm SHA-3 - Keccak"),
    (b"Mingw-w64 runtime failure", "The mingw-w64 runtime"),
    (b"emscripten", "The WebAssembly runtime: Emscripten"),
    ("Telmaro Sans".encode("utf-16-be"), "Telmaro Sans"),
    (b"DejaVu", "DejaVu Sans"),
]


def main(notices_path, parts_path, qt, files):
    notices = pathlib.Path(notices_path).read_text(encoding="utf-8-sig")
    lines = {line.strip() for line in notices.splitlines()}
    failures = []

    def credited(heading):
        return any(line.startswith(heading) for line in lines)

    for part in json.loads(pathlib.Path(parts_path).read_text(encoding="utf-8")):
        version = "" if part["version"] in UNSTATED else f" {part['version']}"
        if f"{part['name']}{version}" not in lines:
            failures.append(f"{part['name']}: not named")
        if not any(line.startswith("Licence: " + part["licence"]) for line in lines):
            failures.append(f"{part['name']}: its licence {part['licence']} is not given")
        first_holder = part["copyright"].strip().splitlines()[0].strip()
        if first_holder not in lines:
            failures.append(f"{part['name']}: its copyright '{first_holder}' is not given")
        for name in part["licence_files"]:
            text = (pathlib.Path(qt) / "attributions" / name).read_text(encoding="utf-8", errors="replace").strip()
            if text not in notices:
                failures.append(f"{part['name']}: the text of {name} is not there in full")

    binaries = []
    for path in map(pathlib.Path, files):
        binaries += sorted(p for p in path.rglob("*") if p.suffix in (".dll", ".exe", ".wasm")) if path.is_dir() else [path]
    if not binaries:
        failures.append("no program or library to look into")
    for path in binaries:
        data = path.read_bytes()
        for marker, heading in MARKERS:
            if marker in data and not credited(heading):
                failures.append(f"{path.name} holds {marker.decode()!r}, and no notice starts '{heading}'")

    for failure in sorted(set(failures)):
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"every part credited: {len(binaries)} files against {notices_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))
