#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""cut_face.py SOURCE OUTPUT CHARACTERS [--family NAME] [--no-hinting]

Writes the face SOURCE cut down to CHARACTERS (Unicode ranges, such as
"U+0020-007E,U+00A0-017F") to OUTPUT, with every glyph their layout
features reach and the face's hinting, so that what it draws is drawn
exactly as by the whole face. --family renames it, as a licence asks of a
modified face that may not keep its reserved name; --no-hinting drops the
hinting, for a fall-back face whose pixels nothing holds. The output is the
same bytes for the same input: the face's own time stays in it.
"""
import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The names that carry the family (family, unique id, full name, PostScript
# name, typographic family, WWS family, variations prefix): the notices
# (copyright, trademark, licence) keep their words.
FAMILY_NAME_IDS = (1, 3, 4, 6, 16, 18, 21, 25)


def characters(ranges):
    wanted = set()
    for part in ranges.split(","):
        first, _, last = part.strip().removeprefix("U+").partition("-")
        wanted.update(range(int(first, 16), int(last or first, 16) + 1))
    return wanted


def rename(face, family):
    old = face["name"].getDebugName(1)
    old_postscript = old.replace(" ", "")
    for record in face["name"].names:
        if record.nameID in FAMILY_NAME_IDS:
            text = record.toUnicode().replace(old, family).replace(old_postscript, family.replace(" ", ""))
            record.string = text
    for record in face["name"].names:
        if record.nameID in FAMILY_NAME_IDS and old in record.toUnicode():
            raise SystemExit(f"cut_face.py: name {record.nameID} still says {old!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("characters")
    parser.add_argument("--family")
    parser.add_argument("--no-hinting", action="store_true")
    arguments = parser.parse_args()

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    # Qt reads which writing systems a face serves from these bits.
    options.prune_unicode_ranges = False
    options.hinting = not arguments.no_hinting
    face = TTFont(arguments.source, recalcTimestamp=False)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=characters(arguments.characters))
    cutter.subset(face)
    if arguments.family:
        rename(face, arguments.family)
    face.save(arguments.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
