#!/usr/bin/env python3
"""A mail server on 127.0.0.1 for the tests only (aiosmtpd).

    mail_server.py FOLDER MODE [LOGIN PASSWORD [DELAY]]

MODE is "plain" (no encryption), "plainauth" (no encryption, AUTH taken
all the same, as a server on the same machine may), "starttls" (plain, upgraded by STARTTLS,
which it requires before anything is sent) or "tls" (encrypted from the
start). For the last two it makes, in FOLDER with the openssl command, a
test certificate authority (test-ca.pem) and a server certificate for
127.0.0.1 and "localhost" that it signs. With LOGIN and PASSWORD it requires
AUTH with them (and accepts it only over an encrypted connection); DELAY
seconds are waited before each message is taken.

Every message taken is written as FOLDER/messages/N.eml (N from 1) with its
envelope in FOLDER/messages/N.json; each AUTH try goes to FOLDER/auth.log.
The port goes to FOLDER/port once the server listens.
"""
import json
import os
import socket
import ssl
import subprocess
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def openssl(*args, folder):
    subprocess.run(["openssl", *args], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=test-ca",
            "-keyout", "test-ca.key", "-out", "test-ca.pem", folder=folder)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
            "-keyout", "server.key", "-out", "server.csr", folder=folder)
    openssl("x509", "-req", "-in", "server.csr", "-CA", "test-ca.pem", "-CAkey", "test-ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem",
            folder=folder)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    return context


class Handler:
    def __init__(self, folder, delay):
        self.folder = os.path.join(folder, "messages")
        os.makedirs(self.folder, exist_ok=True)
        self.delay = delay
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        if self.delay:
            time.sleep(self.delay)
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "tls": server.transport.get_extra_info("ssl_object") is not None}, f)
        return "250 OK"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    folder, mode = sys.argv[1], sys.argv[2]
    login = sys.argv[3].encode() if len(sys.argv) > 3 else None
    password = sys.argv[4].encode() if len(sys.argv) > 4 else None
    delay = float(sys.argv[5]) if len(sys.argv) > 5 else 0
    context = make_certificates(folder) if mode in ("starttls", "tls") else None

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = login is not None and auth_data.login == login and auth_data.password == password
        with open(os.path.join(folder, "auth.log"), "a") as log:
            log.write(json.dumps({"mechanism": mechanism, "login": auth_data.login.decode(errors="replace"),
                                  "ok": ok}) + "\n")
        # Not handled: the server itself answers 535 to a refused login.
        return AuthResult(success=ok, handled=False)

    options = {"authenticator": authenticator, "auth_required": login is not None,
               "auth_require_tls": True}
    if mode == "plainauth":
        options.update(auth_require_tls=False)
    if mode == "starttls":
        options.update(tls_context=context, require_starttls=True)
    if mode == "tls":
        # The whole connection is encrypted, which the AUTH check of the
        # server does not see on its own.
        options.update(ssl_context=context, auth_require_tls=False)
    port = free_port()
    controller = Controller(Handler(folder, delay), hostname="127.0.0.1", port=port, **options)
    controller.start()
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(port))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        pass
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
