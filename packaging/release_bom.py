#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""release_bom.py DIST VERSION [--bundled GLOB=JSON]... [--built-with GLOB=LIST]...

Writes DIST/telmaro-VERSION.spdx.json, the release's bill of materials as
an SPDX 2.3 document: each download in DIST with its SHA-256, TELMARO in
each, and what else each carries (JSON, as the Windows and web builds
write it, for the downloads whose names match GLOB) with versions,
licences and copyrights and the Debian source package each came from; a
Debian package's dependencies, from the package itself; and, for the
downloads matching a --built-with GLOB, the Debian source packages of the
build (LIST, as built_with.py --sources writes it).

The same files give the same bytes: the time is SOURCE_DATE_EPOCH's, the
namespace is made of the downloads' checksums, and everything is sorted."""
import datetime
import fnmatch
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys
from urllib.parse import quote

from qt_parts import UNSTATED

BOM_NAME = "telmaro-{}.spdx.json"
NOT_DOWNLOADS = {"SHA256SUMS", "windows-and-web-built-with.txt"}


def spdx_id(*words):
    return "SPDXRef-" + re.sub(r"[^A-Za-z0-9.-]+", "-", "-".join(words)).strip("-")


def purl_deb(name, version=None, architecture="source"):
    at = f"@{quote(version, safe='')}" if version else ""
    return f"pkg:deb/debian/{name}{at}?arch={architecture}"


