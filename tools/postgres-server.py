#!/usr/bin/env python3
"""A PostgreSQL server of its own for the tests and benches, on 127.0.0.1.

    python3 tools/postgres-server.py start STATE   # prints the server's connection string
    python3 tools/postgres-server.py stop STATE

`start` makes a cluster in a new temporary folder (initdb), starts it on a
free port of 127.0.0.1 with the database "kvtest", and writes what it made
to the file STATE (JSON: folder, port, connection); a server already
running for STATE is kept. The database collates text in English and
folds the letters of every alphabet, as an office's server would. As root the server runs as the system's
"postgres" user, since the server refuses to run as root. The server is
made for throwaway companies: it does not wait for the disk, and lets
every local login in without a password but one, "kvlogin", whose
password ("kv-test-login", in STATE) the tests of passwords give. `stop` stops the server of STATE
and removes its folder and STATE. Exits non-zero, saying why, when the
server cannot be made, started or stopped.
"""

import glob
import json
import os
import pwd
import shutil
import socket
import subprocess
import sys
import tempfile
import time

DATABASE = "kvtest"
SETTINGS = """
listen_addresses = '127.0.0.1'
port = {port}
unix_socket_directories = '{folder}'
max_connections = 300
shared_buffers = 128MB
fsync = off
synchronous_commit = off
full_page_writes = off
autovacuum = off
max_locks_per_transaction = 256
logging_collector = off
"""
# The login "kvlogin" must give its password (for the tests of a sealed
# password and of a refused login); every other login is let in.
PASSWORD_LOGIN = "kvlogin"
PASSWORD = "kv-test-login"
TRUST = (f"local all {PASSWORD_LOGIN} scram-sha-256\nhost all {PASSWORD_LOGIN} 127.0.0.1/32 scram-sha-256\n"
         "local all all trust\nhost all all 127.0.0.1/32 trust\n")


def programs():
    """The folder of the newest installed server's programs."""
    for folder in sorted(glob.glob("/usr/lib/postgresql/*/bin"), key=lambda f: int(f.split("/")[-2]), reverse=True):
        if os.path.exists(os.path.join(folder, "initdb")):
            return folder
    found = shutil.which("initdb")
    if found:
        return os.path.dirname(os.path.realpath(found))
    sys.exit("postgres-server: no PostgreSQL server is installed (initdb not found); install the package postgresql")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def as_server_user(command, **kwargs):
    """Runs a command of the server as its own user: "postgres" when we are root."""
    if os.geteuid() == 0:
        command = ["runuser", "-u", "postgres", "--"] + command
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


def read_state(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def running(state):
    result = as_server_user([os.path.join(programs(), "pg_ctl"), "status", "-D", state["data"]])
    return result.returncode == 0


def start(path):
    state = read_state(path)
    if state and running(state):
        print(state["connection"])
        return 0
    bin_folder = programs()
    folder = tempfile.mkdtemp(prefix="kv-postgres-")
    os.chmod(folder, 0o755)
    data = os.path.join(folder, "data")
    if os.geteuid() == 0:
        user = pwd.getpwnam("postgres")
        os.chown(folder, user.pw_uid, user.pw_gid)
    made = as_server_user([os.path.join(bin_folder, "initdb"), "-D", data, "-U", "postgres", "-E", "UTF8",
                           "--locale=C", "-A", "trust", "--no-sync"])
    if made.returncode != 0:
        shutil.rmtree(folder, ignore_errors=True)
        sys.exit("postgres-server: initdb failed:\n" + made.stdout)
    port = free_port()
    with open(os.path.join(data, "postgresql.conf"), "a", encoding="utf-8") as conf:
        conf.write(SETTINGS.format(port=port, folder=folder))
    with open(os.path.join(data, "pg_hba.conf"), "w", encoding="utf-8") as hba:
        hba.write(TRUST)
    log = os.path.join(folder, "server.log")
    started = as_server_user([os.path.join(bin_folder, "pg_ctl"), "start", "-w", "-t", "60", "-D", data, "-l", log])
    if started.returncode != 0:
        text = open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
        shutil.rmtree(folder, ignore_errors=True)
        sys.exit("postgres-server: the server did not start:\n" + started.stdout + text)
    def psql(*commands):
        arguments = [os.path.join(bin_folder, "psql"), "-h", "127.0.0.1", "-p", str(port), "-U", "postgres",
                     "-d", "postgres", "-q", "-v", "ON_ERROR_STOP=1"]
        for command in commands:
            arguments += ["-c", command]
        return subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    # The database sorts and folds text as an office's would (English
    # collation, letters of every alphabet folded), so that the suites show
    # the data layer compares its keys byte for byte and folds ASCII letters
    # alone whatever the database's locale. A server without ICU gets C.
    created = psql(f"CREATE DATABASE {DATABASE} TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                   "ICU_LOCALE 'en-US' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
    if created.returncode != 0:
        created = psql(f"CREATE DATABASE {DATABASE} TEMPLATE template0")
    if created.returncode == 0:
        created = psql(f"CREATE ROLE {PASSWORD_LOGIN} LOGIN SUPERUSER PASSWORD '{PASSWORD}'")
    if created.returncode != 0:
        as_server_user([os.path.join(bin_folder, "pg_ctl"), "stop", "-m", "immediate", "-D", data])
        shutil.rmtree(folder, ignore_errors=True)
        sys.exit("postgres-server: the database could not be made:\n" + created.stdout)
    connection = f"postgresql://postgres@127.0.0.1:{port}/{DATABASE}"
    state = {"folder": folder, "data": data, "port": port, "connection": connection, "bin": bin_folder,
             "passwordLogin": PASSWORD_LOGIN, "password": PASSWORD}
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(state, f)
    os.replace(temporary, path)
    print(connection)
    return 0


def stop(path):
    state = read_state(path)
    if not state:
        return 0
    stopped = as_server_user([os.path.join(state["bin"], "pg_ctl"), "stop", "-w", "-m", "fast", "-D", state["data"]])
    if stopped.returncode != 0 and running(state):
        as_server_user([os.path.join(state["bin"], "pg_ctl"), "stop", "-m", "immediate", "-D", state["data"]])
    deadline = time.time() + 30
    while running(state) and time.time() < deadline:
        time.sleep(0.2)
    if running(state):
        sys.exit("postgres-server: the server of " + state["data"] + " does not stop")
    shutil.rmtree(state["folder"], ignore_errors=True)
    os.remove(path)
    return 0


def main(argv):
    if len(argv) != 3 or argv[1] not in ("start", "stop"):
        sys.exit(__doc__)
    return start(argv[2]) if argv[1] == "start" else stop(argv[2])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
