#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""pose_pictures.py SITE OUTPUT

The program's first frame as a visitor's browser shows it, made by the
program itself: SITE (the page and the program, before assemble_site.py)
is served here and opened in headless Chromium at each density of
DENSITIES, once for each decimal separator the readouts can show
(SEPARATORS), and the canvas that Qt draws the form in is read the moment
the program marks its first frame. Each is written to OUTPUT as
pose-NAME-DENSITY.png (pose-point-2.png, say), which the page shows until
that same frame replaces it. The pictures are the same bytes for the same
program: the pixels are Qt's, and the PNG is written here, not by the
browser.
"""
import base64
import json
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib
from functools import partial
from http.server import ThreadingHTTPServer

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from serve import SiteFiles  # noqa: E402  the site's own server

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "page_contract.json")) as _file:
    _CONTRACT = json.load(_file)
SCREEN = _CONTRACT["ids"]["screen"]["name"]
FIRST_FRAME = _CONTRACT["marks"]["firstFrame"]["name"]

DENSITIES = (1, 2, 3)
# The readouts' decimal separator follows the browser's first language; a
# language for each separator the pictures are made for.
SEPARATORS = {"point": "en-US", "comma": "de-DE"}
SECONDS = 120

# Put into the page before its own scripts: reads Qt's canvas inside the
# call that marks the first frame, before anything else is drawn.
CATCH_FIRST_FRAME = """
(() => {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    if (name === %(mark)s && !window.telmaroPose) {
      const host = document.getElementById(%(screen)s).querySelector("#qt-shadow-container");
      const canvas = host && host.shadowRoot.querySelector("canvas");
      if (canvas) {
        const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        let text = "";
        const bytes = pixels.data;
        for (let at = 0; at < bytes.length; at += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
        window.telmaroPose = { width: canvas.width, height: canvas.height, rgba: btoa(text) };
      } else {
        window.telmaroPose = { error: "no canvas of Qt's in the screen" };
      }
    }
    return mark(name, ...rest);
  };
})();
""" % {"mark": json.dumps(FIRST_FRAME), "screen": json.dumps(SCREEN)}


class Files(SiteFiles):
    def log_message(self, *args):
        pass


def png(width, height, rgba):
    """rgba (opaque) as a PNG of 8-bit RGB, written the same way every time."""
    if rgba[3::4] != b"\xff" * (width * height):
        raise SystemExit("pose_pictures.py: the first frame is not opaque")
    rows = bytearray()
    stride = width * 4
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        rgb = bytearray(width * 3)
        for channel in range(3):
            rgb[channel::3] = row[channel::4]
        rows.append(0)  # no filter
        rows += rgb

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def first_frame(address, language, density, profiles):
    options = Options()
    options.binary_location = os.environ.get("TELMARO_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-gpu", f"--user-data-dir={tempfile.mkdtemp(dir=profiles)}",
                     "--window-size=1000,800", f"--lang={language}", f"--force-device-scale-factor={density}"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    browser = webdriver.Chrome(service=Service(driver, log_output=os.devnull), options=options)
    try:
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CATCH_FIRST_FRAME})
        browser.get(address)
        deadline = time.monotonic() + SECONDS
        while True:
            pose = browser.execute_script("return window.telmaroPose || null;")
            if pose:
                break
            if time.monotonic() > deadline:
                raise SystemExit(f"pose_pictures.py: no first frame in {SECONDS} s at density {density}, {language}")
            time.sleep(0.1)
        if "error" in pose:
            raise SystemExit(f"pose_pictures.py: {pose['error']}")
        return pose["width"], pose["height"], base64.b64decode(pose["rgba"])
    finally:
        browser.quit()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    site, output = sys.argv[1:]
    os.makedirs(output, exist_ok=True)
    server = ThreadingHTTPServer(("127.0.0.1", 0), partial(Files, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profiles = tempfile.mkdtemp(prefix="pose-pictures-")
    try:
        for name, language in SEPARATORS.items():
            for density in DENSITIES:
                width, height, rgba = first_frame(f"http://127.0.0.1:{server.server_address[1]}/", language, density,
                                                  profiles)
                with open(os.path.join(output, f"pose-{name}-{density}.png"), "wb") as file:
                    file.write(png(width, height, rgba))
                print(f"pose-{name}-{density}.png: {width} x {height}")
    finally:
        server.shutdown()
        shutil.rmtree(profiles, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
