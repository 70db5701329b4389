#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""engine_test.py ENGINE SITE NATIVE_TOOLS

The real page in one engine (chromium, firefox or webkit), in a window on
the X display this test runs under, used as a visitor uses it: the pointer
and keys from outside the browser (xdotool), a paste of text copied in
another program (xclip), and what the boxes hold read back by copying it
out (Ctrl+A, Ctrl+C), not only the pose on the screen. Covers typing, the
Up key, an arrow clicked, a refused letter, a click outside the form and
back, Tab and Shift+Tab between the form and the page's link, Tab into
the page from the address bar and round from the link, and a page that
writes nothing to its console; in Firefox and WebKitGTK, new releases put
up over the one the visitor has (tests/web/releases.py). Chromium and
Firefox also start once without WebGL. The site is served by its own server, the places to point
at come from the form (NATIVE_TOOLS/form_point) and the pose is checked
pixel for pixel (NATIVE_TOOLS/screenshot_check).
"""
import json
import os
import shutil
import subprocess
import sys
import time

from browser import (CONTRACT, ENGINES, IDS, Firefox, NothingHere, PageTest, PlainText, ServerFailing, SilentServer,
                     WindowedChromium, check, native_tool, readouts, run, serve, stop, wait_for, work_folder)
from releases import check_updates, release_chain

ENGINE, SITE, TOOLS = sys.argv[1], sys.argv[2], sys.argv[3]
WORK = work_folder(f"engine-{ENGINE}-")

def tool(*arguments):
    return native_tool(TOOLS, *arguments)


def x(*arguments, **options):
    return subprocess.run(arguments, check=True, capture_output=True, text=True, **options).stdout


class Screen:
    """The X display as the visitor sees it: where the form is, found by its
    picture, and the pointer and keys sent to it."""

    def __init__(self):
        self.client = None

    def shows(self, pose):
        path = os.path.join(WORK, "screen.png")
        subprocess.run(["import", "-window", "root", path], check=True, capture_output=True)
        status, verdict = tool("screenshot_check", path, *pose)
        if status == 0:
            self.client = tuple(map(int, verdict.rsplit(" at ", 1)[1].split(",")))
        return status == 0, verdict

    def expect(self, pose, what, seconds=30):
        deadline = time.monotonic() + seconds
        while True:
            ok, verdict = self.shows(pose)
            if ok or time.monotonic() > deadline:
                if not ok:
                    shutil.copy(os.path.join(WORK, "screen.png"), os.path.join(os.getcwd(), f"engine-{ENGINE}-failed.png"))
                return check(ok, f"{what}: {verdict}")
            time.sleep(0.1)

    def point(self, kind, n=None, offset=(0, 0)):
        if n is None:
            px, py = kind
        else:
            px, py = map(int, tool("form_point", kind, n)[1].split())
        x("xdotool", "mousemove", str(self.client[0] + px + offset[0]), str(self.client[1] + py + offset[1]))

    def click(self, kind, n=None, offset=(0, 0), button=1):
        self.point(kind, n, offset)
        x("xdotool", "click", str(button))

    def type_over(self, n, text, pose, what):
        """Box n clicked, all of its text selected and text typed over it,
        until the screen shows pose."""
        self.click("box", n)
        self.keys("ctrl+a")
        self.type(text)
        return self.expect(pose, what)

    @staticmethod
    def keys(*names):
        x("xdotool", "key", "--delay", "40", *names)

    @staticmethod
    def type(text):
        x("xdotool", "type", "--delay", "40", text)


def clipboard_holding(text):
    """Puts text on the clipboard from a program other than the browser, as a
    visitor copying in another window does; the process serves it until
    another program takes the clipboard."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    deadline = time.monotonic() + 10
    while clipboard() != text and time.monotonic() < deadline:
        time.sleep(0.05)
    return owner


def clipboard():
    try:
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                              timeout=5).stdout
    except subprocess.TimeoutExpired:
        return None


# Which part of the form holds Qt's focus, as the page tells a screen
# reader: the part that the element holding the keys points at.
FOCUSED_PART = ("(() => { let k = document.activeElement;"
                " while (k && k.shadowRoot && k.shadowRoot.activeElement) k = k.shadowRoot.activeElement;"
                " if (!k) return null;"
                " const p = k.ariaActiveDescendantElement; return p ? p.id : k.getAttribute('aria-activedescendant'); })()")
