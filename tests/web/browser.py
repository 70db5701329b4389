# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""What the browser tests share: their harness (PageTest, check, run), the
waits and the pose checks, a folder served on a port of its own, by the
site's own server, and Chromium started in a window with a profile of its
own.

Chromium is found on PATH (or in TELMARO_CHROMIUM), started with no
background networking (this machine's network is closed) and, only when
it runs as root, without its sandbox, which it refuses to start without.
"""
import atexit
import decimal
import functools
import glob
import http.server
import inspect
import io
import json
import math
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import SessionNotCreatedException, WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from serve import TYPES, SiteFiles  # noqa: E402  the site's own server, as ./dev serve runs it

# What the page and the program agree on (web/page_contract.json): each
# group's names by key, a key it does not have a KeyError.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "page_contract.json")) as _file:
    CONTRACT = {group: {key: entry["name"] for key, entry in entries.items()}
                for group, entries in json.load(_file).items()}
IDS, MARKS = CONTRACT["ids"], CONTRACT["marks"]

# Qt's canvas in the page's screen element, as a JavaScript expression:
# in the shadow root that Qt makes there.
QT_CANVAS = (f"(() => {{ const h = document.getElementById('{IDS['screen']}').querySelector('#qt-shadow-container');"
             " return h && h.shadowRoot.querySelector('canvas'); })()")


class QuietFiles(SiteFiles):
    def log_message(self, *args):
        pass


class PlainFiles(http.server.SimpleHTTPRequestHandler):
    """A plain static host's answers: each file with the site's types, and
    nothing else of the site's server (no policy, no compressed copies)."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, *args):
        pass


# For an engine whose driver cannot hand over the page's console: the page
# as served, with a first script (a file of its own, as the site's policy
# wants) that keeps what is written to the console (and every uncaught
# error) where the test reads it.
CONSOLE_RECORDER = b"""window.pageConsole = [];
for (const kind of ["log", "info", "warn", "error", "debug"]) {
  const original = console[kind];
  console[kind] = (...args) => { pageConsole.push(kind + ": " + args.join(" ")); original.apply(console, args); };
}
addEventListener("error", (event) => pageConsole.push("uncaught: " + event.message));
addEventListener("unhandledrejection", (event) => pageConsole.push("unhandled rejection: " + event.reason));
addEventListener("securitypolicyviolation", (event) => pageConsole.push("violates the policy: " + event.violatedDirective));
"""
RECORDER_PATH = "/test-console-recorder.js"


class ConsoleRecordingFiles(QuietFiles):
    def send_head(self):
        path = self.path.split("?")[0]
        if path == RECORDER_PATH:
            return self.send_bytes(CONSOLE_RECORDER, "text/javascript")
        if path not in ("/", "/index.html"):
            return super().send_head()
        with open(os.path.join(self.directory, "index.html"), encoding="utf-8") as page:
            text = page.read().replace("<head>", f'<head>\n<script src="{RECORDER_PATH}"></script>', 1).encode()
        return self.send_bytes(text, "text/html; charset=utf-8")

    def send_bytes(self, data, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return io.BytesIO(data)


class ServerFailing(http.server.BaseHTTPRequestHandler):
    """A server that fails: 503 to everything."""
    status = 503

    def __init__(self, *args, directory=None, **kwargs):
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.send_error(self.status)

    def log_message(self, *args):
        pass


class NothingHere(ServerFailing):
    """A server that has none of the site: 404 to everything."""
    status = 404


class PlainText(PlainFiles):
    """A host that sends text files as "text/plain" with no charset, as
    Python's http.server and many servers' defaults do."""
    extensions_map = {**PlainFiles.extensions_map, ".txt": "text/plain"}


class StallingFiles(QuietFiles):
    """The site's server, but the program stops coming after its first
    STALL_AFTER bytes, as a server that stops answering in the middle does,
    and goes on once resume is set (or after a minute and a half)."""
    STALL_AFTER = 256 * 1024
    resume = threading.Event()

    def copyfile(self, source, outputfile):
        if not self.path.split("?")[0].endswith("/telmaro.wasm"):
            return super().copyfile(source, outputfile)
        outputfile.write(source.read(self.STALL_AFTER))
        outputfile.flush()
        self.resume.wait(90)
        shutil.copyfileobj(source, outputfile)


class SilentServer:
    """Takes every connection on 127.0.0.1 at port and never answers, as a
    server that hangs does; close() lets them all go. A request for one of
    answers' paths (the test's own files, such as the console recorder the
    page under test asks for first) is answered all the same."""

    def __init__(self, port, answers=None):
        self.answers = answers or {}
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", port))
        self.listener.listen(64)
        self.held = []
        threading.Thread(target=self._hold, daemon=True).start()

    def _hold(self):
        while True:
            try:
                connection = self.listener.accept()[0]
            except OSError:
                return
            self.held.append(connection)
            if self.answers:
                threading.Thread(target=self._answer_own, args=(connection,), daemon=True).start()

    def _answer_own(self, connection):
        try:
            request = connection.recv(65536).decode("latin-1")
            path = request.split(" ", 2)[1].split("?")[0] if request.count(" ") >= 2 else ""
            if path in self.answers:
                body, kind = self.answers[path]
                connection.sendall(f"HTTP/1.0 200 OK\r\nContent-Type: {kind}\r\nContent-Length: {len(body)}\r\n"
                                   f"Connection: close\r\n\r\n".encode() + body)
                connection.close()
        except OSError:
            pass

    def close(self):
        self.listener.shutdown(socket.SHUT_RDWR)  # wakes the accept, which a close alone leaves listening
        self.listener.close()
        for connection in self.held:
            try:
                connection.close()
            except OSError:
                pass


def stop(server):
    """Takes down a server of serve()'s, connections and all, or a SilentServer."""
    if isinstance(server, SilentServer):
        server.close()
    else:
        server.shutdown()
        server.server_close()


def native_tool(tools, *arguments):
    """A native tool of the test's (screenshot_check, form_point) run from
    the folder tools, with no display: its exit status and what it printed."""
    result = subprocess.run([os.path.join(tools, arguments[0]), *map(str, arguments[1:])], capture_output=True,
                            text=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    return result.returncode, result.stdout.strip()


def readouts(a, b, c):
    """The X and Z readouts of a pose, worked out here from the arm's
    lengths (40, 40, 20 on a pedestal of 30): two decimals, halves away from
    zero, eight characters wide, no minus on a zero."""
    to_radians = 0.017453292519943295769
    d1 = (a - 90) * to_radians
    d2 = (a - 90 + b - 180) * to_radians
    d3 = (a - 90 + b - 180 + c - 180) * to_radians
    x = (40 * math.cos(d1) + 40 * math.cos(d2)) + 20 * math.cos(d3)
    z = ((40 * math.sin(d1) + 30) + 40 * math.sin(d2)) + 20 * math.sin(d3)

    def text(value):
        rounded = decimal.Decimal(value).quantize(decimal.Decimal("0.01"), rounding=decimal.ROUND_HALF_UP)
        return f"{abs(rounded) if rounded == 0 else rounded:>8}"
    return text(x), text(z)


def wait_for(condition, seconds=30):
    """condition()'s first true value within seconds, else its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def status_saying(driver, words, seconds=20):
    """The page's status line once it holds all of words, through a
    Selenium driver (None past the deadline)."""
    read = f"const s = document.getElementById('{IDS['status']}'); return s.hidden ? '' : s.textContent;"
    return wait_for(lambda: (lambda text: text if all(word in text for word in words) else None)(driver.execute_script(read)),
                    seconds)


# The page's tests are unittest's, as the site's server's and assembly's
# are. Within one, each check is said as it is made and a failed one kept,
# so that one run tells everything that fails in a browser that took a
# minute to start; the test ends failed with all of them.
_failed = []


def check(condition, what):
    """condition, said as ok or FAILED with what it checks."""
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    if not condition:
        _failed.append(what)
    return condition


class PageTest(unittest.TestCase):
    """A test of the page in browsers, its checks made with check()."""

    def setUp(self):
        _failed.clear()

    def tearDown(self):
        if _failed:
            self.fail(f"{len(_failed)} failed: " + "; ".join(_failed))


def run():
    """Runs the calling script's tests (its arguments are its own)."""
    unittest.main(module="__main__", argv=sys.argv[:1], verbosity=2)


def work_folder(prefix):
    """A test's own folder, removed when it ends."""
    folder = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    return folder


class Poses:
    """The form's pose read off a browser's view, pixel for pixel, by the
    native screenshot_check in tools; a view that does not show the pose in
    time is kept as NAME-failed.png in the current folder."""

    def __init__(self, tools, work, name):
        self.tools, self.screen, self.name = tools, os.path.join(work, "screen.png"), name

    def shows(self, browser, pose):
        """Whether the view shows pose, and screenshot_check's words."""
        browser.save_screenshot(self.screen)
        status, words = native_tool(self.tools, "screenshot_check", self.screen, *pose)
        return status == 0, words

    def expect(self, browser, pose, what, seconds=20):
        """Whether the view comes to show pose within seconds, checked."""
        shown = wait_for(lambda: (lambda result: result if result[0] else None)(self.shows(browser, pose)), seconds)
        if shown:
            return check(True, f"{what}: {shown[1]}")
        check(False, f"{what}: {self.shows(browser, pose)[1]}")
        shutil.copy(self.screen, os.path.join(os.getcwd(), f"{self.name}-failed.png"))
        return False


class _Server(http.server.ThreadingHTTPServer):
    """A server whose connections end with it: a browser keeps a connection
    open for its next requests, and the handler that serves it would go on
    answering them, from a server taken down, for as long as it is kept."""

    def __init__(self, *args):
        self.connections = set()
        self.connections_lock = threading.Lock()
        super().__init__(*args)

    def process_request(self, request, client_address):
        with self.connections_lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.connections_lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def server_close(self):
        super().server_close()
        with self.connections_lock:
            connections, self.connections = self.connections, set()
        for connection in connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def serve(folder, handler=QuietFiles, port=0):
    """Serves folder on 127.0.0.1 at port (0: a free one); returns the server
    and its address. Its shutdown() then server_close() ends every connection."""
    server = _Server(("127.0.0.1", port), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def chromium(profile_parent, language="en-US", scale=1, size=(900, 700), logs=False, acceleration=True, webgl=True,
             mobile=None, app=None, site_data=True, javascript=True):
    """Chromium as a visitor starts it, in a window on the test's display
    (DISPLAY), with its own profile in a new folder under profile_parent:
    nothing changes how it draws, so that it has what a machine without a
    GPU gives it, and no more; or with hardware acceleration switched off,
    or with WebGL switched off, as a visitor may have them. mobile, a dict
    of chromedriver's mobile emulation (a phone's screen and touch); app,
    an address to open as an installed app's window opens it (its own
    window, no tabs and no address bar); site_data or javascript False as a
    visitor blocks sites' data or switches scripts off in the settings."""
    def options():
        chosen = Options()
        chosen.binary_location = os.environ.get("TELMARO_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
        # Only what keeps the test to itself (no first-run page, no calls
        # out of the machine, its own profile), the window's size, the
        # language, and a screen's density other than the X server's.
        arguments = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-quic", f"--user-data-dir={tempfile.mkdtemp(dir=profile_parent)}",
                     f"--window-size={size[0]},{size[1]}", f"--lang={language}"]
        if scale != 1:
            arguments.append(f"--force-device-scale-factor={scale}")
        if not acceleration:
            arguments.append("--disable-gpu")
        if not webgl:
            arguments.append("--disable-3d-apis")
        if app:
            arguments.append(f"--app={app}")
        for argument in arguments:
            chosen.add_argument(argument)
        prefs = {"intl.accept_languages": language}
        if not site_data:
            prefs["profile.default_content_setting_values.cookies"] = 2
        if not javascript:
            prefs["profile.default_content_setting_values.javascript"] = 2
        chosen.add_experimental_option("prefs", prefs)
        if logs:
            chosen.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if mobile:
            chosen.add_experimental_option("mobileEmulation", mobile)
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


# The three engines a visitor may use, each in a window on the test's X
# display, behind one small interface: open(address), run(expression) (its
# value, through JSON), console() (what the page wrote to its console since
# the last call) and quit(). Chromium and WebKitGTK (MiniBrowser, the
# engine of Safari) go through their WebDriver servers; Firefox, for which
# Debian has none, through its own WebDriver BiDi socket.

class _Selenium:
    files = QuietFiles
    own_files = {}  # what the test adds to the site, by path: (bytes, type)

    def open(self, address):
        self.driver.get(address)

    def run(self, expression):
        return json.loads(self.driver.execute_script(f"return JSON.stringify(({expression}) ?? null)"))

    def quit(self):
        self.driver.quit()


class ChromiumTab(_Selenium):
    """A Chromium that a test has started already, behind the same interface."""
    name = "Chromium"

    def __init__(self, driver):
        self.driver = driver


class WindowedChromium(_Selenium):
    name = "Chromium"

    def __init__(self, profile_parent, size=(1000, 760), acceleration=True, webgl=True, site_data=True):
        self.driver = chromium(profile_parent, size=size, logs=True, acceleration=acceleration, webgl=webgl,
                               site_data=site_data)

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]


class WebKit(_Selenium):
    name = "WebKitGTK"
    # Its driver hands over no console: the page records its own.
    files = ConsoleRecordingFiles
    own_files = {RECORDER_PATH: (CONSOLE_RECORDER, "text/javascript")}

    def __init__(self, profile_parent, size=(1000, 760)):
        from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
        chosen = WebKitOptions()
        chosen.binary_location = os.environ.get("TELMARO_MINIBROWSER") or next(
            (path for path in glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")), "MiniBrowser")
        chosen.add_argument("--automation")
        driver = shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver"
        if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:  # Selenium 4.10 on (Debian 13)
            from selenium.webdriver.webkitgtk.service import Service as WebKitService
            self.driver = webdriver.WebKitGTK(options=chosen, service=WebKitService(executable_path=driver))
        else:
            self.driver = webdriver.WebKitGTK(executable_path=driver, options=chosen)
        self.driver.set_window_size(*size)

    def console(self):
        return self.run("window.pageConsole ? pageConsole.splice(0) : ['the console recorder is missing']")


class Firefox:
    name = "Firefox"
    files = QuietFiles
    own_files = {}

    def __init__(self, profile_parent, size=(1000, 760), webgl=True, wasm=True, site_data=True, deadline=60):
        import websocket  # Debian's python3-websocket
        profile = tempfile.mkdtemp(dir=profile_parent)
        prefs = {
            "browser.shell.checkDefaultBrowser": False, "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True, "browser.aboutwelcome.enabled": False,
            "remote.active-protocols": 1, "webgl.disabled": not webgl, "javascript.options.wasm": wasm,
            "intl.accept_languages": "en-US", "intl.locale.requested": "en-US",
        }
        if not site_data:
            prefs["network.cookie.cookieBehavior"] = 2  # no site keeps data
        with open(os.path.join(profile, "user.js"), "w") as user:
            for key, value in prefs.items():
                user.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        binary = os.environ.get("TELMARO_FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox") or "firefox"
        self.output = open(os.path.join(profile, "firefox.log"), "w+")
        self.process = subprocess.Popen(
            [binary, "-no-remote", "-new-instance", "-profile", profile, "--remote-debugging-port=0",
             f"--window-size={size[0]},{size[1]}", "about:blank"],
            stdout=self.output, stderr=subprocess.STDOUT, start_new_session=True)
        # It names its socket once it listens.
        end = time.monotonic() + deadline
        address = None
        while address is None:
            self.output.seek(0)
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", self.output.read())
            if found:
                address = found.group(1)
            elif time.monotonic() > end or self.process.poll() is not None:
                self.quit()
                raise RuntimeError("Firefox did not open its WebDriver BiDi socket")
            else:
                time.sleep(0.1)
        # No Origin header: Firefox refuses a socket that names one it was not
        # told to allow.
        self.socket = websocket.create_connection(address + "/session", timeout=deadline, suppress_origin=True)
        self.next_id = 0
        self.entries = []
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]

    def send(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "log.entryAdded":
                self.entries.append(message["params"].get("text") or str(message["params"]))
            elif message.get("id") == self.next_id:
                if message.get("type") == "error" or "error" in message:
                    raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def open(self, address):
        self.send("browsingContext.navigate", {"context": self.context, "url": address, "wait": "complete"})

    def run(self, expression):
        result = self.send("script.evaluate", {
            "expression": f"JSON.stringify(({expression}) ?? null)", "target": {"context": self.context},
            "awaitPromise": False})
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return json.loads(result["result"]["value"])

    def console(self):
        self.run("0")  # what arrived before it is read with it
        new, self.entries = self.entries, []
        return new

    def quit(self):
        try:
            if getattr(self, "socket", None):
                self.send("browser.close", {})
        except Exception:
            pass
        # Its group is signalled only while Firefox is not yet reaped: until
        # then its id cannot be another process's, and once reaped, it may be.
        if self.process.returncode is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
            except ProcessLookupError:
                self.process.wait()
        self.output.close()


ENGINES = {"chromium": WindowedChromium, "firefox": Firefox, "webkit": WebKit}
