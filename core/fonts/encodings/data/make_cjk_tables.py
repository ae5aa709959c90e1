#!/usr/bin/env python3
"""Writes the five double-byte encoding tables from Python's codecs.

Run once by hand; its output is committed beside it and the build never runs it, so the tables do
not change with the Python release. Each table is the codec's mapping with the deliberate
departures listed in `write_tables`.
"""

import os


def double_bytes(codec, leads, trails):
    table = {}
    for lead in leads:
        for trail in trails:
            try:
                text = bytes([lead, trail]).decode(codec)
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                table[(lead << 8) | trail] = ord(text)
    return table


def single_bytes(codes):
    return {code: code for code in codes}


def write(folder, name, table, note):
    with open(os.path.join(folder, name + ".txt"), "w", encoding="ascii") as out:
        out.write("# %s: code and Unicode value, hexadecimal, one record a line.\n" % name)
        out.write("# %s\n" % note)
        for code in sorted(table):
            out.write("%02X %04X\n" % (code, table[code]) if code < 0x100 else "%04X %04X\n" % (code, table[code]))


def write_tables(folder):
    # Code page 932 without its user-defined area F040-F9FC.
    sjis = single_bytes(range(0x00, 0x80))
    sjis.update({code: 0xFF61 + code - 0xA1 for code in range(0xA1, 0xE0)})
    sjis.update({code: value for code, value in double_bytes("cp932", range(0x81, 0x100), range(0x40, 0x100)).items()
                 if not 0xF040 <= code <= 0xF9FC})
    assert len(sjis) == 7915
    write(folder, "SJISEncoding", sjis, "Windows code page 932 (Python's cp932) without the user-defined area F040-F9FC.")

    wansung = single_bytes(range(0x00, 0x80))
    wansung.update(double_bytes("cp949", range(0x81, 0xFF), range(0x41, 0xFF)))
    assert len(wansung) == 17176
    write(folder, "WansungEncoding", wansung, "Windows code page 949 (Python's cp949).")

    # Row-cell form: the EUC-CN bytes without their high bits.
    gb = {code - 0x8080: value for code, value in double_bytes("gb2312", range(0xA1, 0xFF), range(0xA1, 0xFF)).items()}
    gb[0x212C] = 0x2225
    assert len(gb) == 7445
    write(folder, "GB2312Encoding", gb, "GB 2312 in row-cell form (Python's gb2312), but 212C -> 2225.")

    big5 = double_bytes("big5", range(0xA1, 0xFA), range(0x40, 0xFF))
    for code in (0xA15A, 0xA1C3, 0xA1C5, 0xA1FE, 0xA240, 0xA2CC, 0xA2CE):
        big5[code] = 0xFFFD
    assert len(big5) == 13710
    write(folder, "Big5Encoding", big5, "Big5 (Python's big5), but A15A A1C3 A1C5 A1FE A240 A2CC A2CE -> FFFD.")

    # Johab as KS C 5601-1992 annex 3 has it: not the euro and registered signs that KS X 1001
    # gained in 1998, nor the final-position forms of the consonant letters that also stand alone
    # as initials (one code per letter), nor the fill codes below 8444.
    johab = {code: code for code in range(0x20, 0x7F)}
    johab[0x5C] = 0x20A9
    doubles = {code: value for code, value in double_bytes("johab", range(0x84, 0xFA), range(0x31, 0xFF)).items()
               if 0x8444 <= code <= 0xF9FE and value not in (0x20AC, 0x00AE)}
    initials = {value for code, value in doubles.items() if 0x8841 <= code <= 0xD041 and code & 0x3FF == 0x041}
    doubles = {code: value for code, value in doubles.items() if not (code < 0x8461 and value in initials)}
    johab.update(doubles)
    assert len(doubles) == 17046 and len(johab) == 17141
    write(folder, "JohabEncoding", johab, "Johab (Python's johab) as KS C 5601-1992 annex 3 has it; 5C -> 20A9.")


if __name__ == "__main__":
    write_tables(os.path.dirname(os.path.abspath(__file__)))
