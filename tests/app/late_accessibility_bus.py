#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""late_accessibility_bus.py BUS ACCESSIBILITY_BUS

Tells a program on the session bus BUS where the accessibility bus is, as
the accessibility bus's launcher does (org.a11y.Bus), but late: it says
accessibility is on at once and holds every GetAddress call until it gets
SIGUSR1, then answers ACCESSIBILITY_BUS. Prints "ready" once it owns the
name, "asked" at the first GetAddress and "answered" when it answers, so a
test can tell a program that asked in time from one that never asked.
"""
import signal
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>
"""


def main():
    bus_address, accessibility_address = sys.argv[1:3]
    bus = Gio.DBusConnection.new_for_address_sync(
        bus_address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    held = []
    released = False

    def say(word):
        print(word, flush=True)

    def answer(call):
        call.return_value(GLib.Variant("(s)", (accessibility_address,)))

    def method_call(_bus, _sender, _path, _interface, _method, _args, call):
        if released:
            answer(call)
            return
        if not held:
            say("asked")
        held.append(call)

    def get_property(_bus, _sender, _path, _interface, _name):
        return GLib.Variant("b", True)

    def release():
        nonlocal released
        released = True
        for call in held:
            answer(call)
        say("answered" if held else "released before anyone asked")
        return GLib.SOURCE_REMOVE

    node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    for interface in node.interfaces:
        bus.register_object("/org/a11y/bus", interface, method_call, get_property, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                          GLib.Variant("(su)", ("org.a11y.Bus", 4)), GLib.VariantType("(u)"),
                          Gio.DBusCallFlags.NONE, -1, None)
    if reply.unpack()[0] != 1:
        sys.exit("late_accessibility_bus: org.a11y.Bus is taken on " + bus_address)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, release)
    say("ready")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
