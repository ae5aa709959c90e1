"""How the viewer comparisons start: the -n RUNS option, the tools they need, and a second run of
the script itself under a virtual X server (xvfb-run, 1280 x 1024), which the environment flag
tells from the first."""
import os
import shutil
import subprocess
import sys


def runs_and_arguments(argv, default=5):
    """RUNS from a leading -n RUNS, and the arguments without it."""
    if len(argv) > 2 and argv[1] == "-n":
        return int(argv[2]), [argv[0]] + argv[3:]
    return default, argv


def missing_tool(argv, tools):
    """Whether a tool is missing (and says which)."""
    for tool in tools:
        if not shutil.which(tool):
            print(f"{argv[0]}: {tool} is not installed", file=sys.stderr)
            return True
    return False


def run_under_xvfb(flag, argv, runs, wrapper=()):
    """The exit status of the script run again under xvfb-run (inside `wrapper`), or None in that
    second run."""
    if os.environ.get(flag):
        return None
    os.environ[flag] = "1"
    return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", *wrapper, sys.executable, argv[0],
                            "-n", str(runs), *argv[1:]])
