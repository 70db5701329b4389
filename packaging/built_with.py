#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""built_with.py [--sources] PACKAGE...

Prints the installed Debian packages that PACKAGEs are and need, with
their versions, one "name:architecture version" a line (with --sources,
followed by the source package's name and version), sorted: what a
later builder installs to make the same release again. The need is
followed through Depends and Pre-Depends, taking from each choice
("a | b") the first that is installed, and for a virtual package the
first installed package (by name) that provides it, so that the list
says what the build used whatever else the machine has installed.
"""
import re
import subprocess
import sys

FIELDS = ("${Package}\t${Architecture}\t${Version}\t${db:Status-Status}\t${Provides}\t${Pre-Depends}, ${Depends}"
          "\t${source:Package} ${source:Version}\n")


def installed():
    """{(name, architecture): (version, needs, "source source-version")} and
    {virtual name: [(name, architecture)]}."""
    listing = subprocess.run(["dpkg-query", "-W", "-f=" + FIELDS], capture_output=True, text=True, check=True).stdout
    packages, providers = {}, {}
    for line in listing.splitlines():
        name, architecture, version, status, provides, needs, source = line.split("\t")
        if status != "installed":
            continue
        packages[(name, architecture)] = (version, needs, source)
        for provided in provides.split(","):
            provided = provided.split("(")[0].strip()
            if provided:
                providers.setdefault(provided, []).append((name, architecture))
    return packages, providers


def main(names):
    with_sources = names[:1] == ["--sources"]
    names = names[1:] if with_sources else names
    native = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
    packages, providers = installed()

    def find(wanted, architecture):
        """The installed package that the relation's name stands for, or None."""
        name, _, qualifier = wanted.partition(":")
        choices = [architecture, "all"] if not qualifier else ([native, "all"] if qualifier == "native" else None)
        for key in ((name, arch) for arch in (choices or sorted({a for (n, a) in packages if n == name}))):
            if key in packages:
                return key
        return min(providers.get(name, []), default=None)

    todo = []
    for name in names:
        key = find(name, native)
        if key is None:
            raise SystemExit(f"built_with.py: {name} is not installed")
        todo.append(key)
    seen = set()
    while todo:
        key = todo.pop()
        if key in seen:
            continue
        seen.add(key)
        for group in packages[key][1].split(","):
            for choice in group.split("|"):
                wanted = re.sub(r"\s*[(\[<].*$", "", choice.strip())
                found = find(wanted, key[1] if key[1] != "all" else native) if wanted else None
                if found:
                    todo.append(found)
                    break
    for name, architecture in sorted(seen):
        version, _, source = packages[(name, architecture)]
        print(f"{name}:{architecture} {version}" + (f" {source}" if with_sources else ""))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
