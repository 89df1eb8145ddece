#!/usr/bin/env python3
"""Draws the pictures of the member centre's pages into site/img/.

gggbg.jpg (214 x 8): the plain ground of the member menu column, tiled down
    the left cell of the member pages.
alipaybutton.gif (130 x 38): the payment button of the status page.
user_icon.gif (9 x 9): the mark before the first figure of a row.
user_dot.gif (5 x 5): the bullet before a prop's description.
../image/bg.gif (214 x 8): the same ground for the left cell of the prop and
    shop-settings pages; line_01.gif (12 x 8): the dotted rule beside it.
Run from anywhere; the files are rewritten in place.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_site_images import FONT, write_gif  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site", "img")

FONT = dict(FONT)
FONT.update({
    "P": ["1110", "1001", "1001", "1110", "1000", "1000", "1000"],
    "Y": ["1001", "1001", "0110", "0100", "0100", "0100", "0100"],
})

# The standard luminance DC table of the JPEG standard (Annex K.3).
DC_COUNTS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_SYMBOLS = list(range(12))


def canonical_codes(counts, symbols):
    codes, code, k = {}, 0, 0
    for length, n in enumerate(counts, start=1):
        for _ in range(n):
            codes[symbols[k]] = (code, length)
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
                    self.out.append(0)  # byte stuffing
                self.acc, self.n = 0, 0

    def flush(self):
        while self.n:
            self.put(1, 1)
        return bytes(self.out)


def segment(marker, payload):
    return bytes([0xFF, marker]) + (len(payload) + 2).to_bytes(2, "big") + payload


def write_plain_jpeg(path, width, height, rgb):
    """A baseline JPEG of one colour: every block holds its DC term only."""
    r, g, b = rgb
    levels = [0.299 * r + 0.587 * g + 0.114 * b,
              128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
              128 + 0.5 * r - 0.418688 * g - 0.081312 * b]
    dc = [round(8 * (v - 128)) for v in levels]  # F(0,0) of a flat block, quantised by 1
    dc_codes = canonical_codes(DC_COUNTS, DC_SYMBOLS)
    eob = (0, 1)  # the one AC symbol, 0x00, coded as the single bit 0

    data = bytearray(b"\xFF\xD8")
    data += segment(0xE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0")
    data += segment(0xDB, b"\0" + bytes([1] * 64))
    sof = bytes([8]) + height.to_bytes(2, "big") + width.to_bytes(2, "big") + b"\x03"
    sof += b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"
    data += segment(0xC0, sof)
    data += segment(0xC4, b"\x00" + bytes(DC_COUNTS) + bytes(DC_SYMBOLS))
    data += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    data += segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00")

    bits = BitWriter()
    previous = [0, 0, 0]
    for _ in range(((width + 7) // 8) * ((height + 7) // 8)):
        for c in range(3):
            diff = dc[c] - previous[c]
            previous[c] = dc[c]
            size = abs(diff).bit_length()
            code, length = dc_codes[size]
            bits.put(code, length)
            if size:
                bits.put(diff if diff > 0 else diff + (1 << size) - 1, size)
            bits.put(*eob)
    data += bits.flush()
    data += b"\xFF\xD9"
    with open(path, "wb") as f:
        f.write(data)


def payment_button():
    w, h = 130, 38
    palette = [(255, 255, 255), (204, 102, 0), (255, 153, 51), (255, 255, 255)]
    px = [[2] * w for _ in range(h)]
    for x in range(w):
        px[0][x] = px[h - 1][x] = 1
    for y in range(h):
        px[y][0] = px[y][w - 1] = 1
    # "PAY" in letters drawn at three times their size, centred.
    scale, letters = 3, "PAY"
    text_w = (len(letters) * 5 - 1) * scale
    x0, y0 = (w - text_w) // 2, (h - 7 * scale) // 2
    for letter in letters:
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            px[y0 + row * scale + dy][x0 + col * scale + dx] = 3
        x0 += 5 * scale
    write_gif(os.path.join(ROOT, "alipaybutton.gif"), w, h, palette, [c for row in px for c in row])


def square(name, size, colour):
    palette = [(255, 255, 255), colour]
    px = [1 if 0 < x < size - 1 and 0 < y < size - 1 else 0 for y in range(size) for x in range(size)]
    write_gif(os.path.join(ROOT, name), size, size, palette, px)


def column_ground_and_divider():
    """The ground of the left cell of the prop and shop-settings pages (the
    member menu's colour) and the dotted rule between their columns."""
    site = os.path.join(ROOT, "..")
    os.makedirs(os.path.join(site, "image"), exist_ok=True)
    write_gif(os.path.join(site, "image", "bg.gif"), 214, 8, [(243, 246, 250), (243, 246, 250)], [0] * (214 * 8))
    write_gif(os.path.join(ROOT, "line_01.gif"), 12, 8, [(255, 255, 255), (183, 195, 209)],
              [1 if x == 6 and y % 4 < 2 else 0 for y in range(8) for x in range(12)])


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    write_plain_jpeg(os.path.join(ROOT, "gggbg.jpg"), 214, 8, (243, 246, 250))
    column_ground_and_divider()
    payment_button()
    square("user_icon.gif", 9, (31, 78, 140))
    square("user_dot.gif", 5, (204, 82, 0))
