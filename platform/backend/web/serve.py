#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 the way a real host would: each file's precompressed
copy (name.br, name.gz, written by build.sh) when the browser accepts that encoding, with
its own Content-Type, Content-Encoding, Vary and Cache-Control, and 304 for a copy the
browser already has.

  serve.py FOLDER PORT     (PORT 0 takes a free port; the chosen one is printed)
"""
import email.utils
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
# Files whose names stay the same from build to build are checked with the server on every
# load (cheap: a 304); the service worker must never be held in a cache.
NO_CACHE = "no-cache"
ICONS = "public, max-age=86400"


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 excluded)."""
    out = set()
    for part in (header or "").split(","):
        bits = part.strip().split(";")
        name = bits[0].strip().lower()
        q = 1.0
        for b in bits[1:]:
            b = b.strip()
            if b.startswith("q="):
                try:
                    q = float(b[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name)
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    server_version = "glint-serve"
    protocol_version = "HTTP/1.1"
    # The headers and the body go out as separate writes; with Nagle's algorithm the body
    # of a response on a kept-alive connection waited for the browser's delayed ACK (about
    # 40 ms a file).
    disable_nagle_algorithm = True

    def log_message(self, fmt, *args):
        if os.environ.get("GLINT_SERVE_LOG"):
            super().log_message(fmt, *args)

    def resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or p.startswith(".") for p in parts):
            return None
        full = os.path.join(self.root, *parts)
        if os.path.isdir(full):
            if not path.endswith("/"):
                return ("redirect", path + "/")
            full = os.path.join(full, "index.html")
        return full if os.path.isfile(full) else None

    def do_HEAD(self):
        self.serve(send_body=False)

    def do_GET(self):
        self.serve(send_body=True)

    def serve(self, send_body):
        found = self.resolve()
        if isinstance(found, tuple):
            self.send_response(301)
            self.send_header("Location", found[1])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if found is None or found.endswith((".gz", ".br")):
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)
            return
        ext = os.path.splitext(found)[1].lower()
        ctype = TYPES.get(ext, "application/octet-stream")
        encodings = accepted(self.headers.get("Accept-Encoding"))
        chosen, encoding = found, None
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in encodings and os.path.isfile(found + suffix):
                chosen, encoding = found + suffix, enc
                break
        st = os.stat(chosen)
        etag = '"%x-%x%s"' % (int(st.st_mtime_ns), st.st_size, "-" + encoding if encoding else "")
        modified = email.utils.formatdate(st.st_mtime, usegmt=True)
        fresh = self.headers.get("If-None-Match") == etag
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", ctype)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if os.path.isfile(found + ".gz") or os.path.isfile(found + ".br"):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", ICONS if ext == ".png" else NO_CACHE)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        self.send_header("X-Content-Type-Options", "nosniff")
        if fresh:
            self.end_headers()
            return
        self.send_header("Content-Length", str(st.st_size))
        self.end_headers()
        if send_body:
            with open(chosen, "rb") as f:
                while True:
                    block = f.read(1 << 16)
                    if not block:
                        break
                    self.wfile.write(block)


def main():
    if len(sys.argv) != 3:
        print("usage: serve.py FOLDER PORT", file=sys.stderr)
        return 2
    Handler.root = os.path.abspath(sys.argv[1])
    try:
        port = int(sys.argv[2])
    except ValueError:
        print(f"serve.py: the port must be a number, not {sys.argv[2]!r}", file=sys.stderr)
        return 2
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    except OSError as e:
        hint = " (set GLINT_WEB_PORT to another one)" if e.errno in (98, 48) else ""
        print(f"serve: cannot listen on 127.0.0.1:{port}: {e.strerror}{hint}", file=sys.stderr)
        return 1
    print(f"serving http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
