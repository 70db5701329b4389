#!/usr/bin/python3
"""Reads and drives the program's window over the accessibility bus, as a
screen reader does, without moving the keyboard focus.

  atspi_window.py dump              one line per named control:
                                    role|name|text|value|min|max|step|description
  atspi_window.py wait NAME TEXT    until the control NAME shows TEXT (20 s)
  atspi_window.py set NAME VALUE    sets the control's value, as an assistive tool can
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


def describe(node):
    text = value = minimum = maximum = step = ""
    try:
        t = node.queryText()
        text = t.getText(0, t.characterCount)
    except NotImplementedError:
        pass
    try:
        v = node.queryValue()
        value, minimum, maximum, step = (f"{x:g}" for x in (v.currentValue, v.minimumValue, v.maximumValue, v.minimumIncrement))
    except NotImplementedError:
        pass
    return "|".join([node.getRoleName(), node.name, text, value, minimum, maximum, step, node.description])


def find(root, name):
    # The control, not the label that names it.
    for node in controls(root):
        if node.name == name and node.getRole() != pyatspi.ROLE_LABEL:
            return node
    sys.exit(f"no control named {name!r}")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    root = window()
    if argv[1] == "dump":
        for node in controls(root):
            if node.name:
                print(describe(node))
    elif argv[1] == "wait" and len(argv) == 4:
        deadline = time.monotonic() + 20
        while True:
            line = describe(find(root, argv[2]))
            if line.split("|")[2] == argv[3]:
                break
            if time.monotonic() > deadline:
                sys.exit(f"{argv[2]} shows {line.split('|')[2]!r}, not {argv[3]!r}")
            time.sleep(0.1)
    elif argv[1] == "set" and len(argv) == 4:
        find(root, argv[2]).queryValue().currentValue = float(argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
