#!/usr/bin/env python3
"""A stand-in for the sales-tax service on 127.0.0.1, for the tests only.

    tax_service_server.py FOLDER

Makes a test certificate authority and a server certificate for "tax.test"
and "sandbox-tax.test" in FOLDER with the openssl command (plus a second
authority that signs nothing the server uses), listens with TLS on a free
port of 127.0.0.1, and writes the port to FOLDER/port once it listens.

Every request is logged as one JSON line in FOLDER/requests.log: method,
path, headers and body. The answers come from FOLDER/answers.json, read at
each request: a list of {"method", "path", "status", "reason", "body"}, the
first whose method and path match (a path ending in "*" matches its start);
no match answers 404 with an empty body.
"""
import http.server
import json
import os
import ssl
import subprocess
import sys


def openssl(*args, folder):
    subprocess.run(["openssl", *args], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_authority(name, folder):
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
            "-subj", "/CN=" + name, "-keyout", name + ".key", "-out", name + ".pem",
            folder=folder)


def make_certificates(folder):
    make_authority("test-ca", folder)
    make_authority("other-ca", folder)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:tax.test,DNS:sandbox-tax.test\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=tax.test",
            "-keyout", "server.key", "-out", "server.csr", folder=folder)
    openssl("x509", "-req", "-in", "server.csr", "-CA", "test-ca.pem", "-CAkey", "test-ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem",
            folder=folder)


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
    Handler.folder = folder
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
