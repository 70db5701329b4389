#!/usr/bin/python3
"""test_assemble_site.py: packaging/web/assemble_site.py on a small site of
its own: every file the page loads named by its fingerprint, and the
compressed copies the same as their files, after the first assembly and
after a host's edit and a second one; the same files give the same bytes."""
import gzip
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ASSEMBLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web", "assemble_site.py")
sys.path.insert(0, os.path.dirname(ASSEMBLE))
from assemble_site import COMPRESSED, OFFLINE  # noqa: E402

PAGE = """<!doctype html><title>t</title>
<script src="telmaro.js" integrity="" data-program-wasm="telmaro.wasm" data-program-wasm-integrity=""></script>
<script type="module" src="page.js" integrity=""></script>
"""


def make_site(folder):
    files = {name: f"// {name}\n".encode() for name in OFFLINE}
    files.update({
        "index.html": PAGE.encode(),
        "page.js": b'import { a } from "./page_contract.js";\nimport { b } from "./qt_page.js";\n',
        "qt_page.js": b'import { a } from "./page_contract.js";\n',
        "telmaro.wasm": b"\0asm" + bytes(range(256)) * 64,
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
        for name in COMPRESSED:
            with self.subTest(name=name):
                plain = read(self.site, name)
                self.assertEqual(gzip.decompress(read(self.site, name + ".gz")), plain)
                self.assertEqual(unbrotli(os.path.join(self.site, name + ".br")), plain)

    def test_fingerprints(self):
        page = read(self.site, "index.html").decode()
        for name in ("telmaro.js", "telmaro.wasm", "page.js"):
            short = hashlib.sha256(read(self.site, name)).hexdigest()[:16]
            self.assertIn(f'"{name}?v={short}"', page)
        self.assertIn(f'"./page_contract.js?v={hashlib.sha256(read(self.site, "page_contract.js")).hexdigest()[:16]}"',
                      read(self.site, "page.js").decode())
        self.assertNotIn(b"const release = null;", read(self.site, "service-worker.js"))
        self.assert_copies_hold_their_files()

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
