#!/usr/bin/env python3
"""Time from a second start to the first painted page in the running instance, and from a web
address to the first painted page, beside qpdfview --unique and curl -o.

    bench/handover_vs_viewers.py [-n RUNS] KELO_PDF_5 FILE.pdf

Runs under a virtual X server and a private session bus (the script starts both).
Hand-over: a running instance of each program (ours started without switches, qpdfview with
--unique) shows an empty window; a second start with FILE is timed until the running window's
dark pixels (grabbed with xwd) settle at the page's count. Download: a 20 MB PDF (a page of text and
20 MB of stream data) is served by python3 -m http.server; ours gets its address typed into the
open dialog and is timed from Enter to the painted page; curl -o is timed to the end of the
transfer. Medians of RUNS (5 by default) are printed.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_page_vs_viewers import ink, find_window  # noqa: E402
from viewer_bench_start import missing_tool, run_under_xvfb, runs_and_arguments  # noqa: E402

WIDTH, HEIGHT = "1000", "800"


def xdo(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def settled(window, seconds=1.0, limit=30.0):
    """The window's ink once it has not changed for `seconds`."""
    last, since, end = None, None, time.monotonic() + limit
    while time.monotonic() < end:
        count = ink(window)
        now = time.monotonic()
        if count is not None and count == last:
            since = since or now
            if now - since >= seconds:
                return count
        else:
            since = None
        last = count
        time.sleep(0.02)
    return last


def painted_after(window, start, baseline, limit=60.0):
    """Milliseconds from `start` to the first grab of the final stretch (within 2 % of the count
    the window settles at, after it has left `baseline`)."""
    samples, since, end = [], None, start + limit
    while time.monotonic() < end:
        count = ink(window)
        now = time.monotonic()
        if count is None:
            time.sleep(0.02)
            continue
        if samples and count == samples[-1][1] and count != baseline:
            since = since or now
            if now - since >= 1.5:
                break
        else:
            since = None
        samples.append((now, count))
    if not samples:
        return None
    final = samples[-1][1]
    painted = samples[-1][0]
    for t, c in reversed(samples):
        if abs(c - final) > 0.02 * max(final, 1):
            break
        painted = t
    return (painted - start) * 1000.0


def make_big_pdf(path, payload=20 * 1024 * 1024):
    content = b"BT /F1 48 Tf 72 700 Td (Twenty megabytes) Tj ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> /PieceInfo << /Data 6 0 R >> >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Length %d >>\nstream\n" % payload + os.urandom(payload) + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.7\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def main_window(search, deadline, minimum_width):
    """The program's main window: the first visible match at least `minimum_width` pixels wide (our
    splash carries the product's name too, and is narrower than our frame)."""
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", *search], capture_output=True, text=True)
        for window in found.stdout.split():
            shape = xdo("getwindowgeometry", "--shell", window)
            width = next((int(line[6:]) for line in shape.splitlines() if line.startswith("WIDTH=")), 0)
            if width >= minimum_width:
                return window
        time.sleep(0.05)
    return None


def running(command, search, minimum_width=0):
    """Starts a program that stays running; its window at the measuring size, and its empty ink."""
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = main_window(search, time.monotonic() + 30, minimum_width)
    xdo("windowsize", window, WIDTH, HEIGHT)
    xdo("windowfocus", window)
    return child, window, settled(window)


def handover(start_command, second_command, search, close_keys, file, runs, minimum_width=0):
    child, window, baseline = running(start_command, search, minimum_width)
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.Popen([*second_command, file], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(painted_after(window, start, baseline))
        xdo("windowfocus", window)
        xdo("key", close_keys)
        baseline = settled(window)
    child.terminate()
    child.wait(timeout=60)
    return times


def download_ours(program, url, runs):
    """A program of its own for each run: a downloaded document is unsaved, and closing it asks."""
    times = []
    for _ in range(runs):
        child, window, baseline = running([program, "-newInstance"], ["--name", "^Kelo PDF 5$"], 640)
        xdo("key", "ctrl+o")
        dialog = find_window(["--name", "Kelo PDF 5 - Open"], time.monotonic() + 30)
        if dialog:
            xdo("windowfocus", dialog)
            xdo("type", "--delay", "2", url)
            start = time.monotonic()
            xdo("key", "Return")
            times.append(painted_after(window, start, baseline))
        else:
            times.append(None)
        child.kill()
        child.wait(timeout=60)
    return times


def download_curl(url, target, runs):
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run(["curl", "-s", "-o", target, url], check=True)
        times.append((time.monotonic() - start) * 1000.0)
    return times


def median(values):
    values = [v for v in values if v is not None]
    return f"{statistics.median(values):.0f} ms" if values else "n/a"


def main(argv):
    runs, argv = runs_and_arguments(argv)
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if missing_tool(argv, ("xvfb-run", "dbus-run-session", "xdotool", "xwd", "qpdfview", "curl", "python3")):
        return 2
    # qpdfview --unique finds its running instance over the session bus: a private one.
    status = run_under_xvfb("KELO_HANDOVER_INNER", argv, runs, wrapper=("dbus-run-session", "--"))
    if status is not None:
        return status
    program = os.path.realpath(argv[1])
    file = os.path.realpath(argv[2])
    with tempfile.TemporaryDirectory(prefix="kelo-bench-") as work:
        for name in ("home", "config", "data", "run", "served"):
            os.makedirs(os.path.join(work, name), mode=0o700)
        os.environ.update(KELO_PDF_HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "config"),
                          XDG_DATA_HOME=os.path.join(work, "data"), XDG_RUNTIME_DIR=os.path.join(work, "run"),
                          QT_QPA_PLATFORM="xcb")
        ours = handover([program], [program], ["--name", "^Kelo PDF 5$"], "ctrl+w", file, runs, 640)
        theirs = handover(["qpdfview", "--unique"], ["qpdfview", "--unique"], ["--class", "qpdfview"], "ctrl+w",
                          file, runs)
        print(f"hand-over to first painted page: kelo-pdf-5 {median(ours)}, qpdfview --unique {median(theirs)}")
        big = os.path.join(work, "served", "twenty.pdf")
        make_big_pdf(big)
        server = subprocess.Popen([sys.executable, "-m", "http.server", "8765", "--bind", "127.0.0.1", "--directory",
                                   os.path.join(work, "served")], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        url = "http://127.0.0.1:8765/twenty.pdf"
        try:
            fetched = download_curl(url, os.path.join(work, "fetched.pdf"), runs)
            opened = download_ours(program, url, runs)
        finally:
            server.terminate()
        print(f"20 MB download to first painted page: kelo-pdf-5 {median(opened)}; curl -o (transfer) {median(fetched)}")
        print("runs:", [round(t) if t else None for t in ours], [round(t) if t else None for t in theirs],
              [round(t) if t else None for t in opened], [round(t) for t in fetched])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
