#!/usr/bin/env python3
"""Build step: turns the text tables of this folder into the binary resources of type ENCODINGS.

  build_encodings.py <output folder> <table.txt>... <glyphlist.txt>

An encoding table becomes 6-byte records (code as 4 bytes, Unicode value as 2, both little-endian)
in code order. The glyph list keeps the names that map to a single Unicode value, sorted by name in
byte order, each written as the name, "=", the value as 2 bytes high byte first, and a line feed.
"""

import os
import struct
import sys


def read_table(path):
    table = {}
    with open(path, encoding="ascii") as lines:
        for line in lines:
            line = line.split("#", 1)[0].split()
            if line:
                table[int(line[0], 16)] = int(line[1], 16)
    return table


def read_glyph_list(path):
    names = {}
    with open(path, encoding="ascii") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            name, values = line.strip().split(";")
            values = values.split()
            if len(values) == 1:
                names[name.encode("ascii")] = int(values[0], 16)
    return names


def write_if_changed(path, data):
    try:
        with open(path, "rb") as old:
            if old.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


def main(out_folder, sources):
    os.makedirs(out_folder, exist_ok=True)
    for source in sources:
        base = os.path.splitext(os.path.basename(source))[0]
        if base == "glyphlist":
            names = read_glyph_list(source)
            data = b"".join(name + b"=" + struct.pack(">H", names[name]) + b"\n" for name in sorted(names))
            write_if_changed(os.path.join(out_folder, "AdobeSingleGlyphList.bin"), data)
        else:
            table = read_table(source)
            data = b"".join(struct.pack("<IH", code, table[code]) for code in sorted(table))
            write_if_changed(os.path.join(out_folder, base + ".bin"), data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
