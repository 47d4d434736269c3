#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes demo/MAINICON.ico: the program's 32 x 32, 16-colour icon (a small lamp gauge
in a raised panel). Run from the project folder: python3 tools/make_icon.py"""
import struct

# The 16 colours of the classic palette, as (R, G, B).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, SILVER, GRAY, RED, LIME, WHITE, YELLOW = 0, 7, 8, 9, 10, 15, 11

def picture():
    px = [[None] * 32 for _ in range(32)]  # None: transparent
    # Raised panel from (1, 8) to (30, 23).
    for y in range(8, 24):
        for x in range(1, 31):
            px[y][x] = SILVER
    for x in range(1, 31):
        px[8][x] = WHITE
        px[23][x] = GRAY
    for y in range(8, 24):
        px[y][1] = WHITE
        px[y][30] = GRAY
    # Six lamps, four lit.
    for i in range(6):
        x0 = 3 + i * 5
        colour = LIME if i < 4 else RED
        for y in range(11, 21):
            for x in range(x0, x0 + 3):
                px[y][x] = colour
    # A caption bar above the gauge and a yellow spark.
    for x in range(4, 28):
        px[4][x] = BLACK
        px[5][x] = BLACK
    for y, x in ((25, 14), (26, 13), (26, 14), (26, 15), (27, 14)):
        px[y][x] = YELLOW
    return px

def ico(px):
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 4, 0, 32 * 16 + 32 * 4, 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for row in reversed(px):  # bottom-up
        for x in range(0, 32, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append((hi << 4) | lo)
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (1 if row[x] is None else 0)
        mask += struct.pack('>I', bits)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 16, 0, 1, 4, len(image), 22)
    return directory + image

with open('demo/MAINICON.ico', 'wb') as f:
    f.write(ico(picture()))
