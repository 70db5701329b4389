#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""test_assemble_site.py: packaging/web/assemble_site.py on a small site of
its own: every file the page, its modules and its manifest name called by
its fingerprint, and a change to any file a new release with a worker of its
own; the compressed copies the same as their files, after the first
assembly and after a host's edit and a second one; the same files give the
same bytes."""
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ASSEMBLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web", "assemble_site.py")
sys.path.insert(0, os.path.dirname(ASSEMBLE))
from assemble_site import POSES, SiteFiles, modules, release_in  # noqa: E402

# The fixture's modules, each after those it imports.
FILES = SiteFiles(("page_contract.js", "page_scale.js", "status_line.js", "offline.js", "page.js"),
                  ("icon-180.png", "icon-192.png", "icon-32.png", "icon-512.png", "icon-maskable-192.png",
                   "icon-maskable-512.png", "icon.svg"))

PAGE = """<!doctype html><head><meta name="viewport" data-page-width="660">
<script src="page_first.js"></script><title>t</title>
<link rel="manifest" href="manifest.webmanifest"><link rel="icon" href="icon.svg" type="image/svg+xml">
<link rel="icon" href="icon-32.png" sizes="32x32"><link rel="apple-touch-icon" href="icon-180.png">
<link rel="help" href="https://example.org/elsewhere.html">
<style>%s</style>
</head><body><a href="NOTICES.txt">Licences</a>
<script src="telmaro.js" integrity="" data-program-wasm="telmaro.wasm" data-program-wasm-integrity=""
        data-program-wasm-bytes=""></script>
<script type="module" src="page.js" integrity="" data-service-worker="service-worker.js"></script>
"""
PAGE %= " ".join(f'.p{i} {{ background: image-set(url("{name}") 1x); }}' for i, name in enumerate(POSES))
MANIFEST = """{"name": "t", "icons": [%s]}""" % ", ".join(
    f'{{"src": "{name}", "sizes": "{name[-7:-4]}x{name[-7:-4]}"}}'
    for name in ("icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"))


def make_site(folder):
    files = {name: f"// {name}\n".encode() for name in FILES.offline}
    files.update({
        "index.html": PAGE.encode(),
        "page.js": b'import { s } from "./page_scale.js";\nimport { l } from "./status_line.js";\n'
                   b'import { o } from "./offline.js";\n',
        "page_scale.js": b'import { a } from "./page_contract.js";\n',
        "offline.js": b'import { a } from "./page_contract.js";\n',
        "telmaro.wasm": b"\0asm" + bytes(range(256)) * 64,
        "manifest.webmanifest": MANIFEST.encode(),
        "service-worker.js": b"const release = null;\nself.addEventListener('fetch', () => {});\n",
    })
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)


def assemble(site):
    subprocess.run([sys.executable, ASSEMBLE, site, "--brotli-quality", "1"], check=True, capture_output=True)


def read(site, name):
    with open(os.path.join(site, name), "rb") as file:
        return file.read()


def unbrotli(path):
    return subprocess.run(["brotli", "-dc", path], check=True, capture_output=True).stdout


class Assembly(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.site = os.path.join(self.work.name, "site")
        os.mkdir(self.site)
        make_site(self.site)
        assemble(self.site)

    def tearDown(self):
        self.work.cleanup()

    def assert_copies_hold_their_files(self):
        for name in FILES.compressed:
            with self.subTest(name=name):
                plain = read(self.site, name)
                self.assertEqual(gzip.decompress(read(self.site, name + ".gz")), plain)
                self.assertEqual(unbrotli(os.path.join(self.site, name + ".br")), plain)

    def named(self, name):
        return f"{name}?v={hashlib.sha256(read(self.site, name)).hexdigest()[:16]}"

    def worker_release(self):
        return release_in(read(self.site, "service-worker.js").decode())

    def release(self):
        """The release the worker names, and the worker the page names."""
        page = read(self.site, "index.html").decode()
        return (self.worker_release()["name"],
                re.search(r'data-service-worker="service-worker\.js\?v=([0-9a-f]{16})"', page)[1])

    def test_every_file_named_by_its_fingerprint(self):
        page = read(self.site, "index.html").decode()
        manifest = read(self.site, "manifest.webmanifest").decode()
        modules = "".join(read(self.site, name).decode() for name in FILES.modules)
        for name in FILES.offline:
            with self.subTest(name=name):
                self.assertIn(f'"{self.named(name)}"', page + manifest + modules.replace("./", ""))
        # The pictures the style names, by their fingerprints too, and the
        # program's size for its download.
        for name in POSES:
            with self.subTest(name=name):
                self.assertIn(f'url("{self.named(name)}")', page)
        self.assertIn(f'data-program-wasm-bytes="{len(read(self.site, "telmaro.wasm"))}"', page)
        # What is not the site's stays as it is.
        self.assertIn('data-page-width="660"', page)
        self.assertIn('href="https://example.org/elsewhere.html"', page)
        name, worker = self.release()
        self.assertEqual(name, worker)
        kept = dict(self.worker_release()["files"])
        self.assertEqual(sorted(kept), sorted(["./", "index.html", *map(self.named, FILES.offline)]))
        self.assertTrue(all(kept[self.named(name)].startswith("sha384-") for name in FILES.offline))
        self.assert_copies_hold_their_files()

    def test_any_change_a_new_release(self):
        first = self.release()[0]
        for name in FILES.site:
            with self.subTest(name=name):
                with open(os.path.join(self.site, name), "ab") as file:
                    file.write(b"\n")
                assemble(self.site)
                release = self.release()
                self.assertNotEqual(release[0], first)
                self.assertEqual(release[0], release[1])
                first = release[0]

    def test_modules_are_the_pages_imports_each_after_its_own(self):
        self.assertEqual(modules(self.site), FILES.modules)
        # A module that imports the page back is a circle no order has.
        with open(os.path.join(self.site, "offline.js"), "ab") as file:
            file.write(b'import { p } from "./page.js?v=0123456789abcdef";\n')
        with self.assertRaisesRegex(SystemExit, "circle: page.js -> offline.js -> page.js"):
            modules(self.site)

    def test_a_module_importing_what_is_not_there(self):
        with open(os.path.join(self.site, "page.js"), "ab") as file:
            file.write(b'import { c } from "./missing.js";\n')
        result = subprocess.run([sys.executable, ASSEMBLE, self.site], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("page.js names missing.js, which is not a file of the site", result.stderr)

    def test_a_hosts_edit_reaches_the_copies(self):
        for name in ("index.html", "NOTICES.txt", "page_contract.js"):
            with open(os.path.join(self.site, name), "ab") as file:
                file.write(b"\n<!-- the host's own words -->\n" if name == "index.html" else b"\n// edited\n")
        assemble(self.site)
        self.assertIn(b"the host's own words", gzip.decompress(read(self.site, "index.html.gz")))
        self.assert_copies_hold_their_files()

    def test_same_files_same_site(self):
        other = os.path.join(self.work.name, "other")
        os.mkdir(other)
        make_site(other)
        assemble(other)
        assemble(other)  # again, over itself
        for name in sorted(os.listdir(self.site)):
            with self.subTest(name=name):
                self.assertEqual(read(self.site, name), read(other, name))


if __name__ == "__main__":
    if not shutil.which("brotli"):
        sys.exit("test_assemble_site.py needs brotli")
    unittest.main(verbosity=2)
