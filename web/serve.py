#!/usr/bin/python3
"""serve.py SITE [PORT]

Serves the web site folder on 127.0.0.1 as a static host should: each
file with its own type, under the site's security policy and the usual
hardening headers (HEADERS, which the README gives a host too), and each
file that has a pre-compressed copy beside it (NAME.br, NAME.gz) sent as
that copy, with Content-Encoding, to a browser that accepts it. A request
for a copy itself gets it as the file it is. PORT is 8000 unless given;
0 takes any free one, which the line it prints names. Ctrl+C stops it.
"""
import email.utils
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".txt": "text/plain; charset=utf-8", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".br": "application/x-brotli", ".gz": "application/gzip"}
# The copies a browser is offered, the smallest first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# What the site may do: run its own scripts and compile its own
# WebAssembly, and nothing from elsewhere.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
          "img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; frame-ancestors 'none'; form-action 'none'")
HEADERS = {
    "Content-Security-Policy": POLICY,
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    # Every answer is checked again, cheaply (the files carry their times):
    # a new release is seen at once, and the page's fingerprints do the rest.
    "Cache-Control": "no-cache",
}


class SiteFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    headers_sent_always = HEADERS

    def guess_type(self, path):
        # By the last suffix only: Python's own guess takes a copy's
        # ".br" for an encoding and names the type of what it holds.
        return self.extensions_map.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def end_headers(self):
        for name, value in self.headers_sent_always.items():
            self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")  # the folder's page, compressed too
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        if os.path.isfile(path):
            for encoding, suffix in ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_copy(path, path + suffix, encoding)
        return super().send_head()

    def send_copy(self, path, copy, encoding):
        try:
            file = open(copy, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(file.fileno())
        # As the plain file is answered: unchanged since the browser's copy, nothing again.
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    file.close()
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return file


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = lambda *args, **named: SiteFiles(*args, directory=site, **named)  # noqa: E731
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        # Port 0 is any free one, the one taken named here.
        print(f"TELMARO in the browser: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
