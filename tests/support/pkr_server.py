#!/usr/bin/env python3
"""Loopback stand-in for the PKR service, driven by the tests.

Listens on 127.0.0.1 (ephemeral port unless --port), optionally with TLS (--cert/--key), and prints
{"port": <n>} on stdout once it accepts connections. Commands arrive as JSON lines on stdin; each gets one JSON
line back on stdout:
  {"cmd": "set", "script": "rxvj.php", "status": 200, "body_b64": "...", "mode": "normal", ...}
      mode "normal": status + body (with the reason phrase "reason" when given); "slow": the same after "delay"
      seconds; "redirect": "status" (302 unless given) with Location "location"; "huge": a body of "size"
      bytes; "endless": a chunked body that never ends; "drop": close without answering; "garbage": a reply
      that is not HTTP; "silent": the request is read and never answered; "drip": a body of "size" bytes, one
      byte every "interval" seconds; "cut": the body announced longer than it is, the connection closed after it.
  {"cmd": "requests"}  -> {"requests": [{"method", "path", "query", "headers", "body_b64"}, ...]}
  {"cmd": "reset"}     -> rules back to the defaults, the record emptied
  {"cmd": "quit"}      (or end of stdin) stops the server.
A script is named by the last segment of the request path, so any base URL prefix works.
"""

import argparse
import base64
import json
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

DEFAULTS = {
    "rxvj.php": b"OK QSO stored",
    "rxvjup.php": b"marten upload ok.",
    "rxlivetxt.php": b"Live text stored",
    "rxvjspot.php": b"Spot stored",
    "getcrossref.php": b"DLFF-0001,DLFF-0002,DLFF-0003,DLFF-0004,DLFF-0005",
    "pkrths.csv": b"DL1ABC,JO62QM\r\nDL2XYZ,JN58TD\r\n",
    "win_version.txt": b"1.0.1.0\r\n",
    "vjvhfspots.php": b"VHF spots\r\n",
}

lock = threading.Lock()
rules = {}
received = []


def rule_for(script):
    with lock:
        if script in rules:
            return dict(rules[script])
    if script in DEFAULTS:
        return {"mode": "normal", "status": 200, "body": DEFAULTS[script]}
    return {"mode": "normal", "status": 404, "body": b"Not Found"}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        if isinstance(self.request, ssl.SSLSocket):
            self.request.do_handshake()
        super().setup()

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        self.serve()

    def do_POST(self):
        self.serve()

    def serve(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length > 0 else b""
        parts = urlsplit(self.path)
        with lock:
            received.append({
                "method": self.command,
                "path": parts.path,
                "query": parts.query,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body_b64": base64.b64encode(body).decode("ascii"),
            })
        script = parts.path.rsplit("/", 1)[-1]
        r = rule_for(script)
        mode = r.get("mode", "normal")
        if mode == "drop":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if mode == "garbage":
            self.wfile.write(b"this is not an HTTP answer\r\n\r\n")
            self.close_connection = True
            return
        if mode == "silent":
            try:
                while self.connection.recv(4096):
                    pass  # until the client gives up
            except OSError:
                pass
            self.close_connection = True
            return
        if mode == "drip":
            size = int(r["size"])
            self.send_response(int(r.get("status", 200)))
            self.send_header("Content-Length", str(size))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                for _ in range(size):
                    self.wfile.write(b"d")
                    self.wfile.flush()
                    time.sleep(float(r.get("interval", 0.5)))
            except OSError:
                pass
            self.close_connection = True
            return
        if mode == "cut":
            payload = r.get("body", b"")
            self.send_response(int(r.get("status", 200)))
            self.send_header("Content-Length", str(len(payload) + 100))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(payload)
            self.wfile.flush()
            self.close_connection = True
            return
        if mode == "slow":
            time.sleep(float(r.get("delay", 1)))
        if mode == "redirect":
            self.send_response(int(r.get("status", 302)))
            self.send_header("Location", r["location"])
            self.send_header("Content-Length", "0")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            return
        if mode == "huge":
            size = int(r["size"])
            self.send_response(int(r.get("status", 200)))
            self.send_header("Content-Length", str(size))
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"x" * 65536
            sent = 0
            try:
                while sent < size:
                    n = min(len(chunk), size - sent)
                    self.wfile.write(chunk[:n])
                    sent += n
            except OSError:
                pass  # the client stopped reading
            self.close_connection = True
            return
        if mode == "endless":
            self.send_response(int(r.get("status", 200)))
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"10000\r\n" + b"y" * 65536 + b"\r\n"
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass  # the client stopped reading
            self.close_connection = True
            return
        payload = r.get("body", b"")
        self.send_response(int(r.get("status", 200)), r.get("reason"))
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload)
        self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # refused handshakes and dropped clients are part of the tests


def answer(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def command_loop(server):
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            c = json.loads(line)
        except ValueError:
            answer({"ok": False, "error": "bad json"})
            continue
        cmd = c.get("cmd")
        if cmd == "set":
            r = {k: v for k, v in c.items() if k not in ("cmd", "script", "body_b64")}
            r["body"] = base64.b64decode(c.get("body_b64", ""))
            r.setdefault("mode", "normal")
            with lock:
                rules[c["script"]] = r
            answer({"ok": True})
        elif cmd == "requests":
            with lock:
                answer({"ok": True, "requests": list(received)})
        elif cmd == "reset":
            with lock:
                rules.clear()
                received.clear()
            answer({"ok": True})
        elif cmd == "quit":
            answer({"ok": True})
            break
        else:
            answer({"ok": False, "error": "unknown command"})
    server.shutdown()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--cert")
    p.add_argument("--key")
    a = p.parse_args()
    server = Server(("127.0.0.1", a.port), Handler)
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.cert, a.key)
        server.socket = ctx.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    answer({"port": server.server_address[1]})
    threading.Thread(target=command_loop, args=(server,), daemon=True).start()
    server.serve_forever(poll_interval=0.1)
    server.server_close()


if __name__ == "__main__":
    main()
