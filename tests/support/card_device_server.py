#!/usr/bin/env python3
"""A stand-in for the card processor on 127.0.0.1, for the tests only.

    card_device_server.py FOLDER

Makes, as tax_service_server.py does, a test certificate authority and a
server certificate, here for "cards.test", "backup.test" and "gift.test",
listens with TLS on a free port of 127.0.0.1 and writes the port to
FOLDER/port once it listens.

Every POST with a body is a request document: it is logged as one JSON line
in FOLDER/requests.log with its text, its elements in document order
("elements": [[tag, text], ...]) and the same as a map of the last text of
each tag ("values"). An empty POST only asks whether the host answers and
is counted in FOLDER/probes.log. The answers come from FOLDER/answers.json,
read at each request: a map of TranCode to a list of reply documents; the
n-th request of a TranCode gets the n-th reply, the last one again after
that, counting afresh whenever the answers change. A TranCode without
replies gets an empty body.
"""
import http.server
import json
import os
import ssl
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tax_service_server import make_authority, openssl  # noqa: E402


def make_certificates(folder):
    make_authority("test-ca", folder)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:cards.test,DNS:backup.test,DNS:gift.test\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=cards.test",
            "-keyout", "server.key", "-out", "server.csr", folder=folder)
    openssl("x509", "-req", "-in", "server.csr", "-CA", "test-ca.pem", "-CAkey", "test-ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem",
            folder=folder)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."
    counts = {}

    answers = None

    def reply_for(self, code):
        try:
            with open(os.path.join(self.folder, "answers.json")) as f:
                text = f.read()
            replies = json.loads(text).get(code, [])
        except (OSError, ValueError):
            text, replies = None, []
        if text != Handler.answers:
            Handler.answers = text
            Handler.counts = {}
        if not replies:
            return ""
        n = Handler.counts.get(code, 0)
        Handler.counts[code] = n + 1
        return replies[min(n, len(replies) - 1)]

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("cp1252", "replace") if length else ""
        reply = ""
        if not body:
            with open(os.path.join(self.folder, "probes.log"), "a") as log:
                log.write(self.headers.get("Host", "") + "\n")
        else:
            elements = []
            try:
                for node in ElementTree.fromstring(body.encode("utf-8")).iter():
                    elements.append([node.tag, (node.text or "").strip()])
            except ElementTree.ParseError as error:
                elements.append(["ParseError", str(error)])
            values = {tag: text for tag, text in elements}
            with open(os.path.join(self.folder, "requests.log"), "a") as log:
                log.write(json.dumps({"text": body, "elements": elements, "values": values}) + "\n")
            reply = self.reply_for(values.get("TranCode", ""))
        content = reply.encode("cp1252")
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)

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
