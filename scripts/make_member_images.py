#!/usr/bin/env python3
"""Draws the pictures of the member pages (login, registration) into site/.

img/login.jpg (171 x 56): the login page's heading banner.
img/bg01.gif (8 x 8): the registration form's background tile.
images/form2_r3_c3.gif (9 x 9): the bullet of the login page's notes.
images/_login_ERR_r5_c3.gif (160 x 80): the registration check's error picture.
Run from anywhere; the files are rewritten in place.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.path.join(HERE, "..", "site")
sys.path.insert(0, HERE)
from make_site_images import write_gif  # noqa: E402


# ---- A baseline JPEG of flat 8 x 8 blocks (every block one colour, so only
# the DC coefficient is coded; enough for plain panels and bands).

DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_EOB_ONLY = ([1] + [0] * 15, [0x00])
QUANT = 8


def huffman_codes(table):
    bits, values = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        while self.n:
            self.put(1, 1)
        return bytes(self.out)


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def huffman_segment(table_class, table_id, table):
    bits, values = table
    return bytes([(table_class << 4) | table_id]) + bytes(bits) + bytes(values)


def write_flat_jpeg(path, width, height, block_colour):
    """block_colour(bx, by) gives the (r, g, b) of the 8 x 8 block."""
    data = bytearray(b"\xff\xd8")
    data += segment(0xE0, b"JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for qid in (0, 1):
        data += segment(0xDB, bytes([qid]) + bytes([QUANT] * 64))
    data += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                    bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    data += segment(0xC4, huffman_segment(0, 0, DC_LUMA) + huffman_segment(0, 1, DC_CHROMA) +
                    huffman_segment(1, 0, AC_EOB_ONLY) + huffman_segment(1, 1, AC_EOB_ONLY))
    data += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    dc_codes = [huffman_codes(DC_LUMA), huffman_codes(DC_CHROMA), huffman_codes(DC_CHROMA)]
    eob = huffman_codes(AC_EOB_ONLY)[0]
    writer, previous = BitWriter(), [0, 0, 0]
    for by in range((height + 7) // 8):
        for bx in range((width + 7) // 8):
            r, g, b = block_colour(bx, by)
            ycc = (0.299 * r + 0.587 * g + 0.114 * b,
                   128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                   128 + 0.5 * r - 0.418688 * g - 0.081312 * b)
            for c in range(3):
                dc = round(8 * (ycc[c] - 128) / QUANT)
                diff, previous[c] = dc - previous[c], dc
                size = abs(diff).bit_length()
                writer.put(*dc_codes[c][size])
                if size:
                    writer.put(diff if diff > 0 else diff + (1 << size) - 1, size)
                writer.put(*eob)
    data += writer.flush() + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(data)


def login_banner():
    # A blue band that lightens to the right, an orange bar under it.
    def colour(bx, by):
        if by == 6:
            return (255, 102, 0)
        t = bx / 21
        return (int(40 + 150 * t), int(90 + 120 * t), int(160 + 80 * t))
    write_flat_jpeg(os.path.join(SITE, "img", "login.jpg"), 171, 56, colour)


def background_tile():
    palette = [(238, 238, 238), (230, 230, 230)]
    px = [1 if (x + y) % 4 == 0 else 0 for y in range(8) for x in range(8)]
    write_gif(os.path.join(SITE, "img", "bg01.gif"), 8, 8, palette, px)


def bullet():
    palette = [(255, 255, 255), (255, 102, 0)]
    px = []
    for y in range(9):
        for x in range(9):
            # A small right-pointing triangle.
            px.append(1 if 2 <= x <= 6 and abs(y - 4) <= 6 - x else 0)
    write_gif(os.path.join(SITE, "images", "form2_r3_c3.gif"), 9, 9, palette, px)


def registration_error_picture():
    w, h = 160, 80
    palette = [(255, 255, 255), (238, 242, 247), (204, 214, 226), (214, 64, 52)]
    cx, cy, r = 40, 40, 24
    px = []
    for y in range(h):
        for x in range(w):
            c = 1
            if x in (0, w - 1) or y in (0, h - 1):
                c = 2
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                c = 3
                # A white cross in the red disc.
                if abs(abs(x - cx) - abs(y - cy)) <= 3 and abs(x - cx) <= 12:
                    c = 0
            elif 76 <= x <= 144 and y in (30, 31, 38, 39, 46, 47):
                c = 2
            px.append(c)
    write_gif(os.path.join(SITE, "images", "_login_ERR_r5_c3.gif"), w, h, palette, px)


if __name__ == "__main__":
    os.makedirs(os.path.join(SITE, "img"), exist_ok=True)
    os.makedirs(os.path.join(SITE, "images"), exist_ok=True)
    login_banner()
    background_tile()
    bullet()
    registration_error_picture()
