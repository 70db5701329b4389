#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""test_serve.py: web/serve.py as a tool and as a host: its command line
(help, a folder that is none, a port that is none or taken) and its
answers (the compressed copy a browser accepts and none it refuses, "not
modified" by the bytes and never by the time, no folder listed, a path no
file can have refused), on a small site of its
own."""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "serve.py")


def run(*arguments):
    return subprocess.run([sys.executable, SERVE, *arguments], capture_output=True, text=True, timeout=20)


SITE = {"index.html": b"<!doctype html><title>t</title>", "telmaro.wasm": b"\0asm plain",
        "telmaro.wasm.br": b"brotli copy", "telmaro.wasm.gz": b"gzip copy"}


def make_site_file(folder, name):
    with open(os.path.join(folder, name), "wb") as file:
        file.write(SITE[name])


def make_site(folder):
    for name in SITE:
        make_site_file(folder, name)
    os.mkdir(os.path.join(folder, "inner"))


class CommandLine(unittest.TestCase):
    def test_refusals(self):
        with tempfile.TemporaryDirectory() as work:
            site = os.path.join(work, "site")
            os.mkdir(site)
            make_site(site)
            empty = os.path.join(work, "empty")
            os.mkdir(empty)
            a_file = os.path.join(site, "index.html")
            cases = (
                ((os.path.join(work, "none"),), 2, "no such folder"),
                ((a_file,), 2, "not a folder"),
                ((empty,), 2, "not a site's folder"),
                ((site, "abc"), 2, "not a port"),
                ((site, "70000"), 2, "not a port"),
                ((site, "-1"), 2, "not a port"),
                ((), 2, "usage"),
                ((site, "0", "extra"), 2, "usage"),
            )
            for arguments, status, words in cases:
                with self.subTest(arguments=arguments):
                    answer = run(*arguments)
                    self.assertEqual(answer.returncode, status)
                    self.assertEqual(answer.stdout, "")
                    self.assertEqual(len(answer.stderr.splitlines()), 1, answer.stderr)
                    self.assertIn(words, answer.stderr)

    def test_help(self):
        for flag in ("--help", "-h"):
            with self.subTest(flag=flag):
                answer = run(flag)
                self.assertEqual(answer.returncode, 0)
                self.assertTrue(answer.stdout.startswith("serve.py SITE [PORT]"), answer.stdout)

    def test_port_taken(self):
        with tempfile.TemporaryDirectory() as site, socket.socket() as holder:
            make_site(site)
            holder.bind(("127.0.0.1", 0))
            holder.listen()
            answer = run(site, str(holder.getsockname()[1]))
            self.assertEqual(answer.returncode, 1)
            self.assertEqual(len(answer.stderr.splitlines()), 1, answer.stderr)
            self.assertIn("taken", answer.stderr)


class Answers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        make_site(cls.work.name)
        cls.server = subprocess.Popen([sys.executable, SERVE, cls.work.name, "0"], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        _, errors = cls.server.communicate(timeout=10)
        cls.work.cleanup()
        # Whatever it was asked, it never wrote a traceback.
        assert "Traceback" not in errors, errors

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request("GET", path, headers=headers or {})
            answer = connection.getresponse()
            self.last_tag = answer.getheader("ETag")
            return answer.status, answer.getheader("Content-Encoding"), answer.getheader("Content-Type"), answer.read()
        finally:
            connection.close()

    def test_encodings(self):
        cases = (
            ("br, gzip", "br", b"brotli copy"),
            ("gzip", "gzip", b"gzip copy"),
            ("br;q=0, gzip", "gzip", b"gzip copy"),
            ("gzip;q=0", None, b"\0asm plain"),
            ("br;q=0, gzip;q=0.0", None, b"\0asm plain"),
            ("BR;Q=0.5", "br", b"brotli copy"),
            ("", None, b"\0asm plain"),
        )
        for accepted, encoding, body in cases:
            with self.subTest(accepted=accepted):
                status, sent_encoding, kind, data = self.get("/telmaro.wasm", {"Accept-Encoding": accepted})
                self.assertEqual((status, sent_encoding, data), (200, encoding, body))
                self.assertEqual(kind, "application/wasm")

    def test_not_modified_only_for_the_same_bytes(self):
        """A file rebuilt with other bytes and the same time (two builds of
        one commit) is sent anew, whatever the browser says of times."""
        page = os.path.join(self.work.name, "index.html")
        times = os.stat(page)
        self.assertEqual(self.get("/")[0], 200)
        first = self.last_tag
        since = {"If-Modified-Since": "Fri, 01 Jan 2100 00:00:00 GMT"}
        self.assertEqual(self.get("/", {"If-None-Match": first})[0], 304)
        self.assertEqual(self.get("/", {"If-None-Match": f'"other", W/{first}'})[0], 304)
        self.assertEqual(self.get("/", since)[0], 200)
        try:
            with open(page, "wb") as file:
                file.write(b"<!doctype html><title>rebuilt</title>")
            os.utime(page, ns=(times.st_atime_ns, times.st_mtime_ns))
            status, _, _, data = self.get("/", {"If-None-Match": first, **since})
            self.assertEqual((status, data), (200, b"<!doctype html><title>rebuilt</title>"))
            self.assertNotEqual(self.last_tag, first)
            # A copy has a validator of its own.
            self.assertEqual(self.get("/telmaro.wasm", {"Accept-Encoding": "br"})[0], 200)
            self.assertEqual(self.get("/telmaro.wasm", {"Accept-Encoding": "br", "If-None-Match": self.last_tag})[0], 304)
            self.assertEqual(self.get("/telmaro.wasm", {"If-None-Match": self.last_tag})[0], 200)
        finally:
            make_site_file(self.work.name, "index.html")

    def test_the_headers_it_names_are_those_it_sends(self):
        printed = run("--headers")
        self.assertEqual(printed.returncode, 0)
        named = dict(line.split(": ", 1) for line in printed.stdout.splitlines())
        self.assertIn("default-src 'self'", named["Content-Security-Policy"])
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request("GET", "/")
            answer = connection.getresponse()
            answer.read()
            self.assertEqual({name: answer.getheader(name) for name in named}, named)
        finally:
            connection.close()

    def test_refused_paths(self):
        for path, status in (("/index.html%00", 400), ("/inner/", 404), ("/nothing.js", 404), ("/", 200)):
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], status)


if __name__ == "__main__":
    unittest.main(verbosity=2)