PARTS = {("box", 1): "SpinEdit1", ("box", 2): "SpinEdit2", ("box", 3): "SpinEdit3",
         ("readout", 1): "EditX", ("readout", 2): "EditZ"}


def copied_out(screen, kind, n):
    """All of the focused part selected and copied, as the clipboard then
    holds it; a marker of another program's goes first, so that only this
    copy can replace it."""
    marker = clipboard_holding(f"(nothing copied from {kind} {n})")
    try:
        screen.keys("ctrl+a", "ctrl+c")
        # Copied: the clipboard has another owner than the marker.
        def copied():
            text = clipboard()
            return text is not None and not text.startswith("(nothing copied")
        if not wait_for(copied, 10):
            return f"(nothing copied from {kind} {n})"
        return clipboard()
    finally:
        marker.kill()


def click_into(page, screen, kind, n):
    """Box or readout n clicked, until the browser's window holds the keys
    and Qt's focus is in that part (10 s); whether it came. A window just
    opened gets the X focus from the window manager some time after the
    click, and a key sent before then goes nowhere."""
    screen.click(kind, n)
    part = json.dumps(CONTRACT["values"]["partIdPrefix"] + PARTS[(kind, n)])
    return wait_for(lambda: page.run(f"document.hasFocus() && {FOCUSED_PART} === {part}"), 10)


def read_back(page, screen, kind, n):
    """What box n holds, as the visitor copies it out of the page: clicked,
    and once the focus is there, all of it selected and copied, until two
    copies agree. Where the focus or the copy does not come, says which.

    A box that has the focus already tells nothing new when the click lands,
    and a click that a busy engine hands to Qt after Ctrl+A leaves nothing
    selected: Qt then gives the browser's copy what its clipboard held
    before, another box's text. The next copy is the box's own."""
    if not click_into(page, screen, kind, n):
        return f"(the focus did not reach {kind} {n}: {page.run(FOCUSED_PART)})"
    copies = [copied_out(screen, kind, n)]
    for _ in range(4):
        copies.append(copied_out(screen, kind, n))
        if copies[-1] == copies[-2]:
            return copies[-1]
    return f"(no two copies of {kind} {n} in a row agreed: {copies})"


def expect_texts(page, screen, pose, what):
    """Each angle box and readout holds the pose's text."""
    shown = [read_back(page, screen, "box", n) for n in (1, 2, 3)] + [read_back(page, screen, "readout", n) for n in (1, 2)]
    wanted = [str(angle) for angle in pose] + list(readouts(*pose))
    check(shown == wanted, f"{what}: the boxes read back {shown}, as {wanted}")


def paste_over(screen, n, text, done):
    """text, copied in another program, pasted over the whole of box n's
    text, until done() (within 30 s); whether it came. Qt in Chromium also
    writes each copy through the asynchronous clipboard API; one that lands
    late (the read-back's, on a busy machine) takes the clipboard back from
    the other program, and the paste gets the box's own text: then the text
    is offered again."""
    owner = clipboard_holding(text)
    try:
        for _ in range(3):
            screen.click("box", n)
            screen.keys("ctrl+a", "ctrl+v")
            if wait_for(done, 30) or clipboard() == text:
                break
            print(f"the browser took the clipboard back ({clipboard()!r}); {text!r} offered again", flush=True)
            owner.kill()
            owner = clipboard_holding(text)
        return wait_for(done, 1)
    finally:
        owner.kill()


def counted(page, n, angle, pose):
    """What the page tells a screen reader of the form: box n counts as
    angle, and the readouts are pose's."""
    prefix = CONTRACT["values"]["partIdPrefix"]
    told = page.run(f"['SpinEdit{n}', 'EditX', 'EditZ'].map((name) => {{ const e = document.getElementById('{prefix}' + name);"
                    " return e.getAttribute('aria-valuenow') ?? e.textContent; })")
    return told == [str(angle)] + [text.strip() for text in readouts(*pose)]


# The pastes the desktop's angle box takes, and how it takes them.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "pastes.json")) as _file:
    PASTES = json.load(_file)["rows"]

# How many of Qt's windows the page shows: the form's, and a menu's while it is open.
QT_WINDOWS_SHOWN = (f"(() => {{ const h = document.getElementById('{IDS['screen']}').querySelector('#qt-shadow-container');"
                    " return h ? [...h.shadowRoot.querySelectorAll('.qt-window')]"
                    ".filter((w) => getComputedStyle(w).display !== 'none').length : 0; })()")


