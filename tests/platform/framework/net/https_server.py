#!/usr/bin/env python3
"""A local HTTPS server for the HTTP client's tests.

It makes a test certificate authority and two server certificates with openssl in the given
folder, then serves two ports on 127.0.0.1: one with a certificate for "localhost", one with a
certificate for "example.invalid" (which a client asking for localhost must refuse). It prints
"READY <port> <wrong-name port> <CA file>" and serves until its standard input closes or its
lifetime ends.
"""
import argparse
import gzip
import json
import os
import ssl
import subprocess
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PICTURE = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 4
COMPRESSED_TEXT = b"compressed reply " * 200
GIGABYTE = 1 << 30


def gzip_stream(prefix, filler, total):
    """A gzip body of `prefix` and then `filler` up to `total` bytes, compressed as it is sent:
    a gigabyte of zeros goes out as about a megabyte, and nothing is held in memory."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, 31)
    yield compressor.compress(prefix)
    for _ in range((total - len(prefix)) // len(filler)):
        out = compressor.compress(filler)
        if out:
            yield out
    yield compressor.flush()


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    ca_key, ca_pem = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-keyout", ca_key, "-out", ca_pem, "-days", "2",
            "-subj", "/CN=Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    made = {}
    for host, names in (("localhost", "DNS:localhost,IP:127.0.0.1"), ("example.invalid", "DNS:example.invalid")):
        key, csr, pem = (os.path.join(folder, host + ext) for ext in (".key", ".csr", ".pem"))
        ext = os.path.join(folder, host + ".ext")
        with open(ext, "w") as f:
            f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" % names)
        openssl("req", *ec, "-keyout", key, "-out", csr, "-subj", "/CN=" + host)
        openssl("x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-CAcreateserial",
                "-out", pem, "-days", "2", "-extfile", ext)
        made[host] = (pem, key)
    return ca_pem, made


def parse_multipart(content_type, body):
    """Splits a multipart/form-data body (RFC 7578) into its parts, bytes kept exactly."""
    boundary = content_type.split("boundary=", 1)[1].split(";")[0].strip().strip('"').encode()
    delimiter = b"--" + boundary
    if not body.startswith(delimiter):
        return None
    parts = []
    for segment in body[len(delimiter):].split(b"\r\n" + delimiter):
        if segment.startswith(b"--"):
            break
        head, _, data = segment[2:].partition(b"\r\n\r\n")
        part = {"name": None, "filename": None, "content_type": None, "data_hex": data.hex()}
        for line in head.split(b"\r\n"):
            name, _, value = line.decode("latin-1").partition(":")
            if name.lower() == "content-type":
                part["content_type"] = value.strip()
            elif name.lower() == "content-disposition":
                for field in value.split(";")[1:]:
                    key, _, text = field.strip().partition("=")
                    part[{"name": "name", "filename": "filename"}.get(key, "other")] = text.strip('"')
        part.pop("other", None)
        parts.append(part)
    return parts


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/octet-stream", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def reply_json(self, value, status=200):
        self.reply(status, json.dumps(value).encode(), "application/json")

    def stream(self, chunks, content_type, headers=(), length=None):
        """Sends a body made while it goes out; without a length it ends with the connection. A
        client that hangs up early ends it too."""
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        if length is None:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(length))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        try:
            for chunk in chunks:
                self.wfile.write(chunk)
        except OSError:
            self.close_connection = True

    def stream_gzip(self, prefix, filler, content_type):
        self.stream(gzip_stream(prefix, filler, GIGABYTE), content_type, [("Content-Encoding", "gzip")])

    def stream_large(self, prefix, total, content_type):
        filler = bytes(1 << 16)
        chunks = [prefix] + [filler] * ((total - len(prefix)) // len(filler))
        self.stream(iter(chunks), content_type, length=len(prefix) + len(filler) * (len(chunks) - 1))

    def request_body(self):
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def echo(self, body):
        self.reply_json({"method": self.command, "path": self.path,
                         "headers": [[k, v] for k, v in self.headers.items()], "body_hex": body.hex()})

    def base(self):
        return "https://localhost:%d" % self.server.server_address[1]

    def route(self, body):
        path = self.path
        if path.startswith("/redirect/"):
            left = int(path.rsplit("/", 1)[1])
            target = "/echo/landed" if left <= 1 else "/redirect/%d" % (left - 1)
            return self.reply(302, b"moved", "text/plain", [("Location", target)])
        if path == "/redirect-file":
            return self.reply(302, b"moved", "text/plain", [("Location", "file:///etc/hostname")])
        if path == "/redirect-http":
            return self.reply(302, b"moved", "text/plain", [("Location", "http://127.0.0.1:1/echo/plain")])
        if path == "/picture.png":
            return self.reply(200, PICTURE, "image/png")
        if path == "/gzip":
            return self.reply(200, gzip.compress(COMPRESSED_TEXT), "text/plain", [("Content-Encoding", "gzip")])
        if path == "/slow":
            time.sleep(3)
            return self.reply(200, b"late")
        if path == "/big":
            return self.reply(200, b"x" * (4 << 20))
        if path == "/gzip-bomb":
            return self.stream_gzip(b"", bytes(1 << 20), "application/octet-stream")
        if path == "/cookies":
            return self.reply(200, b"{}", "application/json",
                              [("Set-Cookie", "session=abc123; Path=/"), ("set-cookie", "theme=dark")])
        if path.startswith("/status/"):
            return self.reply(int(path.rsplit("/", 1)[1]), b"status body", "text/plain")
        if path == "/api/ai/matting":
            parts = parse_multipart(self.headers.get("Content-Type", ""), body)
            return self.reply_json({"result": self.base() + "/picture.png", "parts": parts,
                                    "content_type": self.headers.get("Content-Type"), "method": self.command})
        return self.echo(body)

    def do_GET(self):
        self.route(b"")

    def do_POST(self):
        self.route(self.request_body())

    def do_PUT(self):
        self.route(self.request_body())


def serve(certificate, key, handler=Handler):
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()
    ca, made = make_certificates(args.dir)
    port = serve(*made["localhost"])
    wrong_name_port = serve(*made["example.invalid"])
    print("READY %d %d %s" % (port, wrong_name_port, ca), flush=True)
    watcher = threading.Thread(target=sys.stdin.read, daemon=True)
    watcher.start()
    watcher.join(args.lifetime)


if __name__ == "__main__":
    main()
