#!/usr/bin/env python3
"""Writes the product icon: one 385 x 385 image, 8 bits per pixel with a 256-colour palette."""
import math, struct, sys

SIZE = 385

def palette():
    # Index 0 white, 1..255 a ramp from a deep teal to a warm orange.
    entries = [(255, 255, 255)]
    for i in range(1, 256):
        t = (i - 1) / 254
        entries.append((int(20 + 230 * t), int(110 + 60 * math.sin(math.pi * t)), int(140 - 120 * t)))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in entries)

def pixel(x, y):
    # A rounded tile with a bold "T" and three bar-like strokes: the plug-in's mark.
    cx = cy = SIZE / 2
    r = 170
    dx, dy = abs(x - cx), abs(y - cy)
    corner = 60
    inside = dx <= r and dy <= r and (dx <= r - corner or dy <= r - corner or
             math.hypot(dx - (r - corner), dy - (r - corner)) <= corner)
    if not inside:
        return 0, True
    top = SIZE - 1 - y  # rows are stored bottom-up; think top-down here
    if 70 <= top <= 130 and 70 <= x <= 315:
        return 1, False
    if 70 <= top <= 315 and 162 <= x <= 222:
        return 1, False
    if 250 <= top <= 315 and any(a <= x <= a + 12 for a in (92, 118, 258, 284)):
        return 1, False
    return 40 + int(200 * (x + top) / (2 * SIZE)), False

def main(path):
    row = (SIZE + 3) & ~3
    mask_row = ((SIZE + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for y in range(SIZE):
        bits = bytearray(mask_row)
        line = bytearray(row)
        for x in range(SIZE):
            index, transparent = pixel(x, y)
            line[x] = index
            if transparent:
                bits[x // 8] |= 0x80 >> (x % 8)
        colour += line
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, 0, 0, 0, 256, 0)
    image = info + palette() + colour + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE & 0xFF, SIZE & 0xFF, 0, 0, 0, 0, len(image), 22)
    with open(path, "wb") as f:
        f.write(header + entry + image)

main(sys.argv[1])
