"""What the HTTPS stand-ins of the tests share: a test certificate authority
and a server certificate made with the openssl command, and a threading
HTTPS server on a free port of 127.0.0.1 that writes its port to
FOLDER/port once it listens.

One server serves a whole test program: it ends when the program that
started it is gone, however that program ended, so that no server is left
behind by a test program that crashed. Keys are elliptic-curve keys, made in
milliseconds where RSA keys take a good part of a second.
"""
import http.server
import os
import ssl
import subprocess
import threading
import time


def openssl(*args, folder):
    subprocess.run(["openssl", *args], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


KEY = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]


def make_authority(name, folder):
    """A self-signed authority: FOLDER/NAME.pem and FOLDER/NAME.key."""
    openssl("req", "-x509", *KEY, "-days", "2", "-subj", "/CN=" + name,
            "-keyout", name + ".key", "-out", name + ".pem", folder=folder)


def make_server_certificate(folder, names):
    """FOLDER/server.pem and server.key for the host NAMES, signed by the
    authority "test-ca" (made here)."""
    make_authority("test-ca", folder)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=" + ",".join("DNS:" + n for n in names) + "\n")
    openssl("req", *KEY, "-subj", "/CN=" + names[0],
            "-keyout", "server.key", "-out", "server.csr", folder=folder)
    openssl("x509", "-req", "-in", "server.csr", "-CA", "test-ca.pem", "-CAkey", "test-ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem",
            folder=folder)


def end_with_parent():
    """Ends this process once the process that started it is gone."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


SILENT = "{silent}"


def hold_silently(handler):
    """Keeps the request HANDLER read and answers nothing until the client
    hangs up (a processor that took the request and never replies, for the
    client's own wait to end), two minutes at the most."""
    handler.connection.settimeout(120)
    try:
        while handler.connection.recv(1024):
            pass
    except OSError:
        pass
    handler.close_connection = True


def serve(folder, handler):
    """Serves HANDLER (its class attribute `folder` set to FOLDER) with TLS
    on a free port of 127.0.0.1, with the certificate made in FOLDER, until
    the starting process ends."""
    end_with_parent()
    handler.folder = folder
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    server.serve_forever()
