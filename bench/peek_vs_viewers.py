#!/usr/bin/env python3
"""Time to the first painted page and peak memory of kelo-peek (with its program) beside two viewers.

    bench/peek_vs_viewers.py [-n RUNS] KELO_PEEK FILE.pdf...

Run under a virtual X server (the script starts one with xvfb-run when DISPLAY is not set by it).
kelo-peek starts the workspace program beside it and shows the program's window inside its own;
the viewers open the file themselves. Every window is set to 1000 x 800 as soon as it shows, and a
page counts as painted as in first_page_vs_viewers.py (the window's dark pixels settled). Peak
memory is the resident high-water mark (VmHWM) just before closing: for kelo-peek the sum of its
own and its program's, and the program's alone. Medians of RUNS (5 by default) are printed.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_page_vs_viewers import HEIGHT, WIDTH, find_window, ink  # noqa: E402
from viewer_bench_start import missing_tool, run_under_xvfb, runs_and_arguments  # noqa: E402


def high_water(pid):
    """VmHWM of a process in KB; 0 once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def descendants(pid):
    found = []
    for child in subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout.split():
        found.append(int(child))
        found.extend(descendants(int(child)))
    return found


def measure(command, search):
    """Milliseconds to the painted page, the peak KB of the process tree and of its largest member."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = find_window(search, start + 30)
    samples = []
    if window:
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
            if settled_since and now - settled_since > 2.0:
                break
    tree = [process.pid, *descendants(process.pid)]
    peaks = [high_water(pid) for pid in tree]
    process.terminate()
    process.wait(timeout=60)
    if not samples or samples[-1][1] == 0:
        return None, sum(peaks), max(peaks)
    final = samples[-1][1]
    painted = samples[-1][0]
    for t, c in reversed(samples):
        if abs(c - final) > 0.02 * final:
            break
        painted = t
    return (painted - start) * 1000.0, sum(peaks), max(peaks)


def main(argv):
    runs, argv = runs_and_arguments(argv)
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if missing_tool(argv, ("xvfb-run", "xdotool", "xwd", "qpdfview", "mupdf")):
        return 2
    status = run_under_xvfb("KELO_PEEK_BENCH_INNER", argv, runs)
    if status is not None:
        return status
    peek = os.path.realpath(argv[1])
    files = [os.path.realpath(f) for f in argv[2:]]
    with tempfile.TemporaryDirectory() as work:
        for name, folder in (("KELO_PDF_HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                             ("XDG_RUNTIME_DIR", "run")):
            os.makedirs(os.path.join(work, folder), mode=0o700)
            os.environ[name] = os.path.join(work, folder)
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        peers = [
            ("kelo-peek", lambda f: [peek, f], ["--name", "^kelo-peek: "]),
            ("qpdfview", lambda f: ["qpdfview", f], ["--class", "qpdfview"]),
            ("mupdf", lambda f: ["mupdf", f], ["--class", "MuPDF"]),
        ]
        print(f"{'file':34} {'program':12} {'first page (ms)':>16} {'peak RSS (KB)':>14} {'largest (KB)':>13}")
        for path in files:
            results = {name: ([], [], []) for name, _, _ in peers}
            for _ in range(runs):
                for name, command, search in peers:
                    ms, total, largest = measure(command(path), search)
                    if ms is not None:
                        results[name][0].append(ms)
                    results[name][1].append(total)
                    results[name][2].append(largest)
            for name, _, _ in peers:
                times, totals, largest = results[name]
                shown = f"{statistics.median(times):.0f}" if times else "-"
                print(f"{os.path.basename(path)[:34]:34} {name:12} {shown:>16} {statistics.median(totals):>14.0f} "
                      f"{statistics.median(largest):>13.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
