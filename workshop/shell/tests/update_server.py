"""A small HTTPS server for the update tests: answers GET requests from a routes file
that the test rewrites between requests, and logs each request's raw path.

usage: update_server.py CERT KEY ROUTES LOG
Prints "PORT <n>" once it listens on 127.0.0.1. The routes file is JSON: a path (with its
query) maps to {"status": int, "body": text, "bodyHex": hex bytes, "headers": {name: value},
"delay": seconds before answering};
a path without a route gets 404."""

import http.server
import json
import ssl
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        try:
            with open(self.server.routes_path, encoding="utf-8") as f:
                routes = json.load(f)
        except (OSError, ValueError):
            routes = {}
        route = routes.get(self.path, {"status": 404, "body": ""})
        time.sleep(route.get("delay", 0))
        if "bodyHex" in route:
            body = bytes.fromhex(route["bodyHex"])
        else:
            body = route.get("body", "").encode("utf-8")
        self.send_response(route.get("status", 200))
        for name, value in route.get("headers", {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that refuses the certificate ends the handshake: expected here.
        pass


def main(cert, key, routes, log):
    server = Server(("127.0.0.1", 0), Handler)
    server.routes_path = routes
    server.log_path = log
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main(*sys.argv[1:5])
