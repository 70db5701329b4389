#!/usr/bin/python3
"""assemble_site.py SITE [--brotli-quality N]

Names each file that the web site folder SITE's page loads by its
fingerprint, so that a release's files come together or not at all; run
once all the files are there, and again after any has changed (a host that
edits one): what it writes it reads back.

- The page's modules import each module as FILE?v=HASH (HASH the first 16
  hex digits of the file's SHA-256), so that no cache hands out an old one
  under the name of the new.
- In index.html, each attribute that names a script or the program,
  NAME="FILE" (or NAME="FILE?v=..."), followed by its integrity attribute
  (integrity, or NAME-integrity), gets the fingerprinted name and the
  file's sha384 integrity, which the browser checks.
- service-worker.js's "const release = ...;" becomes the release: its name
  (a hash of all its files' fingerprints) and each file with its
  fingerprint.
- Beside each file that travels compressed (COMPRESSED), its gzip and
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

# The page's modules, each after those it imports.
MODULES = ("page_contract.js", "qt_page.js", "page.js")
# What the app keeps for offline use besides the page: everything the page
# shows, but the compressed copies (the browser keeps what it decoded).
OFFLINE = ("telmaro.js", "telmaro.wasm", *MODULES, "page_first.js", "manifest.webmanifest",
           "icon.svg", "icon-32.png", "icon-180.png", "icon-192.png", "icon-512.png",
           "icon-maskable-192.png", "icon-maskable-512.png", "NOTICES.txt")


# The files that travel compressed: the page, its scripts and program,
# and the texts (the PNG icons are compressed already).
COMPRESSED = ("index.html", "telmaro.js", "telmaro.wasm", *MODULES, "page_first.js", "manifest.webmanifest",
              "service-worker.js", "icon.svg", "NOTICES.txt")


def compress_copies(site, brotli_quality):
    """Makes NAME.gz and NAME.br beside each of COMPRESSED anew where
    either is missing or holds anything else than NAME does now."""
    tools = {"gzip": (["gzip", "-9nkf"], ["gzip", "-dc"]),
             "brotli": (["brotli", "-q", str(brotli_quality), "-kf"], ["brotli", "-dc"])}
    for tool in tools:
        if not shutil.which(tool):
            raise SystemExit(f"assemble_site.py: the site's compressed copies need {tool} (apt install {tool})")
    for name in COMPRESSED:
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

    for name in ("telmaro.js", "telmaro.wasm"):
        take(name)
    for name in MODULES:
        text = read(name).decode()
        text = re.sub(r'(from\s+")\./([\w.]+\.js)(?:\?v=[0-9a-f]+)?(")', lambda m: f"{m[1]}./{named(m[2])}{m[3]}", text)
        write(name, text.encode())
        take(name)

    page = read("index.html").decode()

    def fill(match):
        attribute, name, space, check = match[1], match[2], match[3], match[4]
        if name not in short:
            raise SystemExit(f"index.html names {name} with an integrity, but it has no fingerprint")
        return f'{attribute}="{named(name)}"{space}{check}="{integrity[name]}"'
    page = re.sub(r'([\w-]+)="([\w.-]+)(?:\?v=[0-9a-f]+)?"(\s+)(integrity|\1-integrity)="[^"]*"', fill, page)
    write("index.html", page.encode())

    # The page itself is kept as the server gives it (it is what names every
    # other file's fingerprint, and a host may add to it).
    fingerprinted = set(short)  # the files the page names by fingerprint, hashed already
    files = [["./", None], ["index.html", None]]
    for name in OFFLINE:
        if name not in fingerprinted:
            take(name)
        files.append([named(name) if name in fingerprinted else name, integrity[name]])
    name = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    worker = read("service-worker.js").decode()
    release = json.dumps({"name": name, "files": files}, indent=2)
    worker, found = re.subn(r"^const release = .*?;$", lambda _: f"const release = {release};", worker, count=1,
                            flags=re.MULTILINE | re.DOTALL)
    if not found:
        raise SystemExit("service-worker.js has no \"const release = ...;\" to fill in")
    write("service-worker.js", worker.encode())
    compress_copies(site, brotli_quality)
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
