#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""The release's bill of materials, made from a small release of three
downloads (a Debian package, a Windows zip and installer) with a part of
Qt's naming and a build list: what an SPDX 2.3 reader relies on, what the
release promises (every download with its checksum and its parts, each
part with its source), and the same bytes from another folder, time zone
and file order.

With SPDX's own JSON schema for 2.3 (TELMARO_SPDX_SCHEMA, else
spdx-schema-2.3.json in the cache), the document is also validated
against it; without it, that check is reported as skipped (status 77)."""
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
BOM = HERE.parent.parent / "packaging" / "release_bom.py"
SKIPPED = 77


def make_release(root):
    dist = root / "dist"
    dist.mkdir()
    package = root / "deb"
    (package / "DEBIAN").mkdir(parents=True)
    (package / "DEBIAN" / "control").write_text(
        "Package: telmaro\nVersion: 1.0.0\nArchitecture: amd64\nMaintainer: M <m@telmaro.invalid>\n"
        "Depends: libc6 (>= 2.34), libqt6widgets6 (>= 6.4.2) | libqt6widgets6t64\nDescription: d\n d\n")
    subprocess.run(["dpkg-deb", "--root-owner-group", "-Znone", "--build", str(package), str(dist / "telmaro_1.0.0_amd64.deb")],
                   check=True, capture_output=True, env={**os.environ, "SOURCE_DATE_EPOCH": "1700000000"})
    (dist / "telmaro-1.0.0-windows-x64.zip").write_bytes(b"zip bytes")
    (dist / "telmaro-1.0.0-windows-x64-setup.exe").write_bytes(b"installer bytes")
    (dist / "SHA256SUMS").write_text("not a download\n")
    (root / "parts.json").write_text(json.dumps([
        {"name": "PCRE2", "version": "10.44",
         "licence": "LicenseRef-BSD-3-Clause-with-PCRE2-Binary-Like-Packages-Exception",
         "licence_refs": {"LicenseRef-BSD-3-Clause-with-PCRE2-Binary-Like-Packages-Exception": "the licence's text"},
         "copyright": "Copyright (c) 1997-2024 University of Cambridge", "download": "https://github.com/PCRE2Project/pcre2",
         "files": ["Qt6Core.dll"]},
        {"name": "MD5", "version": "unknown", "licence": "CC0-1.0", "copyright": "NOASSERTION", "files": ["Qt6Core.dll"]}]))
    (root / "bundled.json").write_text(json.dumps([
        {"name": "Qt", "version": "6.8.2", "licence": "LGPL-3.0-only", "copyright": "Copyright (C) The Qt Company Ltd.",
         "files": ["Qt6Core.dll"], "debian_source": "qt6-base", "debian_version": "6.8.2+dfsg-9+deb13u2",
         "parts": str(root / "parts.json")},
        {"name": "GCC runtime library", "version": "14.2.0-19+27+b1", "licence": "GPL-3.0-or-later WITH GCC-exception-3.1",
         "copyright": "Copyright (C) Free Software Foundation, Inc.", "files": ["libstdc++-6.dll"],
         "debian_source": "gcc-mingw-w64", "debian_version": "14.2.0-19+27"}]))
    (root / "cross.txt").write_text("g++-mingw-w64-x86-64-posix:amd64 14.2.0-19+27+b1 gcc-mingw-w64 14.2.0-19+27\n"
                                   "nsis:amd64 3.10-1 nsis 3.10-1\n")
    (root / "host.txt").write_text("qt6-base-dev:amd64 6.4.2+dfsg-10 qt6-base 6.4.2+dfsg-10\n")
    return dist


def write_bom(root, dist, cwd, zone="UTC"):
    subprocess.run([sys.executable, "-B", str(BOM), str(dist), "1.0.0",
                    "--bundled", f"*-windows-x64*={root / 'bundled.json'}",
                    "--built-with", f"*.deb={root / 'host.txt'}",
                    "--built-with", f"*-windows-x64*={root / 'cross.txt'}"],
                   check=True, capture_output=True, cwd=cwd,
                   env={**os.environ, "SOURCE_DATE_EPOCH": "1767225600", "TZ": zone})
    return (dist / "telmaro-1.0.0.spdx.json").read_bytes()


class ReleaseBom(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.temporary.name)
        cls.dist = make_release(cls.root)
        cls.raw = write_bom(cls.root, cls.dist, cls.root)
        cls.bom = json.loads(cls.raw)
        cls.by_id = {p["SPDXID"]: p for p in cls.bom["packages"]}
        cls.relations = {(r["spdxElementId"], r["relationshipType"], r["relatedSpdxElement"]) for r in cls.bom["relationships"]}

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    def named(self, name, version=None):
        found = [p for p in self.bom["packages"] if p["name"] == name and version in (None, p.get("versionInfo"))]
        self.assertEqual(len(found), 1, f"{name} {version or ''} is in the document {len(found)} times")
        return found[0]["SPDXID"]

    def test_a_document_spdx_readers_accept(self):
        self.assertEqual(self.bom["spdxVersion"], "SPDX-2.3")
        self.assertEqual(self.bom["dataLicense"], "CC0-1.0")
        self.assertEqual(self.bom["SPDXID"], "SPDXRef-DOCUMENT")
        self.assertNotIn("#", self.bom["documentNamespace"])
        self.assertRegex(self.bom["creationInfo"]["created"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        ids = [p["SPDXID"] for p in self.bom["packages"]]
        self.assertEqual(len(ids), len(set(ids)), "an SPDXID is used twice")
        for ident in ids:
            self.assertRegex(ident, r"^SPDXRef-[A-Za-z0-9.-]+$")
        for a, _, b in self.relations:
            self.assertIn(a, self.by_id)
            self.assertIn(b, self.by_id)
        declared = {info["licenseId"] for info in self.bom.get("hasExtractedLicensingInfos", [])}
        for package in self.bom["packages"]:
            for field in ("licenseConcluded", "licenseDeclared"):
                expression = package[field]
                for word in re.findall(r"[^\s()]+", expression):
                    if word in ("AND", "OR", "WITH", "NOASSERTION", "NONE"):
                        continue
                    self.assertRegex(word, r"^(LicenseRef-)?[A-Za-z0-9.+-]+$", f"{package['name']}: {expression}")
                    if word.startswith("LicenseRef-"):
                        self.assertIn(word, declared, f"{word} is used and never given")

    def test_every_download_with_its_checksum_and_telmaro_in_it(self):
        downloads = sorted(p.name for p in self.dist.iterdir() if p.name not in ("SHA256SUMS", "telmaro-1.0.0.spdx.json"))
        described = sorted(self.by_id[i]["packageFileName"] for i in self.bom["documentDescribes"])
        self.assertEqual(described, downloads)
        telmaro = self.named("TELMARO")
        self.assertEqual(self.by_id[telmaro]["licenseConcluded"], "MIT")
        for ident in self.bom["documentDescribes"]:
            package = self.by_id[ident]
            digest = hashlib.sha256((self.dist / package["packageFileName"]).read_bytes()).hexdigest()
            self.assertEqual(package["checksums"], [{"algorithm": "SHA256", "checksumValue": digest}])
            self.assertIn((ident, "CONTAINS", telmaro), self.relations)

    def test_parts_with_their_licences_copyrights_and_sources(self):
        zip_id = self.named("telmaro-1.0.0-windows-x64.zip")
        deb_id = self.named("telmaro_1.0.0_amd64.deb")
        qt, pcre, gcc = self.named("Qt"), self.named("PCRE2"), self.named("GCC runtime library")
        for part in (qt, pcre, gcc):
            self.assertIn((zip_id, "CONTAINS", part), self.relations)
            self.assertNotIn((deb_id, "CONTAINS", part), self.relations)
        self.assertIn((qt, "CONTAINS", pcre), self.relations)
        self.assertEqual(self.by_id[pcre]["copyrightText"], "Copyright (c) 1997-2024 University of Cambridge")
        self.assertEqual(self.by_id[gcc]["licenseConcluded"], "GPL-3.0-or-later WITH GCC-exception-3.1")
        self.assertEqual(self.by_id[self.named("MD5")]["versionInfo"], "NOASSERTION")
        source = self.named("qt6-base", "6.8.2+dfsg-9+deb13u2")
        self.assertIn((pcre, "GENERATED_FROM", source), self.relations)
        self.assertEqual(self.by_id[source]["externalRefs"][0]["referenceLocator"],
                         "pkg:deb/debian/qt6-base@6.8.2%2Bdfsg-9%2Bdeb13u2?arch=source")

    def test_what_built_each_download_and_what_the_package_needs(self):
        deb_id = self.named("telmaro_1.0.0_amd64.deb")
        setup_id = self.named("telmaro-1.0.0-windows-x64-setup.exe")
        nsis, host_qt = self.named("nsis"), self.named("qt6-base", "6.4.2+dfsg-10")
        self.assertIn((nsis, "BUILD_DEPENDENCY_OF", setup_id), self.relations)
        self.assertNotIn((nsis, "BUILD_DEPENDENCY_OF", deb_id), self.relations)
        self.assertIn((host_qt, "BUILD_DEPENDENCY_OF", deb_id), self.relations)
        self.assertNotIn((host_qt, "BUILD_DEPENDENCY_OF", setup_id), self.relations)
        needs = {self.by_id[b]["name"] for a, kind, b in self.relations if a == deb_id and kind == "DEPENDS_ON"}
        self.assertEqual(needs, {"libc6", "libqt6widgets6"})

    def test_the_same_bytes_elsewhere(self):
        other = pathlib.Path(self.temporary.name) / "elsewhere"
        other.mkdir()
        self.assertEqual(write_bom(self.root, self.dist, other, zone="Pacific/Kiritimati"), self.raw)


def schema_check():
    """Status of the validation against SPDX's schema, if there is one."""
    cache = pathlib.Path(os.environ.get("XDG_CACHE_HOME", pathlib.Path.home() / ".cache")) / "telmaro"
    schema_path = pathlib.Path(os.environ.get("TELMARO_SPDX_SCHEMA", cache / "spdx-schema-2.3.json"))
    if not schema_path.is_file():
        print(f"SKIPPED: no SPDX 2.3 JSON schema at {schema_path} (TELMARO_SPDX_SCHEMA names one)")
        return SKIPPED
    import jsonschema
    schema = json.loads(schema_path.read_text(encoding="utf-8"))
    if schema.get("$id") != "http://spdx.org/rdf/terms/2.3":
        print(f"FAIL: {schema_path} is not SPDX's 2.3 schema (its $id is {schema.get('$id')})")
        return 1
    with tempfile.TemporaryDirectory() as temporary:
        root = pathlib.Path(temporary)
        document = json.loads(write_bom(root, make_release(root), root))
    errors = sorted(jsonschema.Draft7Validator(schema).iter_errors(document), key=lambda e: list(e.path))
    for error in errors:
        print("FAIL:", "/".join(map(str, error.path)), error.message)
    print(f"validated against {schema_path} (SHA-256 {hashlib.sha256(schema_path.read_bytes()).hexdigest()})")
    return 1 if errors else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--schema"]:
        sys.exit(schema_check())
    unittest.main()
