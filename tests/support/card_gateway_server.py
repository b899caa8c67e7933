#!/usr/bin/env python3
"""A stand-in for the outside card gateways on 127.0.0.1, for the tests only.

    card_gateway_server.py FOLDER

Makes a test certificate authority and a server certificate for the hosts
in HOSTS in FOLDER and serves as https_test_server.py does.

Every request is logged as one JSON line in FOLDER/requests.log: its method,
host (the Host header without the port), path, headers, body, and for an XML
body its root element without namespace ("root"), the root's xmlns, its
elements in document order ("elements": [[tag, text], ...]) and the last
text of each tag ("values"); for a JSON body the parsed "json"; for a form
body the parsed "form".

Answers come from FOLDER/answers.json, read at each request: a map of a
request's name (the XML root; "GET <path>" or "POST <path>" otherwise) to a
list of answers; the n-th request of a name gets the n-th answer, the last
one again after that (counted in FOLDER/counts.json, afresh whenever the
answers change or the file is removed). An answer is a text (status 200),
or {"status": N, "body": TEXT, "location": URL, "type": CONTENT-TYPE}; the
text "{no reply}" takes the request and closes the connection without
answering, as a gateway that never replies; the text "{silent}" takes
the request and answers nothing until the client gives up waiting.

The hosted payment page: a GET of "/?TransactionSetupID=..." answers with a
redirect to the entry "hosted" of the answers, in which "{return}" stands
for the ReturnURL of the last TransactionSetup and "{loopback}" for that
address's scheme, host and port. The entry "{no reply}" or "{silent}" answers the
page as any other request, so that it never comes back.
"""
import http.server
import json
import os
import re
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from https_test_server import SILENT, hold_silently, make_server_certificate, serve  # noqa: E402

HOSTS = ["transaction.test", "transaction-cert.test", "services.test", "services-cert.test",
         "reporting.test", "page.test", "page-cert.test", "portal.test", "json.test", "oauth.test",
         "gateway.test"]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def path_of(self, name):
        return os.path.join(self.folder, name)

    def answers(self):
        try:
            with open(self.path_of("answers.json")) as f:
                text = f.read()
            return text, json.loads(text)
        except (OSError, ValueError):
            return None, {}

    def answer_for(self, name):
        text, answers = self.answers()
        replies = answers.get(name, [])
        try:
            with open(self.path_of("counts.json")) as f:
                counts = json.load(f)
        except (OSError, ValueError):
            counts = {}
        if counts.get("answers") != text:
            counts = {"answers": text, "sent": {}}
        if not replies:
            return ""
        n = counts["sent"].get(name, 0)
        counts["sent"][name] = n + 1
        with open(self.path_of("counts.json"), "w") as f:
            json.dump(counts, f)
        return replies[min(n, len(replies) - 1)]

    def log_request_made(self, entry):
        with open(self.path_of("requests.log"), "a") as log:
            log.write(json.dumps(entry) + "\n")

    def entry(self, method, body):
        host = (self.headers.get("Host") or "").rsplit(":", 1)[0]
        return {"method": method, "host": host, "path": self.path,
                "headers": {k: v for k, v in self.headers.items()}, "body": body}

    def send(self, answer):
        if answer == SILENT:
            hold_silently(self)
            return
        if answer == "{no reply}":
            self.close_connection = True
            return
        if isinstance(answer, str):
            answer = {"body": answer}
        content = answer.get("body", "").encode("utf-8")
        self.send_response(answer.get("status", 200))
        self.send_header("Content-Type", answer.get("type", "text/xml"))
        if "location" in answer:
            self.send_header("Location", answer["location"])
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)

    def do_GET(self):
        entry = self.entry("GET", "")
        query = urllib.parse.urlparse(self.path).query
        if "TransactionSetupID=" in query:
            entry["root"] = "HostedPage"
            self.log_request_made(entry)
            _, answers = self.answers()
            try:
                with open(self.path_of("return.txt")) as f:
                    back = f.read()
            except OSError:
                back = ""
            parts = urllib.parse.urlparse(back)
            target = answers.get("hosted", "{return}")
            if target in ("{no reply}", SILENT):
                self.send(target)
                return
            target = target.replace("{return}", back).replace("{loopback}", parts.scheme + "://" + parts.netloc)
            self.send({"status": 302, "location": target, "body": ""})
            return
        self.log_request_made(entry)
        self.send(self.answer_for("GET " + urllib.parse.urlparse(self.path).path))

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        entry = self.entry("POST", body)
        kind = (self.headers.get("Content-Type") or "").lower()
        name = "POST " + urllib.parse.urlparse(self.path).path
        if body.lstrip().startswith("<"):
            elements = []
            try:
                root = ElementTree.fromstring(body.encode("utf-8"))
                match = re.match(r"\{(.*)\}(.*)", root.tag)
                entry["xmlns"], entry["root"] = (match.group(1), match.group(2)) if match else ("", root.tag)
                for node in root.iter():
                    tag = re.sub(r"^\{.*\}", "", node.tag)
                    elements.append([tag, (node.text or "").strip()])
            except ElementTree.ParseError as error:
                entry["root"] = "ParseError"
                elements.append(["ParseError", str(error)])
            entry["elements"] = elements
            entry["values"] = {tag: text for tag, text in elements}
            name = entry["root"]
            if name == "TransactionSetup":
                with open(self.path_of("return.txt"), "w") as f:
                    f.write(entry["values"].get("ReturnURL", ""))
        elif "json" in kind:
            try:
                entry["json"] = json.loads(body)
            except ValueError:
                entry["json"] = None
        elif "form" in kind:
            entry["form"] = {k: v[-1] for k, v in urllib.parse.parse_qs(body, keep_blank_values=True).items()}
        self.log_request_made(entry)
        self.send(self.answer_for(name))

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    make_server_certificate(folder, HOSTS)
    serve(folder, Handler)


if __name__ == "__main__":
    main()
