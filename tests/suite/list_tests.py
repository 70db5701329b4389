#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""list_tests.py BUILD TESTS_JSON [ENTRY...]: one build's tests (CTest's
--show-only=json-v1) as CTest commands for the whole suite: each named
BUILD/NAME, its fixtures and dependencies as well, so that builds' tests of
one name stay apart; with ENTRY, the command that runs a command where the
build was made, before each test's command.

A test's environment is set inside ENTRY (a root's entry starts with a
clean one)."""
import json
import sys

# Properties whose values name other tests or fixtures of the same build.
NAMES_OF_THE_BUILD = {"DEPENDS", "FIXTURES_SETUP", "FIXTURES_CLEANUP", "FIXTURES_REQUIRED"}


def bracket(text):
    """text as a CMake bracket argument, which takes it as it is."""
    level = 0
    while "]" + "=" * level + "]" in text + "]":
        level += 1
    return "[" + "=" * level + "[" + text + "]" + "=" * level + "]"


def as_list(value):
    return value if isinstance(value, list) else [value]


def main():
    build, listing, entry = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(listing) as file:
        tests = json.load(file)["tests"]
    lines = []
    for test in tests:
        name = f"{build}/{test['name']}"
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if "ENVIRONMENT_MODIFICATION" in properties and entry:
            sys.exit(f"{name}: ENVIRONMENT_MODIFICATION cannot be carried into {' '.join(entry)}")
        command = test.get("command")
        if not command:
            # Registered, but its program was not built.
            command = ["/bin/sh", "-c", f"echo '{test['name']}: not built' >&2; exit 1"]
        if entry:
            command = entry + ["/usr/bin/env"] + as_list(properties.pop("ENVIRONMENT", [])) + command
        lines.append("add_test(" + " ".join(bracket(part) for part in [name] + command) + ")")
        settings = []
        for key, value in sorted(properties.items()):
            values = as_list(value)
            if key in NAMES_OF_THE_BUILD:
                values = [f"{build}/{v}" for v in values]
            if key == "LABELS" and build not in values:
                values = values + [build]
            settings.append(f"{key} {bracket(';'.join(str(v) for v in values))}")
        if "LABELS" not in properties:
            settings.append(f"LABELS {bracket(build)}")
        lines.append(f"set_tests_properties({bracket(name)} PROPERTIES {' '.join(settings)})")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
