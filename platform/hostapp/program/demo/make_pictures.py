#!/usr/bin/env python3
"""Writes the demo's three small portrait pictures as PNG files (no imaging library needed)."""
import struct, zlib

def png(path, width, height, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

def portrait(background, shirt):
    def pixel(x, y):
        dx, dy = x - 60, y - 48
        if dx * dx + dy * dy < 26 * 26:
            return (240, 200, 170)  # face
        if y > 84 and abs(dx) < 48 - (y - 84) // 4 + 10:
            return shirt
        return background
    return pixel

for name, bg, shirt in (("photo1.png", (200, 225, 245), (40, 80, 160)),
                        ("photo2.png", (245, 220, 200), (160, 50, 60)),
                        ("photo3.png", (215, 240, 210), (40, 120, 70))):
    png(name, 120, 120, portrait(bg, shirt))
