#!/usr/bin/env python3
"""A stand-in for the sales-tax service on 127.0.0.1, for the tests only.

    tax_service_server.py FOLDER

Makes a test certificate authority and a server certificate for "tax.test"
and "sandbox-tax.test" in FOLDER (plus a second authority, "other-ca", that
signs nothing the server uses), and serves as https_test_server.py does.

Every request is logged as one JSON line in FOLDER/requests.log: method,
path, headers and body. The answers come from FOLDER/answers.json, read at
each request: a list of {"method", "path", "status", "reason", "body"}, the
first whose method and path match (a path ending in "*" matches its start);
no match answers 404 with an empty body.
"""
import http.server
import json
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from https_test_server import make_authority, make_server_certificate, serve  # noqa: E402


def make_certificates(folder):
    make_server_certificate(folder, ["tax.test", "sandbox-tax.test"])
    make_authority("other-ca", folder)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def answer_for(self):
        try:
            with open(os.path.join(self.folder, "answers.json")) as f:
                answers = json.load(f)
        except (OSError, ValueError):
            answers = []
        for a in answers:
            path = a.get("path", "")
            matches = self.path.startswith(path[:-1]) if path.endswith("*") else self.path == path
            if a.get("method", self.command) == self.command and matches:
                return a
        return {"status": 404, "reason": "Not Found", "body": ""}

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        with open(os.path.join(self.folder, "requests.log"), "a") as log:
            log.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": dict(self.headers.items()), "body": body}) + "\n")
        a = self.answer_for()
        content = a.get("body", "").encode("utf-8")
        self.send_response(a.get("status", 200), a.get("reason"))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)

    do_GET = handle_any
    do_POST = handle_any

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    make_certificates(folder)
    serve(folder, Handler)


if __name__ == "__main__":
    main()
