#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""serve.py SITE [PORT] | serve.py --headers

Serves the web site folder SITE on 127.0.0.1 as a static host should: each
file with its own type, under the site's security policy and the usual
hardening headers (HEADERS, which --headers prints for a host), and each
file that has a pre-compressed copy beside it (NAME.br, NAME.gz) sent as
that copy, with Content-Encoding, to a browser that accepts it. A request
for a copy itself gets it as the file it is; a copy the browser refuses
(q=0) is not sent. No folder is listed. PORT is 8000 unless given; 0
takes any free one, which the line it prints names. Ctrl+C stops it.

--headers prints the headers sent on every answer, which a host of the
site should send too.

Ends with status 2 where SITE is not a site's folder or PORT not a port,
and 1 where the port cannot be had (another program has it).
"""
import errno
import hashlib
import http.server
import io
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".txt": "text/plain; charset=utf-8", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".br": "application/x-brotli", ".gz": "application/gzip"}
# The copies a browser is offered, the smallest first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# What the site may do: run its own scripts and compile its own
# WebAssembly, and nothing from elsewhere. Styles may also be inline
# ('unsafe-inline'): the page's own sheet is in its head, and Qt's platform
# code puts a <style> element of its own into the screen's shadow root
# (its windows' and accessibility elements' rules), whose text changes
# with Qt, so no hash could name it. Scripts stay strict.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
          "img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; frame-ancestors 'none'; form-action 'none'")
HEADERS = {
    "Content-Security-Policy": POLICY,
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    # Every answer is checked again, cheaply (by the bytes' hash): a new
    # release is seen at once, and the page's fingerprints do the rest.
    "Cache-Control": "no-cache",
}


def accepted_encodings(header):
    """The encodings an Accept-Encoding header takes: those named without
    a weight or with one above 0 ("br;q=0" is "not Brotli")."""
    taken = set()
    for part in header.split(","):
        name, *parameters = [piece.strip() for piece in part.split(";")]
        weight = 1.0
        for parameter in parameters:
            key, _, value = parameter.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if name and weight > 0:
            taken.add(name.lower())
    return taken


class SiteFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def guess_type(self, path):
        # By the last suffix only: Python's own guess takes a copy's
        # ".br" for an encoding and names the type of what it holds.
        return self.extensions_map.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def end_headers(self):
        for name, value in HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        # A path no file can have (a NUL, say) is the request's fault.
        if "\0" in self.path or "%00" in self.path.lower():
            self.send_error(400, "Bad path")
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")  # the folder's page, compressed too
        if not os.path.isfile(path):
            return super().send_head()  # a folder's redirect, or 404
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path, path + suffix, encoding)
        return self.send_file(path, path, None)

    def send_file(self, path, sent, encoding):
        """Answers with the file sent (path itself, or its copy in
        encoding): "not modified" only where the browser's copy has the
        same bytes. The validator is the bytes' hash, never the file's
        time: two builds of one commit carry the same times."""
        try:
            with open(sent, "rb") as file:
                data = file.read()
        except OSError:
            self.send_error(404, "File not found")
            return None
        tag = '"' + hashlib.sha256(data).hexdigest()[:32] + '"'
        asked = [part.strip().removeprefix("W/") for part in self.headers.get("If-None-Match", "").split(",")]
        if tag in asked or "*" in asked:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(data)

    def list_directory(self, path):
        self.send_error(404, "File not found")
        return None


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes before its answer is whole (a reload, a
        # closed tab) is no fault; anything else is said in one line.
        error = sys.exc_info()[1]
        if not isinstance(error, ConnectionError):
            print(f"serve.py: a request from {client_address[0]} failed: {error!r}", file=sys.stderr)


def fail(status, text):
    print(f"serve.py: {text}", file=sys.stderr)
    return status


def main():
    arguments = sys.argv[1:]
    if arguments and arguments[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if arguments == ["--headers"]:
        for name, value in HEADERS.items():
            print(f"{name}: {value}")
        return 0
    if not 1 <= len(arguments) <= 2:
        return fail(2, "usage: serve.py SITE [PORT] (serve.py --help says more)")
    site = arguments[0]
    if not os.path.isdir(site):
        return fail(2, f"{site}: {'not a folder' if os.path.exists(site) else 'no such folder'}")
    if not os.path.isfile(os.path.join(site, "index.html")):
        return fail(2, f"{site}: not a site's folder (it has no index.html)")
    port = arguments[1] if len(arguments) > 1 else "8000"
    if not port.isdigit() or int(port) > 65535:
        return fail(2, f"{port}: not a port (0 to 65535; 0 takes any free one)")
    handler = lambda *args, **named: SiteFiles(*args, directory=site, **named)  # noqa: E731
    try:
        server = Server(("127.0.0.1", int(port)), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            return fail(1, f"port {port} is taken by another program: name another, or 0 for any free one")
        return fail(1, f"cannot serve on port {port}: {error.strerror}")
    with server:
        # Port 0 is any free one, the one taken named here.
        print(f"TELMARO in the browser: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
