#!/usr/bin/env python3
"""Time to the first painted page and peak memory of the workspace program beside other viewers.

    bench/first_page_vs_viewers.py [-n RUNS] KELO_PDF_5 FILE.pdf...

Run under a virtual X server (the script starts one with xvfb-run when DISPLAY is not set by it).
qpdfview and the MuPDF viewer are needed; evince and okular are measured where installed.
Each program opens each file, runs alternated, in a window of the same size (1000 x 800: each
window is set to it as soon as it shows); a page counts as painted once the dark pixels of
the program's window (grabbed with xwd) reach the count they settle at (unchanged for two
seconds) and stay within 2 % of it. The program is then closed with SIGTERM and
its peak resident set size read from GNU time. For the workspace program the time to its splash
window being mapped is measured in runs of its own. Medians of RUNS (5 by default) are printed.
"""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from viewer_bench_start import missing_tool, run_under_xvfb, runs_and_arguments

DARK = bytes(1 if value < 80 else 0 for value in range(256))


def ink(window):
    """Dark pixels of the window as the server shows it; None when it cannot be grabbed."""
    grab = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True)
    data = grab.stdout
    if grab.returncode != 0 or len(data) < 100:
        return None
    fields = struct.unpack(">25I", data[:100])
    header, height, bytes_per_line, colours = fields[0], fields[5], fields[12], fields[19]
    start = header + colours * 12
    # The green byte of each 32-bit pixel: text is dark in every channel.
    return data[start:start + bytes_per_line * height][1::4].translate(DARK).count(1)


def find_window(search, deadline):
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", *search], capture_output=True, text=True)
        if found.stdout.strip():
            return found.stdout.split()[0]
        time.sleep(0.01)
    return None


WIDTH, HEIGHT = "1000", "800"


def measure(command, search, work):
    """Milliseconds to the painted page and peak RSS in KB."""
    rss = os.path.join(work, "rss")
    start = time.monotonic()
    timer = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss, *command],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = find_window(search, start + 30)
    samples = []
    if window:
        # The same window size for every program (there is no window manager to impose one).
        subprocess.run(["xdotool", "windowsize", window, WIDTH, HEIGHT])
        settled_since = None
        while time.monotonic() < start + 30:
            count = ink(window)
            now = time.monotonic()
            if count is not None:
                if samples and count == samples[-1][1]:
                    settled_since = settled_since or now
                else:
                    settled_since = None
                samples.append((now, count))
            # Settled: unchanged for two seconds.
            if settled_since and now - settled_since > 2.0:
                break
    children = subprocess.run(["pgrep", "-P", str(timer.pid)], capture_output=True, text=True).stdout.split()
    for child in children:
        subprocess.run(["kill", "-TERM", child])
    timer.wait(timeout=60)
    with open(rss) as f:
        peak = int(f.read().split()[-1])
    if not samples:
        return None, peak
    if os.environ.get("KELO_FIRST_PAGE_TRACE"):
        print(command[0], [(round((t - start) * 1000), c) for t, c in samples], file=sys.stderr)
    # Painted: the start of the last stretch of grabs within 2 % of the settled count.
    final = samples[-1][1]
    painted = samples[-1][0]
    for t, c in reversed(samples):
        if abs(c - final) > 0.02 * final:
            break
        painted = t
    return (painted - start) * 1000.0, peak


def measure_splash(command):
    """Milliseconds to the splash window (titled with the bare product name) being mapped."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    splash = find_window(["--name", "^Kelo PDF 5$"], start + 30)
    shown = (time.monotonic() - start) * 1000.0 if splash else None
    # Let the start finish before closing, as a user would.
    find_window(FRAME, time.monotonic() + 30)
    child.terminate()
    child.wait(timeout=60)
    return shown


# The frame with a document shows its name after the product's; the splash shows the product's only.
FRAME = ["--name", "^Kelo PDF 5 - "]
# The question a fresh profile asks at its first start.
PROMPT = ["--name", "^Kelo PDF 5 - Default PDF Viewer$"]


def main(argv):
    runs, argv = runs_and_arguments(argv)
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if missing_tool(argv, ("xvfb-run", "xdotool", "xwd", "qpdfview", "mupdf")):
        return 2
    status = run_under_xvfb("KELO_FIRST_PAGE_INNER", argv, runs)
    if status is not None:
        return status
    program = os.path.realpath(argv[1])
    files = [os.path.realpath(f) for f in argv[2:]]
    with tempfile.TemporaryDirectory() as work:
        os.environ["KELO_PDF_HOME"] = os.path.join(work, "home")
        os.environ["XDG_CONFIG_HOME"] = os.path.join(work, "config")
        os.environ["XDG_DATA_HOME"] = os.path.join(work, "data")
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        for folder in ("home", "config", "data"):
            os.makedirs(os.path.join(work, folder))
        # A first start of ours leaves the frame at the measuring size (kept on closing), so that
        # its measured starts open at that size at once.
        first = subprocess.Popen([program, "-newInstance", files[0]], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        # A fresh profile asks once whether the program should open PDF files: answered as a user
        # who keeps their viewer and is not to be asked again, so the measured starts do not stop.
        prompt = find_window(PROMPT, time.monotonic() + 30)
        if prompt:
            subprocess.run(["xdotool", "windowfocus", "--sync", prompt])
            subprocess.run(["xdotool", "key", "space", "Escape"])
            gone = time.monotonic() + 10
            while find_window(PROMPT, time.monotonic() + 0.05) and time.monotonic() < gone:
                pass
        frame = find_window(FRAME, time.monotonic() + 30)
        if frame:
            subprocess.run(["xdotool", "windowsize", frame, WIDTH, HEIGHT])
        time.sleep(1)
        first.terminate()
        first.wait(timeout=60)
        peers = [
            ("kelo-pdf-5", lambda f: [program, "-newInstance", f], FRAME),
            ("qpdfview", lambda f: ["qpdfview", f], ["--class", "qpdfview"]),
            ("mupdf", lambda f: ["mupdf", f], ["--class", "MuPDF"]),
        ]
        # The desktops' own viewers, where installed.
        for name, window_class in (("evince", "evince"), ("okular", "okular")):
            if shutil.which(name):
                peers.append((name, lambda f, name=name: [name, f], ["--class", window_class]))
        print(f"{'file':34} {'program':12} {'first page (ms)':>16} {'peak RSS (KB)':>14}")
        for path in files:
            results = {name: ([], []) for name, _, _ in peers}
            for _ in range(runs):
                for name, command, search in peers:
                    ms, kb = measure(command(path), search, work)
                    if ms is not None:
                        results[name][0].append(ms)
                    results[name][1].append(kb)
            for name, _, _ in peers:
                times, peaks = results[name]
                shown = f"{statistics.median(times):.0f}" if times else "-"
                print(f"{os.path.basename(path)[:34]:34} {name:12} {shown:>16} {statistics.median(peaks):>14.0f}")
            splashes = [ms for ms in (measure_splash([program, "-newInstance", path]) for _ in range(runs)) if ms]
            shown = f"{statistics.median(splashes):.0f}" if splashes else "-"
            print(f"{os.path.basename(path)[:34]:34} {'splash':12} {shown:>16} {'-':>14}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
