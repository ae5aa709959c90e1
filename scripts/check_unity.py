#!/usr/bin/env python3
"""Finds the sources of unity batches that could see what another source of their batch declares.

Usage: scripts/check-unity [BUILD_DIR]   (BUILD_DIR defaults to the repository's build-ci; run it
after the build, which generates some of the headers the sources include)

A batch (a CMake-generated Unity/unity_*.cxx of a configured build folder) includes its sources one
after the other into one translation unit, so each source sees what the sources before it declare for
themselves alone (a function, variable or type in an anonymous namespace, static or defined in the
source, a namespace-scope constant, a macro not undefined again, a namespace-scope using-directive)
and what the headers they include declare. Two names that clash exactly stop the compiler; a new
overload, a name that hides an outer one, a macro or a using-directive that widens lookup can change
what the later source calls without a word. Reported, each with its batch:
  earlier.cpp: <name> reaches later.cpp                   a later source mentions a file-local name
  earlier.cpp: using namespace <name> reaches <n> later sources
  header.h: <name> meets later.cpp's own                  a header only earlier sources include
                                                          declares a name the later one has for itself
  header.h: macro <name> reaches later.cpp                ... or defines a macro it mentions
The remedy is to keep one of the sources out of batching (kelo_unity_skip in its folder's
CMakeLists.txt). Exits 1 when anything is reported. Needs Universal Ctags.
"""

import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# Kinds of ctags that declare a name at namespace scope: functions, variables, classes, structs,
# unions, enums, typedefs, namespace aliases, using-declarations, macros, enumerators.
NAMED_KINDS = {"function", "variable", "class", "struct", "union", "enum", "typedef", "alias", "name", "macro",
               "enumerator"}
# Debian's universal-ctags; `ctags` may be another program's.
CTAGS = shutil.which("ctags-universal") or "ctags"
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
INCLUDE_ANY = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Comments, string and character literals: a name mentioned only there does not reach the code.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def batches(build_dir):
    """Each unity batch the build folder compiles as (batch file, [sources in order]). A batch file
    left over from an earlier configuration is not compiled and not read."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        compiled = {os.path.normpath(os.path.join(c["directory"], c["file"])) for c in json.load(f)}
    found = []
    for unity in sorted(path for path in compiled if re.search(r"/Unity/unity_[^/]+_(c|cxx)\.(c|cxx)$", path)):
        with open(unity, encoding="utf-8") as f:
            sources = INCLUDE.findall(f.read())
        if len(sources) > 1:
            found.append((unity, sources))
    return found


def ctags(paths):
    """The tags of the given sources, by source."""
    tags = {path: [] for path in paths}
    if not paths:
        return tags
    command = [CTAGS, "--output-format=json", "--languages=C++,C", "--language-force=C++", "--kinds-C++=+AUNp-h",
               "--fields=+KZsfe", "--extras=-q", "-f", "-"]
    out = subprocess.run(command + sorted(paths), check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("_type") == "tag" and tag["path"] in tags:
            tags[tag["path"]].append(tag)
    return tags


def named(scope):
    """A scope without its anonymous namespaces: where lookup finds what is declared in it."""
    return "::".join(part for part in scope.split("::") if part and not part.startswith("__anon"))


def file_local(tags):
    """The names a source declares for itself alone and the namespaces it uses at namespace scope,
    each as (name, the named namespace it is declared in)."""
    names, directives = set(), set()
    for tag in tags:
        kind, scope_kind = tag.get("kind"), tag.get("scopeKind", "namespace")
        scope = tag.get("scope", "")
        if kind == "using":
            if scope_kind == "namespace":
                directives.add((tag["name"], named(scope)))
            continue
        if kind not in NAMED_KINDS:
            continue
        if kind == "macro":
            names.add((tag["name"], ""))
            continue
        # Members, locals and the enumerators of scoped enums stay where they are.
        if scope_kind not in ("namespace", "enum"):
            continue
        if kind == "enumerator" and "enum class" in tag.get("pattern", ""):
            continue
        # A macro called at namespace scope (TEST, a table of entries) reads as a function.
        if kind == "function" and re.fullmatch(r"[A-Z0-9_]+", tag["name"]):
            continue
        anonymous = "__anon" in scope
        static = "file" in tag and kind in ("function", "variable")
        # A namespace-scope constant has internal linkage; a type defined in a source is its own.
        constant = kind == "variable" and re.search(r"\bconst(expr)?\b", tag.get("pattern", "")) and \
            "extern" not in tag.get("pattern", "")
        own_type = kind in ("class", "struct", "union", "enum", "typedef")
        if anonymous or static or constant or own_type:
            names.add((tag["name"], named(scope)))
    return names, directives


def namespaces(tags):
    """The named namespaces a source opens: code there sees what they and their parents declare."""
    opened = {""}
    for tag in tags:
        if tag.get("kind") == "namespace":
            opened.add(named(tag.get("scope", "") + "::" + tag["name"]))
    return opened


def sees(namespace, opened, words):
    """Whether code of a source with these namespaces and words may find a name of `namespace`."""
    if namespace == "":
        return True
    if any(n == namespace or n.startswith(namespace + "::") for n in opened):
        return True
    # Reached by a qualified name or a using-directive.
    return namespace.split("::")[-1] in words


def undefined_macros(text):
    return set(re.findall(r"^\s*#\s*undef\s+(\w+)", text, re.M))


def mentioned(text):
    """The names a source's code mentions, but members reached through an object (`a.x`, `p->x`)."""
    code = NOT_CODE.sub(" ", text)
    code = re.sub(r"(\.|->)\s*[A-Za-z_][A-Za-z0-9_]*", " ", code)
    return set(IDENTIFIER.findall(code))


