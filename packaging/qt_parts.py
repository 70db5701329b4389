#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""qt_parts.py QT NOTICES COMPONENTS FILE[=NAME]...: the third-party parts
that Qt built into FILEs (paths inside the Qt folder QT, as its bill of
materials names them: bin/Qt6Core.dll, lib/libQt6Gui.a; each called NAME
in what is written, else by its file name), as that bill of
materials (QT/sbom) lists them, each with its copyright and its licence
file from QT/attributions. Writes NOTICES, the text the downloads carry,
and COMPONENTS, the same as JSON for the release's bill of materials.

A file the bill of materials does not know, or a part with no licence text
to show, is an error: a download must never carry a part it does not
credit."""
import json
import pathlib
import re
import sys
import textwrap

UNSTATED = ("", "NOASSERTION", "unknown")


def read_bill(path):
    """{SPDXID: {field: [values]}} of the document's elements, and its
    relationships as (from, kind, to)."""
    elements, relationships, current = {}, [], None
    lines = iter(path.read_text(encoding="utf-8").splitlines())
    for line in lines:
        field, _, value = line.partition(": ")
        if value.startswith("<text>"):
            while "</text>" not in value:
                value += "\n" + next(lines)
            value = value[len("<text>"):value.index("</text>")]
        # An element starts with its name; its SPDXID follows.
        if field in ("PackageName", "FileName", "SnippetName"):
            current = {}
        if field == "SPDXID" and current is not None:
            elements[value] = current
        if field == "Relationship":
            relationships.append(tuple(value.split(" ")[:3]))
        elif current is not None:
            current.setdefault(field, []).append(value)
    return elements, relationships


def parts_in(qt, files):
    """[(part's record, the files it is in)], in the records' order."""
    bill = next((qt / "sbom").glob("qtbase-*.spdx"))
    elements, relationships = read_bill(bill)
    by_name = {fields["FileName"][0].removeprefix("./"): spdx_id
               for spdx_id, fields in elements.items() if "FileName" in fields}
    contains = {to: origin for origin, kind, to in relationships if kind == "CONTAINS"}
    needs = {}
    for origin, kind, to in relationships:
        if kind == "DEPENDS_ON":
            needs.setdefault(origin, []).append(to)
    found = {}
    for name, label in files:
        if name not in by_name:
            raise SystemExit(f"qt_parts.py: {bill.name} does not list {name}")
        # What the file's module needs, and what that needs in turn, short
        # of Qt's other modules: those are files of their own (each in
        # FILEs, or not shipped), and the build's internal ones carry only
        # build scripts.
        start = contains[by_name[name]]
        todo, seen = [start], set()
        while todo:
            spdx_id = todo.pop()
            if spdx_id in seen or (spdx_id != start and "-qt-module-" in spdx_id):
                continue
            seen.add(spdx_id)
            todo.extend(needs.get(spdx_id, []))
            # Qt's own modules and the machine's libraries (the C runtime,
            # credited with the compiler's runtime) are not third-party parts.
            if "-3rdparty-" in spdx_id and "-system-3rdparty-" not in spdx_id:
                found.setdefault(spdx_id, []).append(label)
    return [(elements[spdx_id], sorted(set(names))) for spdx_id, names in found.items()]


def record_of(qt, fields):
    """The qt_attribution.json entry a bill's part was made from, and its folder."""
    comment = fields["PackageComment"][0]
    path = re.search(r"Information extracted from:\s*\S*?/qtbase/(\S+)", comment).group(1)
    index = int(re.search(r"Entry index: (\d+)", comment).group(1))
    record = qt / "attributions" / path
    entries = json.loads(record.read_text(encoding="utf-8"), strict=False)
    entries = entries if isinstance(entries, list) else [entries]
    return entries[index], record.parent, path


def main(qt, notices_path, components_path, arguments):
    qt = pathlib.Path(qt)
    files = [(name, label or pathlib.PurePath(name).name)
             for name, _, label in (argument.partition("=") for argument in arguments)]
    parts, texts = {}, {}
    for fields, names in parts_in(qt, files):
        entry, folder, path = record_of(qt, fields)
        key = (path, entry.get("Id"))
        if key in parts:
            parts[key]["files"] = sorted(set(parts[key]["files"]) | set(names))
            continue
        licence = fields["PackageLicenseConcluded"][0]
        licence_files = entry.get("LicenseFiles", [entry["LicenseFile"]] if "LicenseFile" in entry else [])
        shown = []
        for name in licence_files:
            text_path = (folder / name).resolve()
            if text_path.is_file():
                shown.append(str(text_path.relative_to((qt / "attributions").resolve())))
        if not shown:
            # No file of its own: the licences' standard texts, from Qt's
            # LICENSES folder.
            for spdx in sorted(set(re.findall(r"[A-Za-z0-9.+-]+", licence)) - {"OR", "AND", "WITH"}):
                if (qt / "attributions" / "LICENSES" / f"{spdx}.txt").is_file():
                    shown.append(f"LICENSES/{spdx}.txt")
        if not shown:
            raise SystemExit(f"qt_parts.py: no licence text for {entry.get('Name')} ({path})")
        for name in shown:
            texts.setdefault(name, (qt / "attributions" / name).read_text(encoding="utf-8", errors="replace").strip())
        # A licence of Qt's own naming, its text for whoever reads the
        # bill of materials.
        refs = {ref: (qt / "attributions" / "LICENSES" / f"{ref}.txt").read_text(encoding="utf-8").strip()
                for ref in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", licence)}
        parts[key] = {
            "licence_refs": refs,
            "name": entry.get("Name", fields["PackageName"][0]),
            "version": fields.get("PackageVersion", ["NOASSERTION"])[0],
            "licence": licence,
            "copyright": fields.get("PackageCopyrightText", ["NOASSERTION"])[0].strip(),
            "download": fields.get("PackageDownloadLocation", ["NOASSERTION"])[0],
            "record": path,
            "licence_files": shown,
            "files": names,
        }
    ordered = sorted(parts.values(), key=lambda part: (part["name"].lower(), part["record"]))

    rule = "\n\n" + "-" * 74 + "\n\n"
    out = [textwrap.fill("Qt's third-party parts, as the bill of materials of the Qt built here lists them for "
                         + ", ".join(label for _, label in files)
                         + ". Each part's licence text follows the list, under the name of the file it comes"
                         " from in Qt's source.", 74) + "\n"]
    for part in ordered:
        version = "" if part["version"] in UNSTATED else f" {part['version']}"
        copyright = "\n".join("    " + line.strip() for line in part["copyright"].splitlines() if line.strip())
        out.append(f"{part['name']}{version}\n  In: {', '.join(part['files'])}\n  Licence: {part['licence']}"
                   f" ({', '.join(part['licence_files'])})\n  Copyright:\n{copyright}\n")
    text = "\n".join(out) + "".join(f"{rule}{name}\n\n{body}" for name, body in sorted(texts.items()))
    pathlib.Path(notices_path).write_text(text + "\n", encoding="utf-8")
    pathlib.Path(components_path).write_text(json.dumps(ordered, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
