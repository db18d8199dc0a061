#!/usr/bin/env python3
"""Draws the game's icon (the menu's castle: stone towers with red roofs and blue flags, under a blue sky) into the hicolor
sizes under packaging/icons. The picture is filled span by span at a size every icon size divides and
box-filtered down, which anti-aliases every edge. Same output for the same script: run it again after a
change and commit the PNGs."""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
BASE = 1536  # every size above divides it
APP_ID = "com.halvorn.ramparto"

SKY_TOP = (104, 189, 240)
SKY_BOTTOM = (38, 116, 196)
HILL = (76, 160, 72)
OUTLINE = (52, 44, 40)
STONE = (196, 188, 174)
STONE_DARK = (150, 142, 130)
GATE = (78, 54, 36)
ROOF = (226, 74, 62)
ROOF_SHADE = (184, 52, 46)
FLAG = (52, 98, 214)
POLE = (60, 50, 44)


def rect(x0, y0, x1, y1):
    return lambda y: [(x0, x1)] if y0 <= y < y1 else []


def circle(cx, cy, r):
    def spans(y):
        d = r * r - (y - cy) ** 2
        if d <= 0:
            return []
        h = math.sqrt(d)
        return [(cx - h, cx + h)]
    return spans


def rounded_rect(x0, y0, x1, y1, r):
    def spans(y):
        if not y0 <= y < y1:
            return []
        dy = max(y0 + r - y, y - (y1 - r), 0.0)
        inset = r - math.sqrt(max(r * r - dy * dy, 0.0))
        return [(x0 + inset, x1 - inset)]
    return spans


def triangle(a, b, c):
    def spans(y):
        xs = []
        for (xa, ya), (xb, yb) in ((a, b), (b, c), (c, a)):
            if ya != yb and min(ya, yb) <= y < max(ya, yb):
                xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
        return [(min(xs), max(xs))] if len(xs) >= 2 else []
    return spans


def union(*shapes):
    return lambda y: [s for shape in shapes for s in shape(y)]


def battlemented(x0, y0, x1, y1, merlons, merlon_height):
    """A tower body whose top carries `merlons` teeth with gaps between them."""
    width = (x1 - x0) / (2 * merlons - 1)
    teeth = [rect(x0 + 2 * i * width, y0 - merlon_height, x0 + (2 * i + 1) * width, y0) for i in range(merlons)]
    return union(rect(x0, y0, x1, y1), *teeth)


def grown(x0, y0, x1, y1, by):
    return (x0 - by, y0 - by, x1 + by, y1 + by)


def flag(pole_x, top):
    """A pole from `top` down into its tower's roof and a pennant to the right of it."""
    return (rect(pole_x - 0.0075, top, pole_x + 0.0075, top + 0.13),
            triangle((pole_x + 0.0075, top), (pole_x + 0.0075, top + 0.08), (pole_x + 0.13, top + 0.04)))


def grown_roof(points, by):
    """A roof triangle (left foot, right foot, peak) widened by about `by` on every side."""
    (lx, ly), (rx, ry), (px, py) = points
    return triangle((lx - by * 1.8, ly + by), (rx + by * 1.8, ry + by), (px, py - by * 1.8))


def scene():
    """(shape, colour) pairs painted in order; a colour may be a function of y (a gradient)."""
    def sky(y):
        t = min(max((y - 0.04) / 0.92, 0.0), 1.0)
        return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))

    rim = 0.018
    towers = [(0.14, 0.34, 0.52), (0.66, 0.86, 0.52), (0.39, 0.61, 0.40)]  # x0, x1, top of the body
    height = 0.22
    roofs = [((x0 - (x1 - x0) * 0.12, top), (x1 + (x1 - x0) * 0.12, top), ((x0 + x1) / 2, top - height))
             for x0, x1, top in towers]
    flags = [flag((x0 + x1) / 2, top - height - 0.11) for x0, x1, top in towers]
    bodies = [rect(x0, top, x1, 0.84) for x0, x1, top in towers]
    wall = battlemented(0.30, 0.58, 0.70, 0.84, 5, 0.05)
    wall_rim = battlemented(*grown(0.30, 0.58, 0.70, 0.84, rim), 5, 0.05)
    gate = union(rect(0.445, 0.70, 0.555, 0.84), circle(0.5, 0.70, 0.055))
    windows = union(rect(0.215, 0.60, 0.265, 0.70), rect(0.735, 0.60, 0.785, 0.70),
                    rect(0.475, 0.47, 0.525, 0.57))
    painting = [(inside_background(rect(0.0, 0.0, 1.0, 1.0)), sky)]
    for pole, pennant in flags:
        painting += [(pole, POLE), (pennant, FLAG)]
    painting += [
        (union(*[rect(*grown(x0, top, x1, 0.84, rim)) for x0, x1, top in towers], wall_rim), OUTLINE),
        (union(*[grown_roof(r, rim) for r in roofs]), OUTLINE),
        (wall, STONE_DARK),
        (union(*bodies), STONE),
        (union(gate, windows), GATE),
        (union(*[triangle(*r) for r in roofs]), ROOF),
        (union(*[triangle(r[0], ((r[0][0] + r[1][0]) / 2, r[0][1]), r[2]) for r in roofs]), ROOF_SHADE),
        (inside_background(rect(0.0, 0.86, 1.0, 1.0)), HILL),
        (inside_background(rect(0.0, 0.84, 1.0, 0.86)), OUTLINE),
    ]
    return painting


def inside_background(shape):
    frame = rounded_rect(0.04, 0.04, 0.96, 0.96, 0.18)

    def spans(y):
        f = frame(y)
        if not f:
            return []
        return [(max(a, f[0][0]), min(b, f[0][1])) for a, b in shape(y) if min(b, f[0][1]) > max(a, f[0][0])]
    return spans


def render(size):
    """RGBA rows at `size`, one sample per pixel at the pixel's centre."""
    rows = []
    painting = scene()
    for py in range(size):
        y = (py + 0.5) / size
        row = bytearray(size * 4)
        for shape, colour in painting:
            rgb = colour(y) if callable(colour) else colour
            pixel = bytes(rgb) + b"\xff"
            for a, b in shape(y):
                x0 = max(0, math.ceil(a * size - 0.5))
                x1 = min(size, math.ceil(b * size - 0.5))
                if x1 > x0:
                    row[x0 * 4:x1 * 4] = pixel * (x1 - x0)
        rows.append(row)
    return rows


def box_filter(rows, factor):
    """Averages factor × factor blocks; colour is weighted by coverage (premultiplied) so that edges
    against the transparent corners keep their colour."""
    out = []
    n = factor * factor
    for by in range(0, len(rows), factor):
        block = rows[by:by + factor]
        width = len(block[0]) // 4 // factor
        sums = [[0] * width for _ in range(4)]
        for row in block:
            for c in range(4):
                values = row[c::4]
                target = sums[c]
                for x in range(width):
                    target[x] += sum(values[x * factor:(x + 1) * factor])
        line = bytearray(width * 4)
        for x in range(width):
            alpha = sums[3][x]
            if alpha == 0:
                continue
            for c in range(3):
                line[x * 4 + c] = min(255, round(sums[c][x] * 255 / alpha))
            line[x * 4 + 3] = round(alpha / n)
        out.append(line)
    return out


def png(rows):
    height, width = len(rows), len(rows[0]) // 4

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = Path(__file__).resolve().parent.parent / "packaging" / "icons" / "hicolor"
    big = render(BASE)
    for size in SIZES:
        path = root / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png(box_filter(big, BASE // size)))
        print(f"wrote {path.relative_to(root.parent.parent.parent)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
