#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A static server for the page's tests that can send the site as a school's
# server might: with a content policy header, and with chosen files under a
# wrong type. Listens on 127.0.0.1 on a port the system picks and prints
# "port N" once it listens.
#
#   site_server.py DIR [--csp POLICY] [--type NAME=TYPE ...]
import argparse
import functools
import http.server
import os
import socketserver
import sys

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("--csp", default="")
parser.add_argument("--type", action="append", default=[])
args = parser.parse_args()
types = dict(t.split("=", 1) for t in args.type)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

    def guess_type(self, path):
        name = os.path.basename(path)
        return types.get(name) or super().guess_type(path)

    def end_headers(self):
        if args.csp:
            self.send_header("Content-Security-Policy", args.csp)
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *_):
        pass


class Server(http.server.ThreadingHTTPServer):
    # Without the name lookup of the address, which waits where there is
    # no name service.
    def server_bind(self):
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    # A browser that stops a download it no longer needs (a page closed
    # while its module was still coming) is no fault of the site's.
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=args.root))
print(f"port {server.server_address[1]}", flush=True)
server.serve_forever()