class Document:
    def __init__(self):
        self.packages, self.relationships, self.licence_refs = {}, set(), {}

    def package(self, ident, **fields):
        """The package ident, made with fields the first time it is named."""
        if ident not in self.packages:
            fields.setdefault("downloadLocation", "NOASSERTION")
            fields.setdefault("filesAnalyzed", False)
            fields.setdefault("licenseConcluded", "NOASSERTION")
            fields.setdefault("licenseDeclared", fields["licenseConcluded"])
            fields.setdefault("copyrightText", "NOASSERTION")
            self.packages[ident] = {"SPDXID": ident, **fields}
        return ident

    def relate(self, element, kind, related):
        self.relationships.add((element, kind, related))

    def debian_source(self, name, version):
        return self.package(spdx_id("Debian-source", name, version), name=name, versionInfo=version,
                            supplier="Organization: Debian", primaryPackagePurpose="SOURCE",
                            externalRefs=[{"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                                           "referenceLocator": purl_deb(name, version)}])

    def component(self, download, part, source):
        """A part of a download, from the builds' JSON."""
        version = part.get("version", "NOASSERTION")
        version = "NOASSERTION" if version in UNSTATED else version
        licence = part.get("licence") or "NOASSERTION"
        for ref, text in part.get("licence_refs", {}).items():
            self.licence_refs[ref] = text
        fields = {"name": part["name"], "versionInfo": version, "licenseConcluded": licence,
                  "copyrightText": part.get("copyright") or "NOASSERTION",
                  "downloadLocation": part.get("download") or "NOASSERTION", "primaryPackagePurpose": "LIBRARY"}
        if source:
            fields["sourceInfo"] = f"Built from Debian's {source[0]} source package, version {source[1]}"
        ident = self.package(spdx_id("Package", part["name"], version), **fields)
        self.relate(download, "CONTAINS", ident)
        if source:
            self.relate(ident, "GENERATED_FROM", self.debian_source(*source))
        return ident

    def json(self, name, namespace, created, described):
        extracted = [{"licenseId": ref, "extractedText": text, "name": ref}
                     for ref, text in sorted(self.licence_refs.items())]
        document = {
            "spdxVersion": "SPDX-2.3",
            "dataLicense": "CC0-1.0",
            "SPDXID": "SPDXRef-DOCUMENT",
            "name": name,
            "documentNamespace": namespace,
            "creationInfo": {"created": created,
                             "creators": ["Organization: TELMARO contributors", "Tool: telmaro-release_bom"]},
            "documentDescribes": sorted(described),
            "packages": [self.packages[key] for key in sorted(self.packages)],
            "relationships": [{"spdxElementId": a, "relationshipType": kind, "relatedSpdxElement": b}
                              for a, kind, b in sorted(self.relationships)],
        }
        if extracted:
            document["hasExtractedLicensingInfos"] = extracted
        return json.dumps(document, indent=1, ensure_ascii=False, sort_keys=False) + "\n"


def read_built_with(path):
    """[(source, version)] from a built_with.py --sources list."""
    sources = set()
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        words = line.split()
        if len(words) >= 4 and not line.startswith("#"):
            sources.add((words[2], words[3]))
    return sorted(sources)


def deb_field(path, field):
    return subprocess.run(["dpkg-deb", "-f", str(path), field], capture_output=True, text=True,
                          check=True).stdout.strip()


def main(argv):
    dist, version = pathlib.Path(argv[0]), argv[1]
    # Each file read once, however many downloads its pattern matches.
    read = {"--bundled": lambda path: json.loads(pathlib.Path(path).read_text(encoding="utf-8")),
            "--built-with": read_built_with}
    bundled, built_with = [], []
    options = iter(argv[2:])
    for option in options:
        pattern, _, path = next(options).partition("=")
        {"--bundled": bundled, "--built-with": built_with}[option].append((pattern, read[option](path)))

    bom_name = BOM_NAME.format(version)
    downloads = sorted(p for p in dist.iterdir()
                       if p.is_file() and p.name not in NOT_DOWNLOADS and p.name != bom_name)
    if not downloads:
        raise SystemExit(f"release_bom.py: no downloads in {dist}")
    document = Document()
    telmaro = document.package(spdx_id("Package", "TELMARO", version), name="TELMARO", versionInfo=version,
                               licenseConcluded="MIT", copyrightText="Copyright (c) 2026 TELMARO contributors",
                               supplier="Organization: TELMARO contributors", primaryPackagePurpose="APPLICATION")
    described, digests = [], []
    for path in downloads:
        digest = hashlib.sha256(path.read_bytes()).hexdigest()
        digests.append(f"{digest}  {path.name}")
        purpose = "INSTALL" if path.suffix in (".deb", ".exe") else "ARCHIVE"
        download = document.package(spdx_id("Download", path.name), name=path.name, versionInfo=version,
                                    packageFileName=path.name, supplier="Organization: TELMARO contributors",
                                    checksums=[{"algorithm": "SHA256", "checksumValue": digest}],
                                    primaryPackagePurpose=purpose)
        described.append(download)
        document.relate(download, "CONTAINS", telmaro)
        if path.suffix == ".deb":
            # Debian's own packages carry their notices; the package
            # depends on them and carries none of their code.
            architecture = deb_field(path, "Architecture")
            for relation in deb_field(path, "Depends").split(","):
                name = re.sub(r"[\s(|].*", "", relation.strip())
                if name:
                    needed = document.package(spdx_id("Debian", name, architecture), name=name,
                                              supplier="Organization: Debian", primaryPackagePurpose="LIBRARY",
                                              comment=f"As the package's Depends names it: {relation.strip()}",
                                              externalRefs=[{"referenceCategory": "PACKAGE-MANAGER",
                                                             "referenceType": "purl",
                                                             "referenceLocator": purl_deb(name, architecture=architecture)}])
                    document.relate(download, "DEPENDS_ON", needed)
        for pattern, parts in bundled:
            if fnmatch.fnmatch(path.name, pattern):
                for part in parts:
                    source = (part["debian_source"], part["debian_version"]) if part.get("debian_source") else None
                    whole = document.component(download, part, source)
                    if part.get("parts"):
                        for piece in json.loads(pathlib.Path(part["parts"]).read_text(encoding="utf-8")):
                            document.relate(whole, "CONTAINS", document.component(download, piece, source))
        for pattern, sources in built_with:
            if fnmatch.fnmatch(path.name, pattern):
                for source in sources:
                    document.relate(document.debian_source(*source), "BUILD_DEPENDENCY_OF", download)

    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    created = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    namespace = ("https://telmaro.invalid/spdx/telmaro-" + version + "-"
                 + hashlib.sha256("\n".join(digests).encode()).hexdigest()[:32])
    (dist / bom_name).write_text(document.json(f"telmaro-{version}", namespace, created, described), encoding="utf-8")
    print(f"{bom_name}: {len(downloads)} downloads, {len(document.packages)} packages")


if __name__ == "__main__":
    main(sys.argv[1:])
