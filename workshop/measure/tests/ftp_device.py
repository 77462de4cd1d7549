"""A measuring device's FTP server for the import tests, on 127.0.0.1 and a free port.

Usage: ftp_device.py ROOT USER PASSWORD STATS [--no-mlsd | --mlsd-fails=CODE] [--evil-names]
                     [--abort-after=N [--abort-drops-login]]

--mlsd-fails=CODE keeps MLST in the FEAT answer but answers every MLSD with CODE (500, 502, ...),
as a device whose server names a command it cannot run.

--abort-after=N stops every data transfer after N bytes: the data connection is closed and the
transfer answered as aborted, or with --abort-drops-login the control connection goes too without
a word, as a device that is switched off in the middle of a download.

Prints "port N" once it listens. Writes "current max logins" to STATS after every
connection change, so that the test can tell how many connections were open at once.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.log import logger
from pyftpdlib.servers import FTPServer

root, user, password, stats = sys.argv[1:5]
options = set(sys.argv[5:])
abort_after = None
mlsd_fails = None
for option in options:
    if option.startswith("--abort-after="):
        abort_after = int(option.split("=", 1)[1])
    if option.startswith("--mlsd-fails="):
        mlsd_fails = int(option.split("=", 1)[1])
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


class AbortingDTP(DTPHandler):
    """Sends at most abort_after bytes of a transfer, then drops the connection without a word."""

    def send(self, data):
        left = abort_after - self.tot_bytes_sent
        if left <= 0:
            command = self.cmd_channel
            if "--abort-drops-login" in options:
                self._resp = ()
                self.close()
                command.close()
            else:
                self._resp = ("426 Connection closed; transfer aborted.", logger.debug)
                self.close()
            return 0
        return super().send(data[:left])


if abort_after is not None:
    Handler.dtp_handler = AbortingDTP
    Handler.use_sendfile = False
if "--no-mlsd" in options:
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}
if mlsd_fails is not None:

    def refuse_mlsd(self, path):
        self.respond("%d MLSD not available on this device." % mlsd_fails)

    Handler.ftp_MLSD = refuse_mlsd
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
