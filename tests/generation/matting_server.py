#!/usr/bin/env python3
"""A local HTTPS stand-in for the image-matting service, for the matting tests.

It makes a test certificate authority and server certificates with openssl in the given folder
(the HTTP client tests' server makes them the same way) and serves three ports on 127.0.0.1: the
service, with a certificate for "localhost" and 127.0.0.1; the same service with a certificate for
another host name; and a plain-HTTP port that only records what reaches it. It prints
"READY <port> <wrong-name port> <CA file>" and serves until its standard input closes or its
lifetime ends.

POST /api/ai/matting keeps the uploaded picture and answers {"result": <address of its cut-out>};
the cut-out is the PNG signature followed by the uploaded bytes. The uploaded file name picks
other answers:
  echo...        -> the cut-out is the uploaded picture itself
  noresult...    -> a JSON object without "result"
  notjson...     -> a body that is no JSON
  object...      -> "result" holding an object instead of an address
  redirect...    -> an address that redirects three times before the cut-out
  loop...        -> an address that redirects to itself for ever
  file...        -> an address of a local file
  status...      -> status 503, with a "result" all the same
  nopicture...   -> an address of a web page
  plainhttp...   -> an address on the plain-HTTP port
  tohttp...      -> an address that redirects to the plain-HTTP port
  wronghost...   -> an address on the port whose certificate names another host
  bigreply...    -> a 2 MB JSON reply ("result" first)
  gzipreply...   -> a JSON reply ("result" first) compressed from 1 GB to about 1 MB
  bigpicture...  -> an address of a 200 MB picture
  gzippicture... -> an address of a picture compressed from 1 GB to about 1 MB
  stall...       -> no answer for a minute
Big bodies are made while they are sent. GET /received answers the list of matting requests
received so far (method, headers, parts); GET /received-plain the paths the plain-HTTP port saw.
"""
import argparse
import json
import os
import sys
import threading
import time
from http.server import ThreadingHTTPServer

SIGNATURE = b"\x89PNG\r\n\x1a\n"


# The certificates come from the HTTP client tests' server, which makes them the same way.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "framework", "net"))
from https_server import Handler as TestHandler, make_certificates, serve  # noqa: E402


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
    plain_paths = []
    plain_port = 0
    wrong_name_port = 0


class PlainHandler(TestHandler):
    """The plain-HTTP port: an https-only client must never reach it."""

    def do_GET(self):
        with State.lock:
            State.plain_paths.append(self.path)
        self.reply(200, SIGNATURE, "image/png")


class Handler(TestHandler):
    """The HTTP client tests' handler, answering as the matting service does."""

    def reply_json(self, value, headers=()):
        self.reply(200, json.dumps(value).encode(), "application/json", headers)

    def matting(self, body):
        parts = parse_multipart(self.headers.get("Content-Type", ""), body)
        record = {"method": self.command, "headers": [[k, v] for k, v in self.headers.items()],
                  "parts": [dict(p, data=None, data_hex=p["data"].hex()) for p in parts]}
        name = bytes.fromhex(parts[0]["filename_hex"] or "") if parts else b""
        data = parts[0]["data"] if parts else b""
        with State.lock:
            State.received.append(record)
            State.cutouts.append(data if name.startswith(b"echo") else SIGNATURE + data)
            number = len(State.cutouts) - 1
        cookies = [("Set-Cookie", "session=abc; Path=/"), ("set-cookie", "theme=dark"),
                   ("X-Set-Cookie", "ignored=1")]
        cutout = "%s/cutout/%d.png" % (self.base(), number)
        if name.startswith(b"notjson"):
            return self.reply(200, b"<html>busy</html>", "text/html", cookies)
        if name.startswith(b"status"):
            return self.reply(503, json.dumps({"result": cutout}).encode(), "application/json")
        if name.startswith(b"bigreply"):
            return self.reply(200, json.dumps({"result": cutout, "padding": "x" * (2 << 20)}).encode(),
                              "application/json")
        if name.startswith(b"gzipreply"):
            head = ('{"result": "%s", "padding": "' % cutout).encode()
            return self.stream_gzip(head, b"x" * (1 << 20), "application/json")
        if name.startswith(b"stall"):
            time.sleep(60)
        answers = [(b"noresult", {"message": "nothing cut out"}), (b"object", {"result": {"url": "x"}}),
                   (b"redirect", {"result": "%s/redirect/3/%d" % (self.base(), number)}),
                   (b"loop", {"result": self.base() + "/loop"}), (b"file", {"result": "file:///etc/hostname"}),
                   (b"nopicture", {"result": self.base() + "/page.html"}),
                   (b"plainhttp", {"result": "http://127.0.0.1:%d/cutout/%d.png" % (State.plain_port, number)}),
                   (b"tohttp", {"result": "%s/to-plain/%d" % (self.base(), number)}),
                   (b"wronghost", {"result": "https://localhost:%d/cutout/%d.png" % (State.wrong_name_port, number)}),
                   (b"bigpicture", {"result": self.base() + "/big-picture.png"}),
                   (b"gzippicture", {"result": self.base() + "/gzip-picture.png"})]
        for prefix, answer in answers:
            if name.startswith(prefix):
                return self.reply_json(answer, cookies)
        return self.reply_json({"result": cutout}, cookies)

    def route(self, body):
        path = self.path
        if path == "/api/ai/matting":
            return self.matting(body)
        if path == "/received":
            with State.lock:
                return self.reply_json(State.received)
        if path == "/received-plain":
            with State.lock:
                return self.reply_json(State.plain_paths)
        if path == "/page.html":
            return self.reply(200, b"<html><body>cut-out</body></html>", "text/html")
        if path.startswith("/to-plain/"):
            target = "http://127.0.0.1:%d/cutout/%s.png" % (State.plain_port, path.rsplit("/", 1)[1])
            return self.reply(302, b"moved", "text/plain", [("Location", target)])
        if path == "/big-picture.png":
            return self.stream_large(SIGNATURE, 200 << 20, "image/png")
        if path == "/gzip-picture.png":
            return self.stream_gzip(SIGNATURE, bytes(1 << 20), "image/png")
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
    plain = ThreadingHTTPServer(("127.0.0.1", 0), PlainHandler)
    plain.daemon_threads = True
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    State.plain_port = plain.server_address[1]
    port = serve(*made["localhost"], handler=Handler)
    State.wrong_name_port = serve(*made["example.invalid"], handler=Handler)
    print("READY %d %d %s" % (port, State.wrong_name_port, ca), flush=True)
    watcher = threading.Thread(target=sys.stdin.read, daemon=True)
    watcher.start()
    watcher.join(args.lifetime)


if __name__ == "__main__":
    main()