def include_dirs(build_dir, roots):
    """The project's include folders of each compiled file, from the compile commands."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    dirs = {}
    for command in commands:
        args = shlex.split(command["command"]) if "command" in command else command["arguments"]
        found = []
        for i, arg in enumerate(args):
            if arg in ("-I", "-isystem") and i + 1 < len(args):
                found.append(args[i + 1])
            elif arg.startswith("-I"):
                found.append(arg[2:])
        found = [os.path.normpath(os.path.join(command["directory"], d)) for d in found]
        file = os.path.normpath(os.path.join(command["directory"], command["file"]))
        dirs[file] = tuple(d for d in found if any(d == r or d.startswith(r + os.sep) for r in roots))
    return dirs


class Includes:
    """The project headers a source includes, directly or through other headers."""

    def __init__(self):
        self.direct = {}

    def _direct(self, path, dirs):
        key = (path, dirs)
        if key not in self.direct:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
            except OSError:
                text = ""
            found = []
            for bracket, name in INCLUDE_ANY.findall(text):
                candidates = ([os.path.dirname(path)] if bracket == '"' else []) + list(dirs)
                for folder in candidates:
                    header = os.path.normpath(os.path.join(folder, name))
                    if os.path.isfile(header):
                        found.append(header)
                        break
            self.direct[key] = found
        return self.direct[key]

    def closure(self, source, dirs):
        seen, stack = set(), [source]
        while stack:
            for header in self._direct(stack.pop(), dirs):
                if header not in seen:
                    seen.add(header)
                    stack.append(header)
        return seen


_UNDEFINED = {}


def header_undefined(path):
    """The macros a header undefines."""
    if path not in _UNDEFINED:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                _UNDEFINED[path] = undefined_macros(f.read())
        except OSError:
            _UNDEFINED[path] = set()
    return _UNDEFINED[path]


def declared(tags):
    """What a header declares at namespace scope, as (name, namespace), and the macros it defines."""
    names, macros = set(), set()
    for tag in tags:
        kind, scope_kind = tag.get("kind"), tag.get("scopeKind", "namespace")
        if kind == "macro":
            macros.add(tag["name"])
        elif kind in NAMED_KINDS | {"prototype", "externvar"} and scope_kind in ("namespace", "enum"):
            if kind == "enumerator" and "enum class" in tag.get("pattern", ""):
                continue
            names.add((tag["name"], named(tag.get("scope", "") if scope_kind == "namespace" else
                                          tag.get("scope", "").rpartition("::")[0])))
    return names, macros


def wins_over(header_namespace, own_namespace):
    """Whether a header's name may clash with or win over a source's own name in the source's code:
    the same namespace or a deeper one; an enclosing one is hidden by the source's own."""
    return own_namespace == "" or header_namespace == own_namespace or \
        header_namespace.startswith(own_namespace + "::")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-ci"))
    # The sources the build folder was configured for.
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as f:
        home = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", f.read(), re.M)
    root = home.group(1) if home else root
    found = batches(build_dir)
    if not found:
        print(f"check-unity: no unity batches under {build_dir}", file=sys.stderr)
        return 0
    tags = ctags({source for _, sources in found for source in sources if os.path.exists(source)})
    texts = {}
    for path in tags:
        with open(path, encoding="utf-8", errors="replace") as f:
            texts[path] = f.read()
    words = {path: mentioned(text) for path, text in texts.items()}
    # Each source's project headers: a later source of a batch sees those of the earlier ones too.
    roots = [root, build_dir]
    dirs = include_dirs(build_dir, roots)
    includes = Includes()
    headers = {}
    for unity, sources in found:
        unity_dirs = dirs.get(os.path.normpath(unity), ())
        for source in sources:
            if source in tags:
                headers[source] = includes.closure(source, unity_dirs)
    header_tags = ctags({h for hs in headers.values() for h in hs})
    header_names = {h: declared(t) for h, t in header_tags.items()}
    opened = {path: namespaces(path_tags) for path, path_tags in tags.items()}
    reports = []
    for unity, sources in found:
        batch = os.path.relpath(unity, build_dir)
        sources = [s for s in sources if s in tags]
        for i, earlier in enumerate(sources):
            names, directives = file_local(tags[earlier])
            undefined = undefined_macros(texts[earlier])
            later = sources[i + 1:]
            for name, namespace in sorted(names):
                if name in undefined and namespace == "":
                    continue
                for other in later:
                    if name in words[other] and sees(namespace, opened[other], words[other]):
                        reports.append(f"{os.path.relpath(earlier, root)}: {name} reaches "
                                       f"{os.path.relpath(other, root)} ({batch})")
            # The headers this source sees only in the batch: their names against its own.
            new = set().union(*(headers[s] for s in sources[:i])) - headers[earlier] if i else set()
            own_macros = set().union(*(header_names.get(h, (set(), set()))[1] for h in headers[earlier]))
            # A macro that a header of these undefines again (as the expansions of
            # main/command/commands.def do with the name of the declaration) reaches no later source.
            undone = set().union(*(header_undefined(h) for h in new | headers[earlier]))
            for header in sorted(new):
                header_declared, header_macros = header_names.get(header, (set(), set()))
                header_macros = header_macros - undone
                for name, namespace in sorted(names):
                    if any(n == name and wins_over(ns, namespace) for n, ns in header_declared):
                        reports.append(f"{os.path.relpath(header, root)}: {name} meets "
                                       f"{os.path.relpath(earlier, root)}'s own ({batch})")
                for macro in sorted(header_macros & words[earlier] - own_macros):
                    reports.append(f"{os.path.relpath(header, root)}: macro {macro} reaches "
                                   f"{os.path.relpath(earlier, root)} ({batch})")
            for directive, namespace in sorted(directives):
                reached = [other for other in later if sees(namespace, opened[other], words[other])]
                if reached:
                    reports.append(f"{os.path.relpath(earlier, root)}: using namespace {directive} reaches "
                                   f"{len(reached)} later sources ({batch})")
    for report in reports:
        print(report)
    files = len({s for _, sources in found for s in sources})
    print(f"check-unity: {len(found)} batches of {files} sources, {len(reports)} file-local names reaching "
          "a later source", file=sys.stderr)
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main())
