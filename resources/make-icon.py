#!/usr/bin/env python3
"""Draws the program icon (a dumbbell lying over a diary page) and writes sthenolog.ico.

The icon holds a 32x32 and a 16x16 picture, both 32-bit BGRA with an AND mask. Each size has
its own shape list, aligned to its pixel grid, and is rendered with 8x8 supersampling so the
edges are smooth. Plain Python 3, no third-party modules.

Usage: make-icon.py [output.ico]   (default: sthenolog.ico beside this script)
"""
import os
import struct
import sys

SUB = 8  # supersamples per pixel along each axis

PAPER = (255, 252, 240, 255)
PAPER_EDGE = (90, 96, 110, 255)
FOLD = (222, 214, 190, 255)
RULE = (140, 175, 225, 255)
MARGIN = (225, 110, 110, 255)
BAR = (150, 156, 166, 255)
BAR_LIGHT = (215, 220, 228, 255)
PLATE = (40, 48, 62, 255)
PLATE_LIGHT = (105, 118, 140, 255)
COLLAR = (190, 70, 40, 255)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y):
                t = (y - ay) / (by - ay)
                if x < ax + t * (bx - ax):
                    hit = not hit
        return hit
    return inside


def page_shapes(left, top, right, bottom, fold, edge):
    """The page outline with a folded top-right corner, filled with paper colour."""
    outer = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    inner = [(left + edge, top + edge), (right - fold - edge * 0.4, top + edge),
             (right - edge, top + fold + edge * 0.4), (right - edge, bottom - edge),
             (left + edge, bottom - edge)]
    corner = [(right - fold, top), (right - fold, top + fold), (right, top + fold)]
    return [
        (polygon(outer), PAPER_EDGE),
        (polygon(inner), PAPER),
        (polygon(corner), FOLD),
    ]


def shapes_32():
    s = page_shapes(5, 1, 27, 30, 6, 1)
    for y in (8, 12, 16):                      # ruled lines above the dumbbell
        s.append((rect(7, y, 25, y + 1), RULE))
    s.append((rect(10, 3, 11, 29), MARGIN))     # margin line
    # dumbbell across the lower part of the page
    s.append((round_rect(1, 21, 31, 24, 1), BAR))
    s.append((rect(2, 21, 30, 22), BAR_LIGHT))
    for x0 in (5, 23):                          # inner (large) plates
        s.append((round_rect(x0, 16, x0 + 4, 29, 1.2), PLATE))
        s.append((rect(x0 + 1, 17, x0 + 2, 28), PLATE_LIGHT))
    for x0 in (2, 27):                          # outer (small) plates
        s.append((round_rect(x0, 18, x0 + 3, 27, 1), PLATE))
        s.append((rect(x0 + 1, 19, x0 + 2, 26), PLATE_LIGHT))
    for x0 in (9, 22):                          # collars
        s.append((rect(x0, 20, x0 + 1, 25), COLLAR))
    return s


def shapes_16():
    s = page_shapes(2, 0, 14, 15, 3, 1)
    for y in (4, 7):
        s.append((rect(4, y, 12, y + 1), RULE))
    s.append((rect(5, 1, 6, 14), MARGIN))
    s.append((rect(0, 11, 16, 13), BAR))
    s.append((rect(1, 11, 15, 12), BAR_LIGHT))
    for x0 in (2, 12):
        s.append((round_rect(x0, 8, x0 + 2, 16, 0.5), PLATE))
    for x0 in (0, 14):
        s.append((round_rect(x0, 9, x0 + 2, 15, 0.5), PLATE))
    return s


def render(size, shapes):
    """Returns rows top to bottom of (r, g, b, a) tuples, composited with coverage."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied r, g, b and alpha
            for sy in range(SUB):
                for sx in range(SUB):
                    x = px + (sx + 0.5) / SUB
                    y = py + (sy + 0.5) / SUB
                    r = g = b = a = 0.0
                    for inside, (cr, cg, cb, ca) in shapes:
                        if inside(x, y):
                            sa = ca / 255.0
                            r = cr * sa + r * (1 - sa)
                            g = cg * sa + g * (1 - sa)
                            b = cb * sa + b * (1 - sa)
                            a = sa + a * (1 - sa)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SUB * SUB
            alpha = acc[3] / n
            if alpha > 0:
                pixel = tuple(int(round(c / n / alpha)) for c in acc[:3]) + (int(round(alpha * 255)),)
            else:
                pixel = (0, 0, 0, 0)
            row.append(pixel)
        rows.append(row)
    return rows


def dib(size, rows):
    """BITMAPINFOHEADER, bottom-up BGRA pixels and the 1-bit AND mask (set where transparent)."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def ico(images):
    count = len(images)
    out = bytearray(struct.pack('<HHH', 0, 1, count))
    offset = 6 + 16 * count
    blobs = []
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        blobs.append(data)
    for data in blobs:
        out += data
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, 'sthenolog.ico')
    images = [(32, dib(32, render(32, shapes_32()))), (16, dib(16, render(16, shapes_16())))]
    with open(target, 'wb') as f:
        f.write(ico(images))


if __name__ == '__main__':
    main()
