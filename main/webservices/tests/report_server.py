"""A stand-in for the bug-tracking web service and a file server, for the transfer tests.

Usage: report_server.py RECORD_FOLDER

Listens on a free port of 127.0.0.1 and prints it on the first line of its output. The first
segment of a path chooses the behaviour, so that one server serves every case:

  /r<N>[-fail][-slow]/report   SubmitReport answered with the number N (may be negative)
  /r<N>[-fail][-slow]/upload   the attachment form: -fail answers 500, -slow reads 1 KB per 100 ms
  /fault/report, /garbage/report, /nil/report, /noresult/report   replies that carry no number
  /dl/<name>?type=T&size=N[&slow=1]   N bytes, with Content-Type T when given

Every request is recorded in RECORD_FOLDER, numbered from 1 in arrival order, before it is answered:
<n>.head (request line and headers), and for a report <n>.fields (one line per child of
SubmitReport: its name, a tab and its text in hex) with <n>.data (the decoded base64 of data), for
a form <n>.parts (one line per part: name, file name and contents in hex, tab-separated). A body
that does not parse is recorded as <n>.error and answered with 400. Requests in absolute form (as
a proxy receives them) are served by their path.
"""

import base64
import email.parser
import email.policy
import http.server
import os
import socket
import sys
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ET

SOAP = "http://schemas.xmlsoap.org/soap/envelope/"
RECORDS = sys.argv[1]
lock = threading.Lock()
counter = [0]


def next_number():
    with lock:
        counter[0] += 1
        return counter[0]


def write(number, suffix, data):
    path = os.path.join(RECORDS, "%d.%s" % (number, suffix))
    with open(path + ".part", "wb") as out:
        out.write(data)
    os.replace(path + ".part", path)


def envelope(inner):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s"><soap:Body>%s'
            "</soap:Body></soap:Envelope>" % (SOAP, inner)).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type=None):
        self.send_response(status)
        if content_type:
            self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def target(self):
        parts = urllib.parse.urlsplit(self.path)
        return parts.path, urllib.parse.parse_qs(parts.query)

    def read_body(self, slow):
        length = int(self.headers.get("Content-Length", "0"))
        chunks = []
        while length > 0:
            chunk = self.rfile.read(min(1024, length) if slow else length)
            if not chunk:
                return None
            chunks.append(chunk)
            length -= len(chunk)
            if slow:
                time.sleep(0.1)
        return b"".join(chunks)

    def do_GET(self):
        number = next_number()
        write(number, "head", (self.requestline + "\r\n" + str(self.headers)).encode())
        path, query = self.target()
        if not path.startswith("/dl/"):
            return self.answer(404)
        size = int(query.get("size", ["0"])[0])
        content_type = query.get("type", [None])[0]
        slow = "slow" in query
        self.send_response(200)
        if content_type:
            self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(size))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        sent = 0
        try:
            while sent < size:
                piece = min(1024 if slow else 65536, size - sent)
                self.wfile.write(bytes((sent + i) % 251 for i in range(piece)))
                self.wfile.flush()
                sent += piece
                if slow:
                    time.sleep(0.1)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_POST(self):
        number = next_number()
        write(number, "head", (self.requestline + "\r\n" + str(self.headers)).encode())
        path, _ = self.target()
        mode, _, operation = path.strip("/").partition("/")
        body = self.read_body("-slow" in mode and operation == "upload")
        if body is None:
            return
        if operation == "report":
            self.report(number, mode, body)
        elif operation == "upload":
            self.upload(number, mode, body)
        else:
            self.answer(404)

    def report(self, number, mode, body):
        try:
            root = ET.fromstring(body)
            request = root.find("{%s}Body" % SOAP)[0]
            if root.tag != "{%s}Envelope" % SOAP or not request.tag.endswith("}SubmitReport"):
                raise ValueError("not a SubmitReport envelope")
            lines = []
            for child in request:
                text = child.text or ""
                lines.append("%s\t%s" % (child.tag.split("}")[-1], text.encode("utf-8").hex()))
                if child.tag.endswith("}data"):
                    write(number, "data", base64.b64decode(text, validate=True))
            write(number, "fields", "\n".join(lines).encode())
        except Exception as error:  # the test reads why
            write(number, "error", str(error).encode())
            return self.answer(400)
        xml = "text/xml; charset=utf-8"
        if mode == "fault":
            return self.answer(500, envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                             "<faultstring>broken</faultstring></soap:Fault>"), xml)
        if mode == "garbage":
            return self.answer(200, b"<html>not a reply", "text/html")
        if mode == "nil":
            return self.answer(200, envelope('<SubmitReportResponse><SubmitReportResult '
                                             'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
                                             'xsi:nil="true"/></SubmitReportResponse>'), xml)
        if mode == "noresult":
            return self.answer(200, envelope("<SubmitReportResponse/>"), xml)
        result = mode[1:].split("-fail")[0].split("-slow")[0]
        self.answer(200, envelope("<SubmitReportResponse><SubmitReportResult>%s</SubmitReportResult>"
                                  "</SubmitReportResponse>" % result), xml)

    def upload(self, number, mode, body):
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + self.headers["Content-Type"].encode() + b"\r\n\r\n" + body)
        if not message.is_multipart():
            write(number, "error", b"not a multipart form")
            return self.answer(400)
        lines = []
        for part in message.iter_parts():
            name = part.get_param("name", header="content-disposition") or ""
            filename = part.get_param("filename", header="content-disposition") or ""
            lines.append("%s\t%s\t%s" % (name, filename, (part.get_payload(decode=True) or b"").hex()))
        write(number, "parts", "\n".join(lines).encode())
        self.answer(500 if "-fail" in mode else 200, b"ok", "text/plain")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def server_bind(self):
        # A small receive buffer, so that a slow reader slows the sender down at once.
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        super().server_bind()


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
