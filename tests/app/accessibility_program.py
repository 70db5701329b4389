#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""accessibility_program.py PROGRAM

The real program read and driven over the accessibility bus, as a screen
reader does (run it under with_x_server.sh and with_accessibility_bus.sh):
the frame and its name, each box's name, value, range and step, typed text
that is not yet confirmed, Tab's clamping, a value set over the bus, and the
picture's description."""
import subprocess
import sys

import pyatspi

import atspi_window

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: {got!r}, expected {expected!r}")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def main(program):
    process = subprocess.Popen([program])
    try:
        root = atspi_window.window()
        check("window role", root.getRoleName(), "frame")
        check("window name", root.name, "TELMARO")

        for name, value in (("Angle A", 144), ("Angle B", 136), ("Angle C", 130)):
            box = atspi_window.find(root, name)
            check(f"{name} role", box.getRoleName(), "spin button")
            v = box.queryValue()
            check(f"{name} value", atspi_window.settled(lambda: v.currentValue, value), value)
            check(f"{name} range and step", (v.minimumValue, v.maximumValue, v.minimumIncrement), (0.0, 180.0, 1.0))
        check("X", atspi_window.settled(lambda: atspi_window.text_of(root, "X"), "   78.22"), "   78.22")
        check("Z", atspi_window.text_of(root, "Z"), "   56.45")

        picture = atspi_window.find(root, "Arm")
        check("picture role", picture.getRoleName(), "image")
        check("picture description", picture.description,
              "Angle A 144, angle B 136, angle C 130; the tip at X 78.22, Z 56.45")

        # Typed, not yet confirmed: the box and the readouts read without
        # moving the focus, which stays in the box.
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", "500")
        check("typed text", atspi_window.settled(lambda: atspi_window.text_of(root, "Angle A"), "500"), "500")
        check("X after typing", atspi_window.settled(lambda: atspi_window.text_of(root, "X"), "   79.88"), "   79.88")
        check("Z after typing", atspi_window.text_of(root, "Z"), "   50.93")
        box_a = atspi_window.find(root, "Angle A")
        check("focus stays in the box", box_a.getState().contains(pyatspi.STATE_FOCUSED), True)

        # Tab clamps the typed number.
        xdotool("key", "Tab")
        check("after Tab", atspi_window.settled(lambda: atspi_window.text_of(root, "Angle A"), "180"), "180")

        # A value set over the bus is clamped and recalculates.
        atspi_window.find(root, "Angle C").queryValue().currentValue = 500.0
        check("set over the bus", atspi_window.settled(lambda: atspi_window.text_of(root, "Angle C"), "180"), "180")
        expected = "Angle A 180, angle B 136, angle C 180; the tip at X 41.68, Z 113.16"
        check("picture after the changes", atspi_window.settled(lambda: atspi_window.find(root, "Arm").description, expected), expected)
    finally:
        process.kill()
        process.wait()
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("accessibility: all cases passed")


if __name__ == "__main__":
    main(sys.argv[1])