def answers(page):
    """Whether the page's scripts answer at all (a page that has stopped
    answering holds the driver until its own deadline)."""
    try:
        return page.run("1") == 1
    except Exception as error:  # the driver's time-out, whatever its kind
        print(f"the page did not answer: {str(error).splitlines()[0] if str(error) else type(error).__name__}", flush=True)
        return False


def focus_is(page, where):
    kind = page.run("document.activeElement && (document.activeElement.closest('footer') ? 'link'"
                    f" : document.getElementById('{IDS['form']}').classList.contains('focused') ? 'form' : 'elsewhere')")
    return kind == where


# How long a start of the page may take before the test says it did not
# come: a deadline for a page that never starts, not a figure to meet.
START_SECONDS = 120


def quiet_console(page, what):
    written = page.console()
    check(not written, f"{what}: nothing on the console ({written})")


def main():
    engine = ENGINES[ENGINE]
    server, origin = serve(SITE, engine.files)
    address = origin + "/"
    page = engine(WORK)
    screen = Screen()
    try:
        # A start is the slow part: a first visit compiles the program, and
        # WebKitGTK on a machine busy on every core took 24 s of it.
        began = time.monotonic()
        page.open(address)
        if not screen.expect((144, 136, 130), f"{page.name}: the start-up pose", START_SECONDS):
            return 1
        print(f"{page.name}: first frame with the pose seen on the screen after {time.monotonic() - began:.2f} s")
        quiet_console(page, "at start-up")
        expect_texts(page, screen, (144, 136, 130), "at start-up")

        screen.type_over(1, "90", (90, 136, 130), "angle A typed as 90")
        screen.click("box", 2)
        screen.keys("Up")
        screen.expect((90, 137, 130), "the Up key in angle B")
        screen.click("up", 3)
        screen.expect((90, 137, 131), "a click on angle C's up arrow")
        screen.click("box", 1)
        screen.type("x")
        expect_texts(page, screen, (90, 137, 131), "after a refused letter in angle A")

        # A click outside the form (the page's margin, then beside its
        # link), and back into a box: the keys go to the box.
        for outside, where in (((-30, 200), "the page's margin"), ((200, 462), "the page below the form")):
            screen.click(outside)
            check(wait_for(lambda: not focus_is(page, "form")), f"a click on {where} takes the focus from the form")
            screen.type_over(1, "45", (45, 137, 131), f"typing into angle A after a click on {where}")
        check(read_back(page, screen, "box", 1) == "45", "angle A reads back 45, not appended to")

        # Text copied in another program, pasted over the box's text.
        paste_over(screen, 1, "60", lambda: screen.shows((60, 137, 131))[0])
        screen.expect((60, 137, 131), "60 copied in another program and pasted into angle A")
        check(read_back(page, screen, "box", 1) == "60", "angle A reads back 60 after the paste")
        # Each paste of the desktop's table, over angle B at 136: the box
        # holds the text as pasted, and counts it as the desktop does.
        for row in PASTES:
            screen.type_over(2, "136", (60, 136, 131), "angle B typed back to 136")
            pasted, angle = row["pasted"], row["angle"]
            check(paste_over(screen, 2, pasted, lambda: counted(page, 2, angle, (60, angle, 131))),
                  f"{pasted!r} pasted into angle B counts as {angle}, the readouts with it")
            held = read_back(page, screen, "box", 2)
            check(held == pasted, f"angle B holds {pasted!r} as pasted ({held!r})")
        screen.type_over(2, "137", (60, 137, 131), "angle B typed back to 137")

        # The box's own menu, from a right-click: open while the page goes
        # on answering, and its Step down (its key d) steps the box.
        screen.click("box", 2, button=3)
        if not check(wait_for(lambda: answers(page) and page.run(QT_WINDOWS_SHOWN) == 2, 20),
                     "a right-click on angle B opens its menu, and the page goes on answering"):
            return 1
        screen.keys("d")
        screen.expect((60, 136, 131), "Step down chosen in angle B's menu")
        check(wait_for(lambda: page.run(QT_WINDOWS_SHOWN) == 1), "the menu closes once chosen from")
        screen.click("box", 2)
        screen.keys("Up")
        screen.expect((60, 137, 131), "the Up key in angle B after its menu")

        # An arrow held while the visitor opens another tab, and let go
        # there: the page, hidden, hears no release, and the box must not
        # step on by itself. (WebKitGTK's MiniBrowser opens no tab on Ctrl+T.)
        if ENGINE != "webkit":
            part_value = (f"document.getElementById('{CONTRACT['values']['partIdPrefix']}SpinEdit1')"
                          ".getAttribute('aria-valuenow')")
            screen.point("up", 1)
            x("xdotool", "mousedown", "1")
            stepping = wait_for(lambda: int(page.run(part_value) or 0) >= 62, 10)
            screen.keys("ctrl+t")
            hidden = wait_for(lambda: page.run("document.visibilityState") == "hidden", 10)
            x("xdotool", "mouseup", "1")
            screen.keys("ctrl+w")
            back = wait_for(lambda: page.run("document.visibilityState") == "visible", 10)
            check(stepping and hidden and back, f"angle A's up arrow held, a tab opened and closed over the page "
                                                f"(stepping {stepping}, hidden {hidden}, back {back})")
            first = read_back(page, screen, "box", 1)
            time.sleep(2)  # long enough for twenty steps of a repeat that went on
            then = read_back(page, screen, "box", 1)
            check(first == then and first.isdigit() and int(first) < 100,
                  f"the arrow let go in another tab steps no further ({first!r}, two seconds later {then!r})")
            screen.type_over(1, "60", (60, 137, 131), "angle A typed back to 60")

        # Tab from the last box goes on to the page's link, Shift+Tab comes
        # back to it; Shift+Tab from the first box leaves the form.
        screen.click("box", 3)
        screen.keys("Tab")
        check(wait_for(lambda: focus_is(page, "link")), "Tab from angle C goes on to the page's link")
        screen.keys("shift+Tab")
        check(wait_for(lambda: focus_is(page, "form")), "Shift+Tab from the link comes back to the form")
        # Into angle C with its text selected, as Shift+Tab does on the
        # desktop: what is typed replaces it.
        screen.type("20")
        screen.expect((60, 137, 20), "typing into angle C after Tab and Shift+Tab")
        screen.click("box", 1)
        screen.keys("shift+Tab")
        check(wait_for(lambda: not focus_is(page, "form")), "Shift+Tab from angle A leaves the form")
        # Into the page from outside it: Tab from the browser's address
        # bar, and Tab on from the link, round through the browser's own
        # bar: the first box, its text selected (the keys had been in
        # angle B, its caret at the end).
        # (WebKitGTK's MiniBrowser, as its WebDriver starts it, takes Ctrl+L
        # to no address bar: there Tab from the link comes round within
        # the page.)
        to_link = lambda: page.run("document.querySelector('footer a').focus()")  # noqa: E731
        aways = [(to_link, "the link, round")]
        if ENGINE != "webkit":
            aways.insert(0, (lambda: screen.keys("ctrl+l"), "the address bar"))
        for away, where in aways:
            screen.click("box", 2)
            screen.keys("End")
            away()
            check(wait_for(lambda: not focus_is(page, "form")), f"{where}: the focus out of the form")
            for _ in range(16):  # the browser's bars have stops of their own (Firefox's nine)
                screen.keys("Tab")
                if wait_for(lambda: focus_is(page, "form"), 2):
                    break
            if check(focus_is(page, "form"), f"Tab from {where} comes into the form"):
                screen.type("3")
                screen.expect((3, 137, 20), f"typing after Tab from {where} replaces angle A's text")
                screen.type_over(1, "60", (60, 137, 20), "angle A typed back to 60")
        expect_texts(page, screen, (60, 137, 20), "at the end")
        quiet_console(page, "after all that")

        # Offline: once the app keeps its files, the page starts with the
        # server gone.
        page.run("(window.keptState = 'not asked', navigator.serviceWorker.ready.then("
                 "(r) => { const w = r.active; window.keptState = w.state; w.onstatechange = () => window.keptState = w.state; }), 0)")
        kept = "window.keptState"
        if check(wait_for(lambda: page.run(kept) == "activated", 60),
                 f"{page.name}: the app is kept for offline use ({page.run(kept)})"):
            port = server.server_address[1]
            stop(server)
            page.open(address)
            screen.expect((144, 136, 130), f"{page.name}: offline, the start-up pose", START_SECONDS)
            expect_texts(page, screen, (144, 136, 130), "offline")
            # A server that fails, or takes the connection and never
            # answers: the kept app all the same, within a few seconds.
            for failing, what in ((lambda: serve(SITE, ServerFailing, port)[0], "a server that answers 503"),
                                  (lambda: SilentServer(port, engine.own_files), "a server that never answers")):
                behind = failing()
                try:
                    began = time.monotonic()
                    page.open(address)
                    if screen.expect((144, 136, 130), f"{page.name}: behind {what}, the kept app starts", START_SECONDS):
                        print(f"{page.name}: behind {what}, the pose after {time.monotonic() - began:.2f} s")
                finally:
                    stop(behind)
            # A page the server does not have stays what the server says.
            missing, _ = serve(SITE, NothingHere, port)
            try:
                page.open(address)
                server_page = f"document.getElementById('{IDS['status']}') === null && document.title !== 'TELMARO'"
                check(wait_for(lambda: page.run(server_page)),
                      f"{page.name}: a page the server does not have (404) is the server's, not the kept app "
                      f"({page.run('document.title')!r})")
            finally:
                stop(missing)
            server, _ = serve(SITE, engine.files, port)
    finally:
        page.quit()

    # New releases over the one a visitor has, each kind of file in turn,
    # behind three kinds of server (Chromium's run is the app test's).
    if ENGINE != "chromium":
        visitor = engine(WORK)
        try:
            check_updates(visitor, SITE, release_chain(SITE, os.path.join(WORK, "releases")), WORK)
        finally:
            visitor.quit()

    # Without WebGL, and in Chromium without acceleration: the form needs
    # a 2D canvas only.
    # And with every site's data blocked, where even asking for storage or
    # a worker throws: the page starts whole, as a plain page.
    plains = {"chromium": ((lambda: WindowedChromium(WORK, webgl=False), "without WebGL"),
                           (lambda: WindowedChromium(WORK, acceleration=False), "with acceleration off"),
                           (lambda: WindowedChromium(WORK, site_data=False), "with site data blocked")),
              "firefox": ((lambda: Firefox(WORK, webgl=False), "without WebGL"),
                          (lambda: Firefox(WORK, site_data=False), "with site data blocked"))}
    for start, what in plains.get(ENGINE, ()):
        plain = start()
        try:
            plain.open(address)
            screen.expect((144, 136, 130), f"{plain.name} {what}: the start-up pose")
            check(wait_for(lambda: plain.run(f"document.getElementById('{IDS['status']}').hidden")),
                  f"{plain.name} {what}: the status line gone once the program runs")
            if check(click_into(plain, screen, "box", 1), f"{plain.name} {what}: a click puts the keys in angle A"):
                screen.keys("Up")
                screen.expect((145, 136, 130), f"{plain.name} {what}: the Up key in angle A")
            quiet_console(plain, f"{plain.name} {what}")
        finally:
            plain.quit()
    # With WebAssembly switched off (Firefox's javascript.options.wasm), the
    # page says so in one sentence instead of never starting.
    if ENGINE == "firefox":
        plain = Firefox(WORK, wasm=False)
        try:
            plain.open(address)
            said = wait_for(lambda: "needs WebAssembly" in (plain.run(f"document.getElementById('{IDS['status']}').textContent") or ""), 30)
            check(said, f"{plain.name} without WebAssembly: the page says what it needs")
        finally:
            plain.quit()
    server.shutdown()

    # The licences from a host that names no charset: read as written.
    plain_host, plain_origin = serve(SITE, PlainText)
    reader = engine(WORK)
    try:
        reader.open(plain_origin + "/NOTICES.txt")
        text = wait_for(lambda: reader.run("document.body && document.body.textContent.length > 1000"
                                             " ? document.body.textContent : ''"), 10) or ""
        check("\u00a9" in text and "\u00c2\u00a9" not in text,
              f"{reader.name}: the licences from a host that names no charset read as written "
              f"({reader.run('document.characterSet')}, {text.count(chr(0xa9))} copyright signs, "
              f"{text.count(chr(0xc2) + chr(0xa9))} garbled)")
    finally:
        reader.quit()
        stop(plain_host)


class TheEngine(PageTest):
    def test_the_page_in_the_engine(self):
        main()


if __name__ == "__main__":
    run()
