"""What the browser tests share: a folder served on a port of its own, by
the site's own server, and headless Chromium started with a profile of its
own.

Chromium is found on PATH (or in TELMARO_CHROMIUM), started with no
background networking (this machine's network is closed) and, only when
it runs as root, without its sandbox, which it refuses to start without.
"""
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.common.exceptions import SessionNotCreatedException, WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web"))
from serve import SiteFiles  # noqa: E402  the site's own server, as ./dev serve runs it

# Qt's canvas in the page's element "screen", as a JavaScript expression:
# inside it (Qt 6.4), or in the shadow root that Qt 6.8 makes there.
QT_CANVAS = ("(() => { const s = document.getElementById('screen'), h = s.querySelector('#qt-shadow-container');"
             " return (h && h.shadowRoot || s).querySelector('canvas'); })()")


class QuietFiles(SiteFiles):
    def log_message(self, *args):
        pass


def serve(folder, handler=QuietFiles):
    """Serves folder on 127.0.0.1 at a free port; returns the server and its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def chromium(profile_parent, language="en-US", scale=1, size=(900, 700), logs=False, webgl=True):
    """Headless Chromium with its own profile in a new folder under profile_parent;
    with WebGL in software (a machine without a GPU driver has none else), or
    with none at all."""
    def options():
        chosen = Options()
        chosen.binary_location = os.environ.get("TELMARO_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--disable-quic",
                         "--enable-unsafe-swiftshader" if webgl else "--disable-3d-apis",
                         f"--user-data-dir={tempfile.mkdtemp(dir=profile_parent)}", f"--window-size={size[0]},{size[1]}",
                         f"--lang={language}", f"--force-device-scale-factor={scale}"):
            chosen.add_argument(argument)
        chosen.add_experimental_option("prefs", {"intl.accept_languages": language})
        if logs:
            chosen.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            chosen.add_argument("--no-sandbox")
        return chosen

    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    # On a busy machine Chromium can miss chromedriver's start-up deadline;
    # that says nothing of the page, so it is started again (with a fresh
    # profile), up to three times.
    for attempt in range(3):
        try:
            return webdriver.Chrome(service=Service(driver, log_output=os.devnull), options=options())
        except (SessionNotCreatedException, WebDriverException) as error:
            if attempt == 2:
                raise
            print(f"Chromium did not start ({str(error).splitlines()[0]}); starting it again", flush=True)


def grant_clipboard(browser, origin):
    """Lets the page read and write the clipboard, as a user's click on "Allow" would."""
    browser.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
