#!/usr/bin/env python3
"""A stand-in for the card processor on 127.0.0.1, for the tests only.

    card_device_server.py FOLDER

Makes a test certificate authority and a server certificate for
"cards.test", "backup.test" and "gift.test" in FOLDER and serves as
https_test_server.py does.

Every POST with a body is a request document: it is logged as one JSON line
in FOLDER/requests.log with its text, its elements in document order
("elements": [[tag, text], ...]) and the same as a map of the last text of
each tag ("values"). An empty POST only asks whether the host answers and
is counted in FOLDER/probes.log. The answers come from FOLDER/answers.json,
read at each request: a map of TranCode to a list of reply documents; the
n-th request of a TranCode gets the n-th reply, the last one again after
that, counting afresh whenever the answers change or FOLDER/counts.json,
where the counts are kept, is removed. A TranCode without replies gets an
empty body. The reply "{no reply}" takes the request and closes the
connection without answering, as a processor that never replies; the
reply "{silent}" takes the request and answers nothing until the client
gives up waiting and hangs up.
"""
import http.server
import json
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from https_test_server import SILENT, hold_silently, make_server_certificate, serve  # noqa: E402


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def reply_for(self, code):
        """The reply to the next request of CODE. What was answered so far
        is kept in FOLDER/counts.json with the answers it counts, so that a
        new test, which removes it, starts counting afresh."""
        try:
            with open(os.path.join(self.folder, "answers.json")) as f:
                text = f.read()
            replies = json.loads(text).get(code, [])
        except (OSError, ValueError):
            text, replies = None, []
        counts_file = os.path.join(self.folder, "counts.json")
        try:
            with open(counts_file) as f:
                counts = json.load(f)
        except (OSError, ValueError):
            counts = {}
        if counts.get("answers") != text:
            counts = {"answers": text, "sent": {}}
        if not replies:
            return ""
        n = counts["sent"].get(code, 0)
        counts["sent"][code] = n + 1
        with open(counts_file, "w") as f:
            json.dump(counts, f)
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
        if reply == SILENT:
            hold_silently(self)
            return
        if reply == "{no reply}":
            self.close_connection = True
            return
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
    make_server_certificate(folder, ["cards.test", "backup.test", "gift.test"])
    serve(folder, Handler)


if __name__ == "__main__":
    main()
