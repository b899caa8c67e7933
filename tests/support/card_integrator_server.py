#!/usr/bin/env python3
"""A stand-in for the card device server of the integrator on 127.0.0.1,
for the tests only.

    card_integrator_server.py FOLDER

Makes a test certificate authority and a server certificate for
"devices.test" in FOLDER and serves as https_test_server.py does.

Every request is logged as one JSON line in FOLDER/requests.log: its path,
the attributes of the setup's Params element in document order ("setup":
[[name, value], ...]), the method, and the transaction fields ("fields":
{name: text}); a body that does not parse is logged as "ParseError".

Answers come from FOLDER/answers.json, read at each request: a map of a
method to a list of answers; the n-th request of a method gets the n-th
answer, the last one again after that (counted in FOLDER/counts.json,
afresh whenever the answers change or the file is removed). An answer is a
map: "LoadSetup" (default "-1") and "Result" (default "0") are the
control's return values, the other entries its results fields; or
{"status": N} for an HTTP failure; or the text "{no reply}", which takes
the request and closes the connection without answering, as a server
that never replies; or "{silent}", which takes the request and answers
nothing until the client gives up waiting. A method without answers gets the setup loaded and
the transaction not approved.
"""
import http.server
import json
import os
import sys
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from https_test_server import SILENT, hold_silently, make_server_certificate, serve  # noqa: E402


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def path_of(self, name):
        return os.path.join(self.folder, name)

    def answer_for(self, method):
        try:
            with open(self.path_of("answers.json")) as f:
                text = f.read()
            replies = json.loads(text).get(method, [])
        except (OSError, ValueError):
            text, replies = None, []
        try:
            with open(self.path_of("counts.json")) as f:
                counts = json.load(f)
        except (OSError, ValueError):
            counts = {}
        if counts.get("answers") != text:
            counts = {"answers": text, "sent": {}}
        if not replies:
            return {}
        n = counts["sent"].get(method, 0)
        counts["sent"][method] = n + 1
        with open(self.path_of("counts.json"), "w") as f:
            json.dump(counts, f)
        return replies[min(n, len(replies) - 1)]

    def send(self, status, content):
        body = content.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        entry = {"path": self.path}
        try:
            root = ElementTree.fromstring(body.encode("utf-8"))
            params = root.find("Document/Params")
            entry["setup"] = [[k, v] for k, v in params.attrib.items()] if params is not None else []
            entry["method"] = (root.findtext("Method") or "").strip()
            entry["fields"] = {f.tag: (f.text or "") for f in root.find("TransFields") or []}
        except ElementTree.ParseError as error:
            entry["method"] = "ParseError"
            entry["error"] = str(error)
        with open(self.path_of("requests.log"), "a") as log:
            log.write(json.dumps(entry) + "\n")
        answer = self.answer_for(entry["method"])
        if answer == SILENT:
            hold_silently(self)
            return
        if answer == "{no reply}":
            self.close_connection = True
            return
        if "status" in answer:
            self.send(answer["status"], "")
            return
        reply = "<IntegratorReply><LoadSetup>%s</LoadSetup><Result>%s</Result><ResultsFields>" % (
            escape(answer.get("LoadSetup", "-1")), escape(answer.get("Result", "0")))
        for name, value in answer.items():
            if name not in ("LoadSetup", "Result"):
                reply += "<%s>%s</%s>" % (name, escape(value), name)
        self.send(200, reply + "</ResultsFields></IntegratorReply>")

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    make_server_certificate(folder, ["devices.test"])
    serve(folder, Handler)


if __name__ == "__main__":
    main()
