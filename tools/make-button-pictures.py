#!/usr/bin/env python3
"""Writes the snap buttons' and the font list's small pictures and the CAD
view's pointer pictures as PNG files from the character drawings below. Run
from the source root."""

import struct
import zlib

# '.' is the key colour the buttons and lists leave out (magenta).
COLOURS = {
    'k': (32, 32, 32),
    'g': (128, 128, 128),
    'r': (208, 32, 32),
    'b': (32, 64, 200),
    'y': (232, 184, 40),
    'w': (255, 255, 255),
}
KEY = (255, 0, 255)

SNAP_PICTURES = {
    # Grid snap: the cursor's cross held on a point of the grid.
    416: [
        "............",
        ".k...k...k..",
        "............",
        "......r.....",
        "......r.....",
        ".k..rrrrrk..",
        "......r.....",
        "......r.....",
        "............",
        ".k...k...k..",
        "............",
        "............",
    ],
    # Grid shown: the points of the grid.
    353: [
        "............",
        ".k..k..k..k.",
        "............",
        "............",
        ".k..k..k..k.",
        "............",
        "............",
        ".k..k..k..k.",
        "............",
        "............",
        ".k..k..k..k.",
        "............",
    ],
    # Ortho: a horizontal and a vertical stroke at a right angle.
    417: [
        "............",
        ".k..........",
        ".k..........",
        ".k..........",
        ".k..........",
        ".k..........",
        ".k..........",
        ".k..........",
        ".k..........",
        ".kkkkkkkkkk.",
        "............",
        "............",
    ],
    # Polar: a ray at an angle from the origin, with its arc.
    418: [
        "............",
        "..........k.",
        ".........k..",
        "........k...",
        ".......k....",
        "......k.r...",
        ".....k...r..",
        "....k....r..",
        "...k.....r..",
        "..kkkkkkkkk.",
        "............",
        "............",
    ],
    # Object snap: the end point's square on the end of a line.
    420: [
        "............",
        "............",
        "........rrrr",
        "........r..r",
        ".......kr..r",
        "......k.rrrr",
        ".....k......",
        "....k.......",
        "...k........",
        "..k.........",
        ".k..........",
        "............",
    ],
    # Smart polar: a dashed tracking line through a point at 45 degrees.
    423: [
        "............",
        "..........b.",
        ".........b..",
        "............",
        ".......b....",
        "......r.....",
        ".....rrr....",
        "......r.....",
        "...b........",
        "..b.........",
        "............",
        "b...........",
    ],
}

FONT_PICTURES = {
    # A scalable face: two overlapping T's.
    366: [
        "................",
        "................",
        ".kkkkkkk........",
        ".k..k..k........",
        "....k...........",
        "....k.ggggggg...",
        "....k.g..g..g...",
        "....k....g......",
        "...kkk...g......",
        ".........g......",
        ".........g......",
        ".........g......",
        "........ggg.....",
        "................",
        "................",
        "................",
    ],
    # A face of another kind: an O.
    367: [
        "................",
        "................",
        ".....kkkkk......",
        "....kk...kk.....",
        "...kk.....kk....",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "...kk.....kk....",
        "....kk...kk.....",
        ".....kkkkk......",
        "................",
        "................",
        "................",
        "................",
    ],
    # An engraving face: a graver's point cutting a groove.
    544: [
        "................",
        "..........kk....",
        ".........kyyk...",
        "........kyyk....",
        ".......kyyk.....",
        "......kyyk......",
        ".....kyyk.......",
        "....kyyk........",
        "....kyk.........",
        "....kk..........",
        "....k...........",
        "................",
        "bbbbb.bbbbbbbbbb",
        ".bbb...bbbbbbbb.",
        "................",
        "................",
    ],
}

# The pointers of the CAD view's dynamic zoom, their hot spot at the centre;
# '.' is transparent.
POINTER_PICTURES = {
    # Moving the box: arrows four ways.
    351: [
        "........w........",
        ".......wkw.......",
        "......wkkkw......",
        ".....wkkkkkw.....",
        "......wwkww......",
        "....w...k...w....",
        "...wk...k...kw...",
        "..wkkwwwkwwwkkw..",
        ".wkkkkkkkkkkkkkw.",
        "..wkkwwwkwwwkkw..",
        "...wk...k...kw...",
        "....w...k...w....",
        "......wwkww......",
        ".....wkkkkkw.....",
        "......wkkkw......",
        ".......wkw.......",
        "........w........",
    ],
    # Sizing the box: a two-way arrow across its width.
    350: [
        ".................",
        ".................",
        ".................",
        ".................",
        "........w........",
        "....w...k...w....",
        "...wk...k...kw...",
        "..wkkwwwkwwwkkw..",
        ".wkkkkkkkkkkkkkw.",
        "..wkkwwwkwwwkkw..",
        "...wk...k...kw...",
        "....w...k...w....",
        "........w........",
        ".................",
        ".................",
        ".................",
        ".................",
    ],
}


def png(rows, clear=False):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        assert len(row) == width
        raw.append(0)
        for c in row:
            if c == '.':
                raw.extend(KEY + (0 if clear else 255,))
            else:
                raw.extend(COLOURS[c] + (255,))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) +
            chunk(b'IEND', b''))


def main():
    for folder, pictures in (('res/ui', SNAP_PICTURES), ('res/resources', FONT_PICTURES)):
        for number, rows in pictures.items():
            with open(f'{folder}/{number}.png', 'wb') as out:
                out.write(png(rows))
    for number, rows in POINTER_PICTURES.items():
        with open(f'res/cad/{number}.png', 'wb') as out:
            out.write(png(rows, clear=True))


if __name__ == '__main__':
    main()
