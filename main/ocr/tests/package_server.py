"""The OCR add-in's download server for the download tests.

Usage: package_server.py RECORD_FOLDER

Serves the files of the folder named by $KELO_PACKAGE_FOLDER on a free port of 127.0.0.1 (the
port on the first line of its output): GET /<name> (percent-encoded) answers the file's bytes, 404
when there is no such file. Every request is recorded as RECORD_FOLDER/<n>.head (its request
line), numbered from 1 in arrival order, before it is answered.
"""

import http.server
import os
import socket
import sys
import threading
import urllib.parse

RECORDS = sys.argv[1]
FILES = os.environ.get("KELO_PACKAGE_FOLDER", "")
lock = threading.Lock()
counter = [0]


def record(line):
    with lock:
        counter[0] += 1
        number = counter[0]
    path = os.path.join(RECORDS, "%d.head" % number)
    with open(path + ".part", "wb") as out:
        out.write(line.encode())
    os.replace(path + ".part", path)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        record(self.requestline)
        name = os.path.basename(urllib.parse.unquote(self.path.split("?", 1)[0]))
        path = os.path.join(FILES, name)
        body = b""
        status = 404
        if name and os.path.isfile(path):
            with open(path, "rb") as source:
                body = source.read()
            status = 200
        self.send_response(status)
        self.send_header("Content-Type", "application/zip" if status == 200 else "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
