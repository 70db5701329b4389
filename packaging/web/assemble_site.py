#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""assemble_site.py SITE [--brotli-quality N]

Makes the web site folder SITE one release: every file that the page, its
modules, its manifest and its worker fetch is named by its fingerprint, so
that a browser gets one release's files or another's, never a mix, whatever
the server answers of times and caches. Run once all the files are there,
and again after any has changed (a host that edits one): what it writes it
reads back.

- Each file's fingerprint is FILE?v=HASH, HASH the first 16 hex digits of
  its SHA-256.
- The page's modules import each module by that name; the manifest names
  its icons by theirs.
- In index.html, every src, href or data- attribute that names a file of
  the site gets its fingerprinted name; one followed by its integrity
  attribute (integrity, or NAME-integrity) also gets the file's sha384
  integrity, which the browser checks. data-service-worker names the
  worker as service-worker.js?v=RELEASE, so that a new release is a new
  worker to every browser, whatever its cache holds.
- The release (RELEASE, a hash of every file's fingerprint, of the page
  without its release, and of the worker's code) and each file with its
  fingerprint become service-worker.js's "const release = ...;".
- Each url("NAME") in the page's style gets NAME's fingerprinted name,
  and data-program-wasm-bytes the program's size in bytes.
- Beside each file that travels compressed (SiteFiles.compressed), its gzip and
  Brotli copies (NAME.gz, NAME.br, which a host sends to a browser that
  takes them) are made anew wherever they are missing or hold anything but
  what the file holds now: a host's edit reaches the browsers too. Brotli's
  quality is 11, the smallest, unless given.

The same files give the same site, bit for bit.
"""
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# The page's entry module; the others are those it imports (see modules).
ENTRY = "page.js"
# The pictures of the form's first frame, for each decimal separator and
# density (packaging/web/pose_pictures.py), which the page's style names:
# only the one a visitor's screen takes is fetched by the page; the worker
# keeps them all, so that no request of the page waits on the network
# behind a server that does not answer.
POSES = tuple(f"pose-{separator}-{density}.png" for separator in ("point", "comma") for density in (1, 2, 3))
# The icons are the site's files of these names (the build says which).
ICON = re.compile(r"icon(?:-maskable)?(?:-\d+\.png|\.svg)")
# A file's name as the site writes it, with or without a fingerprint.
NAME = r"([\w.-]+?)(?:\?v=[0-9a-f]+)?"
IMPORT = re.compile(r'\bfrom\s+"\./' + NAME + '"')


def icons(site):
    """The site's icons, by name."""
    return tuple(sorted(name for name in os.listdir(site) if ICON.fullmatch(name)))


def modules(*folders):
    """The page's modules: ENTRY and all it imports, each read from the
    first of folders that has it (page_contract.js is the build's, made
    from web/page_contract.json; the others are web/page's), each after
    those it imports."""
    order = []

    def visit(name, importers):
        if name in order:
            return
        if name in importers:
            raise SystemExit(f"assemble_site.py: the page's modules import each other in a circle: {' -> '.join(importers + (name,))}")
        found = [os.path.join(folder, name) for folder in folders if os.path.isfile(os.path.join(folder, name))]
        if not found:
            raise SystemExit(f"assemble_site.py: {importers[-1] if importers else 'the site'} names {name}, which is not a file of the site")
        with open(found[0]) as file:
            for imported in IMPORT.findall(file.read()):
                visit(imported, importers + (name,))
        order.append(name)

    visit(ENTRY, ())
    return tuple(order)


class SiteFiles:
    """The site's files, given its modules and its icons."""

    def __init__(self, modules, icons):
        self.modules = modules
        # What the app keeps for offline use besides the page: everything
        # the page shows, but the compressed copies (the browser keeps what
        # it decoded).
        self.icons = icons
        self.offline = ("telmaro.js", "telmaro.wasm", *modules, "page_first.js", "manifest.webmanifest", *icons, *POSES,
                        "NOTICES.txt")
        # Every file of the site but the compressed copies.
        self.site = ("index.html", "service-worker.js", *self.offline)
        # The files that travel compressed: the page, its scripts and
        # program, and the texts (the PNG icons are compressed already).
        self.compressed = ("index.html", "telmaro.js", "telmaro.wasm", *modules, "page_first.js", "manifest.webmanifest",
                           "service-worker.js", "icon.svg", "NOTICES.txt")
# The release in service-worker.js: null until the site is assembled.
RELEASE = re.compile(r"^const release = (.*?);$", re.MULTILINE | re.DOTALL)


def release_in(worker):
    """The release that a worker's text carries ({"name", "files"})."""
    return json.loads(RELEASE.search(worker)[1])


def compress_copies(site, compressed, brotli_quality):
    """Makes NAME.gz and NAME.br beside each of compressed anew where
    either is missing or holds anything else than NAME does now."""
    tools = {"gzip": (["gzip", "-9nkf"], ["gzip", "-dc"]),
             "brotli": (["brotli", "-q", str(brotli_quality), "-kf"], ["brotli", "-dc"])}
    for tool in tools:
        if not shutil.which(tool):
            raise SystemExit(f"assemble_site.py: the site's compressed copies need {tool} (apt install {tool})")
    for name in compressed:
        plain = os.path.join(site, name)
        with open(plain, "rb") as file:
            data = file.read()
        for suffix, tool in ((".gz", "gzip"), (".br", "brotli")):
            make, unmake = tools[tool]
            copy = plain + suffix
            if os.path.isfile(copy) and subprocess.run([*unmake, copy], capture_output=True).stdout == data:
                continue
            subprocess.run([*make, plain], check=True)


def fingerprints(data):
    return (hashlib.sha256(data).hexdigest()[:16],
            "sha384-" + base64.b64encode(hashlib.sha384(data).digest()).decode())


def main(site, brotli_quality=11):
    files = SiteFiles(modules(site), icons(site))

    def path(name):
        return os.path.join(site, name)

    def read(name):
        with open(path(name), "rb") as file:
            return file.read()

    def write(name, data):
        with open(path(name), "wb") as file:
            file.write(data)

    short, integrity = {}, {}

    def named(name):
        return f"{name}?v={short[name]}"

    def take(name):
        short[name], integrity[name] = fingerprints(read(name))

    def rename(pattern, text, where=None):
        """text with each file that pattern's second group names given its
        fingerprinted name; where names the file, any other name is an error."""
        def one(match):
            if match[2] in short:
                return f"{match[1]}{named(match[2])}{match[3]}"
            if where:
                raise SystemExit(f"assemble_site.py: {where} names {match[2]}, which is not a file of the site")
            return match[0]
        return re.sub(pattern, one, text)

    for name in ("telmaro.js", "telmaro.wasm", "page_first.js", *files.icons, *POSES, "NOTICES.txt"):
        take(name)
    for name in files.modules:
        write(name, rename(r'(from\s+"\./)' + NAME + r'(")', read(name).decode(), name).encode())
        take(name)
    manifest = rename(r'("src"\s*:\s*")' + NAME + r'(")', read("manifest.webmanifest").decode(), "the manifest")
    write("manifest.webmanifest", manifest.encode())
    take("manifest.webmanifest")

    page = read("index.html").decode()
    # (What else a host's page names, its own files or values, stays as it is.)
    page = rename(r'(\s(?:src|href|data-[\w-]+)=")' + NAME + r'(")', page)
    page = rename(r'(url\(")' + NAME + r'("\))', page, "index.html's style")
    # The program's whole size, against which the page tells its download.
    page, found = re.subn(r'(\sdata-program-wasm-bytes=")\d*(")', rf"\g<1>{len(read('telmaro.wasm'))}\2", page)
    if not found:
        raise SystemExit('assemble_site.py: index.html has no data-program-wasm-bytes="" to fill in')

    def fill(match):
        attribute, name, space, check = match[1], match[2], match[3], match[4]
        if name not in short:
            raise SystemExit(f"assemble_site.py: index.html names {name} with an integrity, but it has no fingerprint")
        return f'{attribute}="{named(name)}"{space}{check}="{integrity[name]}"'
    page = re.sub(r'([\w-]+)="' + NAME + r'"(\s+)(integrity|\1-integrity)="[^"]*"', fill, page)
    worker_attribute = r'(data-service-worker=")service-worker\.js(?:\?v=[0-9a-f]+)?(")'
    if not re.search(worker_attribute, page):
        raise SystemExit('assemble_site.py: index.html has no data-service-worker="service-worker.js" to fill in')
    page_alone = re.sub(worker_attribute, r"\1service-worker.js\2", page)

    # The page itself is kept as the server gives it (a host may add to
    # it), fetched fresh: it is what names every other file's fingerprint.
    kept = [["./", None], ["index.html", None]] + [[named(name), integrity[name]] for name in files.offline]
    worker = read("service-worker.js").decode()
    worker_alone, found = RELEASE.subn("const release = null;", worker, count=1)
    if not found:
        raise SystemExit('assemble_site.py: service-worker.js has no "const release = ...;" to fill in')
    name = hashlib.sha256(json.dumps([kept, page_alone, worker_alone]).encode()).hexdigest()[:16]

    write("index.html", re.sub(worker_attribute, rf"\1service-worker.js?v={name}\2", page).encode())
    release = json.dumps({"name": name, "files": kept}, indent=2)
    write("service-worker.js", RELEASE.sub(lambda _: f"const release = {release};", worker, count=1).encode())
    compress_copies(site, files.compressed, brotli_quality)
    print(f"web site release {name}")
    return 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    quality = 11
    if len(arguments) == 3 and arguments[1] == "--brotli-quality" and arguments[2].isdigit() and int(arguments[2]) <= 11:
        quality = int(arguments[2])
        arguments = arguments[:1]
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(arguments[0], quality))
