"""A stand-in for the update web service, for the update manager's tests.

Usage: update_server.py RECORD_FOLDER

Listens on a free port of 127.0.0.1 and prints it on the first line of its output. The first
segment of the path chooses the answer to GetVersionInfo:

  /v<VERSION>/update   the version's numbers, dotted, and the link http://downloads.test/<id>.bin
  /minorfirst, /letter, /nourl, /emptyurl   replies whose text is read as described in the test
  /fault, /status500, /nil, /noresult       replies that carry no text
  /deep, /commentdeep  150,000 nested elements, plain or behind a comment of 150,000 "</"
  /commented           a good reply with "</" in a comment and an attribute value
  /silent              reads the request and never answers (until the client goes)

Every request is recorded in RECORD_FOLDER as <n>.head (request line and headers) and <n>.body,
numbered from 1 in arrival order, before it is answered. Requests in absolute form (as a proxy
receives them) are served by their path, so the server is its own recording proxy; a CONNECT (a
tunnel asked of a proxy) is recorded with an empty body and refused.
"""

import http.server
import os
import sys
import time
import threading
import urllib.parse
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

SOAP = "http://schemas.xmlsoap.org/soap/envelope/"
RECORDS = sys.argv[1]
lock = threading.Lock()
counter = [0]


def write(number, suffix, data):
    path = os.path.join(RECORDS, "%d.%s" % (number, suffix))
    with open(path + ".part", "wb") as out:
        out.write(data)
    os.replace(path + ".part", path)


def envelope(inner):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s"><soap:Body>%s'
            "</soap:Body></soap:Envelope>" % (SOAP, inner)).encode()


def result(text):
    return envelope('<GetVersionInfoResponse xmlns="http://services.test/"><GetVersionInfoResult>%s'
                    "</GetVersionInfoResult></GetVersionInfoResponse>" % escape(text))


def version_text(numbers, url):
    names = ["main", "minor", "build1", "build2"]
    return "".join("<%s>%s</%s>" % (n, v, n) for n, v in zip(names, numbers)) + "<url>%s</url>" % url


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def do_CONNECT(self):
        with lock:
            counter[0] += 1
            number = counter[0]
        write(number, "head", (self.requestline + "\r\n" + str(self.headers)).encode())
        write(number, "body", b"")
        self.answer(405)

    def do_POST(self):
        with lock:
            counter[0] += 1
            number = counter[0]
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        write(number, "head", (self.requestline + "\r\n" + str(self.headers)).encode())
        write(number, "body", body)
        mode = urllib.parse.urlsplit(self.path).path.strip("/").split("/")[0]
        if mode == "silent":
            self.rfile.read(1)  # returns once the client has gone
            self.close_connection = True
            return
        if mode == "trickle":  # a byte of a long reply every half second, until the client goes
            self.send_response(200)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            try:
                for _ in range(2000):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.5)
            except OSError:
                pass
            self.close_connection = True
            return
        try:
            product = ET.fromstring(body).find(".//{http://services.test/}productID").text
        except Exception:
            return self.answer(400)
        link = "http://downloads.test/%s.bin" % product
        if mode.startswith("v"):
            return self.answer(200, result(version_text(mode[1:].split("."), link)))
        replies = {
            "minorfirst": result("<minor>0</minor><main>5</main><build1>2</build1><build2>1041</build2>"
                                 "<url>%s</url>" % link),
            "letter": result(version_text(["5", "0", "2", "1041a"], link)),
            "nourl": result(version_text(["5", "0", "2", "1041"], link).split("<url>")[0]),
            "emptyurl": result(version_text(["5", "0", "2", "1041"], "")),
            "nil": envelope('<GetVersionInfoResponse xmlns="http://services.test/"><GetVersionInfoResult '
                            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true"/>'
                            "</GetVersionInfoResponse>"),
            "noresult": envelope('<GetVersionInfoResponse xmlns="http://services.test/"/>'),
            "deep": envelope("<a>" * 150000 + "</a>" * 150000),
            "commentdeep": envelope("<!--" + "</" * 150000 + "-->" + "<a>" * 150000),
            "commented": envelope('<!-- </soap:Body></soap:Envelope> --><GetVersionInfoResponse '
                                  'xmlns="http://services.test/" note="</x></y>"><GetVersionInfoResult>%s'
                                  "</GetVersionInfoResult></GetVersionInfoResponse>"
                                  % escape(version_text(["5", "0", "2", "1041"], link))),
        }
        if mode == "fault":
            return self.answer(500, envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                             "<faultstring>broken</faultstring></soap:Fault>"))
        if mode == "status500":
            return self.answer(500, b"")
        if mode == "faultok":  # a fault sent with status 200
            return self.answer(200, envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                             "<faultstring>broken</faultstring></soap:Fault>"))
        if mode in replies:
            return self.answer(200, replies[mode])
        self.answer(404)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
