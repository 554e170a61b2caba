#!/usr/bin/env python3
"""A local HTTPS stand-in for the image-matting service, for the matting tests.

It makes a test certificate authority and a server certificate for "localhost" and 127.0.0.1 with
openssl in the given folder, serves one port on 127.0.0.1, prints "READY <port> <CA file>" and
serves until its standard input closes or its lifetime ends.

POST /api/ai/matting keeps the uploaded picture and answers {"result": <address of its cut-out>};
the cut-out is the PNG signature followed by the uploaded bytes. The uploaded file name picks
other answers:
  noresult... -> a JSON object without "result"
  notjson...  -> a body that is no JSON
  object...   -> "result" holding an object instead of an address
  redirect... -> an address that redirects three times before the cut-out
  loop...     -> an address that redirects to itself for ever
  file...     -> an address of a local file
GET /received answers the list of matting requests received so far (method, headers, parts).
"""
import argparse
import json
import os
import ssl
import subprocess
import sys
import threading
from http.server import ThreadingHTTPServer

SIGNATURE = b"\x89PNG\r\n\x1a\n"


# The certificates come from the HTTP client tests' server, which makes them the same way.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "net"))
from https_server import Handler as TestHandler, make_certificates  # noqa: E402


def parse_multipart(content_type, body):
    """Splits a multipart/form-data body (RFC 7578) into its parts, bytes kept exactly."""
    if "boundary=" not in content_type:
        return []
    boundary = content_type.split("boundary=", 1)[1].split(";")[0].strip().strip('"').encode()
    delimiter = b"--" + boundary
    if not body.startswith(delimiter):
        return []
    parts = []
    for segment in body[len(delimiter):].split(b"\r\n" + delimiter):
        if segment.startswith(b"--"):
            break
        head, _, data = segment[2:].partition(b"\r\n\r\n")
        part = {"name": None, "name_hex": None, "filename_hex": None, "content_type": None, "data": data}
        for line in head.split(b"\r\n"):
            name, _, value = line.partition(b":")
            if name.lower() == b"content-type":
                part["content_type"] = value.strip().decode("latin-1")
            elif name.lower() == b"content-disposition":
                for field in value.split(b";")[1:]:
                    key, _, text = field.strip().partition(b"=")
                    text = text.strip(b'"')
                    if key == b"name":
                        part["name"] = text.decode("latin-1")
                        part["name_hex"] = text.hex()
                    elif key == b"filename":
                        part["filename_hex"] = text.hex()
        parts.append(part)
    return parts


class State:
    lock = threading.Lock()
    received = []
    cutouts = []


class Handler(TestHandler):
    """The HTTP client tests' handler, answering as the matting service does."""

    def reply_json(self, value, headers=()):
        self.reply(200, json.dumps(value).encode(), "application/json", headers)

    def matting(self, body):
        parts = parse_multipart(self.headers.get("Content-Type", ""), body)
        record = {"method": self.command, "headers": [[k, v] for k, v in self.headers.items()],
                  "parts": [dict(p, data=None, data_hex=p["data"].hex()) for p in parts]}
        with State.lock:
            State.received.append(record)
            State.cutouts.append(SIGNATURE + (parts[0]["data"] if parts else b""))
            number = len(State.cutouts) - 1
        name = bytes.fromhex(parts[0]["filename_hex"] or "") if parts else b""
        cookies = [("Set-Cookie", "session=abc; Path=/"), ("set-cookie", "theme=dark"),
                   ("X-Set-Cookie", "ignored=1")]
        answers = [(b"noresult", {"message": "nothing cut out"}), (b"object", {"result": {"url": "x"}}),
                   (b"redirect", {"result": "%s/redirect/3/%d" % (self.base(), number)}),
                   (b"loop", {"result": self.base() + "/loop"}), (b"file", {"result": "file:///etc/hostname"})]
        if name.startswith(b"notjson"):
            return self.reply(200, b"<html>busy</html>", "text/html", cookies)
        for prefix, answer in answers:
            if name.startswith(prefix):
                return self.reply_json(answer, cookies)
        return self.reply_json({"result": "%s/cutout/%d.png" % (self.base(), number)}, cookies)

    def route(self, body):
        path = self.path
        if path == "/api/ai/matting":
            return self.matting(body)
        if path == "/received":
            with State.lock:
                return self.reply_json(State.received)
        if path.startswith("/cutout/"):
            number = int(path.rsplit("/", 1)[1].split(".")[0])
            with State.lock:
                picture = State.cutouts[number]
            return self.reply(200, picture, "image/png")
        if path.startswith("/redirect/"):
            _, _, left, number = path.split("/")
            target = "/cutout/%s.png" % number if int(left) <= 1 else "/redirect/%d/%s" % (int(left) - 1, number)
            return self.reply(302, b"moved", "text/plain", [("Location", target)])
        if path == "/loop":
            return self.reply(302, b"moved", "text/plain", [("Location", "/loop")])
        if path == "/moved-service":
            return self.reply(307, b"moved", "text/plain", [("Location", "/api/ai/matting")])
        return self.reply(404, b"not found", "text/plain")

    def do_GET(self):
        self.route(b"")

    def do_POST(self):
        self.route(self.rfile.read(int(self.headers.get("Content-Length", "0"))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()
    ca, made = make_certificates(args.dir)
    certificate, key = made["localhost"]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("READY %d %s" % (server.server_address[1], ca), flush=True)
    watcher = threading.Thread(target=sys.stdin.read, daemon=True)
    watcher.start()
    watcher.join(args.lifetime)


if __name__ == "__main__":
    main()
