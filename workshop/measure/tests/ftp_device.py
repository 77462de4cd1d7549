"""A measuring device's FTP server for the import tests, on 127.0.0.1 and a free port.

Usage: ftp_device.py ROOT USER PASSWORD STATS [--no-mlsd] [--evil-names]

Prints "port N" once it listens. Writes "current max logins" to STATS after every
connection change, so that the test can tell how many connections were open at once.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, stats = sys.argv[1:5]
options = set(sys.argv[5:])
EVIL = ["../evil", "a/b", "a\nb"]
counts = {"current": 0, "max": 0, "logins": 0}


def write_stats():
    with open(stats + ".tmp", "w") as out:
        out.write("%d %d %d\n" % (counts["current"], counts["max"], counts["logins"]))
    os.replace(stats + ".tmp", stats)


class EvilFS(AbstractedFS):
    """Lists names that no safe client joins to a local folder, in every project folder."""

    def listdir(self, path):
        names = super().listdir(path)
        if os.path.basename(os.path.normpath(path)) == "P1":
            names = names + EVIL
        return names

    def lstat(self, path):
        if os.path.basename(path) in ("evil", "b") or "\n" in path:
            return os.lstat(stats)
        return super().lstat(path)

    stat = lstat


class Handler(FTPHandler):
    def on_connect(self):
        counts["current"] += 1
        counts["max"] = max(counts["max"], counts["current"])
        write_stats()

    def on_disconnect(self):
        counts["current"] -= 1
        write_stats()

    def on_login(self, username):
        counts["logins"] += 1
        write_stats()


if "--no-mlsd" in options:
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}
if "--evil-names" in options:
    Handler.abstracted_fs = EvilFS

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
Handler.authorizer = authorizer
Handler.banner = "device ready"
server = FTPServer(("127.0.0.1", 0), Handler)
server.max_cons = 100
write_stats()
print("port %d" % server.address[1], flush=True)
server.serve_forever(handle_exit=True)
