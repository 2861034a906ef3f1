#!/usr/bin/env python3
"""Writes the small marks of the style sheet: the drop-down arrow of a dropdown, as it looks when
usable and when not, and the tick of a ticked box.

Each mark is a line through a few points, drawn with 8 x 8 samples per pixel so that its edges
are smooth. Run it again after changing a figure; the PNGs beside it are its output.
"""
import math
import pathlib
import struct
import zlib

SAMPLES = 8
ARROW = {"size": (12, 8), "stroke": 1.9, "points": ((1.5, 2.0), (6.0, 6.2), (10.5, 2.0))}
TICK = {"size": (12, 12), "stroke": 2.2, "points": ((2.2, 6.4), (4.9, 9.1), (9.9, 3.0))}
MARKS = {
    "down-arrow.png": (ARROW, (0xC9, 0xD6, 0xE8)),
    "down-arrow-disabled.png": (ARROW, (0x56, 0x63, 0x7A)),
    "tick.png": (TICK, (0xFF, 0xFF, 0xFF)),
}


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(mark, x, y):
    points = mark["points"]
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            p = (x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
            d = min(distance_to_segment(p, a, b) for a, b in zip(points, points[1:]))
            inside += d <= mark["stroke"] / 2
    return inside / (SAMPLES * SAMPLES)


def png(mark, rgb):
    width, height = mark["size"]
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(
            bytes(rgb) + bytes([round(255 * coverage(mark, x, y))]) for x in range(width)
        )

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(rows, 9))
        + chunk(b"IEND", b"")
    )


def main() -> None:
    here = pathlib.Path(__file__).resolve().parent
    for name, (mark, rgb) in MARKS.items():
        (here / name).write_bytes(png(mark, rgb))


if __name__ == "__main__":
    main()
