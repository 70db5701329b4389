#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""Reads and drives the program's window over the accessibility bus, as a
screen reader does, without moving the keyboard focus.

  atspi_window.py wait NAME TEXT    until the control NAME shows TEXT (20 s)

As a module: window(), find(), text_of() and settled() for the tests that
read more than that.
"""
import sys
import time

import pyatspi

APPLICATION = "telmaro"
WINDOW = "TELMARO"


def window(timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APPLICATION:
                for child in app:
                    if child is not None and child.name == WINDOW:
                        return child
        time.sleep(0.1)
    sys.exit(f"no window {WINDOW!r} of {APPLICATION!r} on the accessibility bus")


def controls(root):
    stack = [root]
    while stack:
        node = stack.pop()
        yield node
        stack.extend(child for child in reversed(list(node)) if child is not None)


def settled(read, expected, timeout=20.0):
    """The value once it equals what is expected, or the last one seen when
    the deadline passes."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value == expected or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def text_of(root, name):
    t = find(root, name).queryText()
    return t.getText(0, t.characterCount)


def find(root, name):
    # The control, not the label that names it.
    for node in controls(root):
        if node.name == name and node.getRole() != pyatspi.ROLE_LABEL:
            return node
    sys.exit(f"no control named {name!r}")


def main(argv):
    if len(argv) != 4 or argv[1] != "wait":
        sys.exit(__doc__)
    root = window()
    shown = settled(lambda: text_of(root, argv[2]), argv[3])
    if shown != argv[3]:
        sys.exit(f"{argv[2]} shows {shown!r}, not {argv[3]!r}")


if __name__ == "__main__":
    main(sys.argv)
