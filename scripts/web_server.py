#!/usr/bin/python3
"""Serves the browser build's page on 127.0.0.1 and prints its address.

    scripts/web_server.py FOLDER [PORT]      (PORT 8022 by default; 0 takes any free one)

Only this machine can reach it. Every answer says not to keep it without asking again, so that a
new build is what a reload gets (the page's service worker keeps its own copy for offline starts).
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def serve(folder, port, announce=True):
    handler = functools.partial(PageHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    if announce:
        print(f"Undead Wraps in the browser: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    return server


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: web_server.py FOLDER [PORT]")
    server = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8022)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
