"""What the tests of the checks under scripts/ share: a checker loaded as a module from its file,
small trees written out, and a checker run on one with what it prints caught."""

import contextlib
import importlib.machinery
import importlib.util
import io
import os

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def load_checker(name):
    """scripts/<name>.py as a module."""
    loader = importlib.machinery.SourceFileLoader(name, os.path.join(ROOT, "scripts", name + ".py"))
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def write_tree(folder, files):
    """Writes each {relative name: text} below `folder`."""
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)


def run_checker(checker, command, folder):
    """The checker's exit status on `folder` and the lines it printed (its errors are dropped)."""
    output = io.StringIO()
    with contextlib.redirect_stdout(output), contextlib.redirect_stderr(io.StringIO()):
        status = checker.main([command, folder])
    return status, output.getvalue().splitlines()
