#!/usr/bin/env python3
"""Answers CSS selections on an HTML page independently of the engine: python's html.parser builds
the tree, a small matcher handles type, #id, .class, [attr], [attr=value] and the descendant and
child combinators.

Usage: select_oracle.py PAGE SELECTOR...   For each selector, one line per match in document order,
"tag<TAB>id<TAB>text<TAB>type<TAB>checked<TAB>disabled" (the text with its white space collapsed,
the last two 0 or 1), then a line holding a single ".".
"""

import re
import sys
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr"}


class Node:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.children, self.text = tag, dict(attrs), parent, [], []


class Builder(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#root", [], None)
        self.current = self.root

    def handle_starttag(self, tag, attrs):
        node = Node(tag, [(k, "" if v is None else v) for k, v in attrs], self.current)
        self.current.children.append(node)
        if tag not in VOID:
            self.current = node

    def handle_startendtag(self, tag, attrs):
        self.current.children.append(Node(tag, [(k, "" if v is None else v) for k, v in attrs], self.current))

    def handle_endtag(self, tag):
        node = self.current
        while node is not self.root and node.tag != tag:
            node = node.parent
        if node is not self.root:
            self.current = node.parent

    def handle_data(self, data):
        self.current.children.append(data)


def text_of(node):
    parts = []
    for child in node.children:
        if isinstance(child, str):
            parts.append(child)
        elif child.tag not in ("style", "script", "title"):
            parts.append(text_of(child))
    return "".join(parts)


COMPOUND = re.compile(r"([a-zA-Z][\w-]*|\*)?((?:#[\w-]+|\.[\w-]+|\[[\w-]+(?:=(?:'[^']*'|\"[^\"]*\"|[\w-]+))?\])*)$")
PART = re.compile(r"#([\w-]+)|\.([\w-]+)|\[([\w-]+)(?:=('[^']*'|\"[^\"]*\"|[\w-]+))?\]")


def matches_compound(node, compound):
    m = COMPOUND.match(compound)
    if not m:
        raise ValueError("unsupported selector part: " + compound)
    tag, rest = m.group(1), m.group(2)
    if tag and tag != "*" and node.tag != tag.lower():
        return False
    for ident, cls, attr, value in PART.findall(rest):
        if ident and node.attrs.get("id") != ident:
            return False
        if cls and cls not in node.attrs.get("class", "").split():
            return False
        if attr:
            if attr not in node.attrs:
                return False
            if value and node.attrs[attr] != value.strip("'\""):
                return False
    return True


def matches(node, steps):
    """steps: [(combinator, compound)] from the left; the last one must match `node`."""
    combinator, compound = steps[-1]
    if not matches_compound(node, compound):
        return False
    if len(steps) == 1:
        return True
    up = node.parent
    if combinator == ">":
        return up is not None and up.tag != "#root" and matches(up, steps[:-1])
    while up is not None and up.tag != "#root":
        if matches(up, steps[:-1]):
            return True
        up = up.parent
    return False


def parse(selector):
    tokens = re.sub(r"\s*>\s*", " > ", selector.strip()).split()
    steps, combinator = [], " "
    for token in tokens:
        if token == ">":
            combinator = ">"
            continue
        steps.append((combinator, token))
        combinator = " "
    return steps


def walk(node):
    for child in node.children:
        if not isinstance(child, str):
            yield child
            yield from walk(child)


def main(argv):
    builder = Builder()
    with open(argv[1], encoding="utf-8") as page:
        builder.feed(page.read())
    for selector in argv[2:]:
        steps = parse(selector)
        found = []
        for node in walk(builder.root):
            if matches(node, steps):
                print("\t".join([
                    node.tag,
                    node.attrs.get("id", ""),
                    " ".join(text_of(node).split()),
                    node.attrs.get("type", ""),
                    "1" if "checked" in node.attrs else "0",
                    "1" if "disabled" in node.attrs else "0",
                ]))
        print(".")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
