#!/usr/bin/env python3
"""Draws the two pictures of the message page into site/images/.

ereer.gif (338 x 268): a calm panel with a warning sign.
_back.gif (56 x 15): a small "back" button.
Run from anywhere; the files are rewritten in place.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site", "images")


def lzw(indices, min_code_size):
    """GIF LZW: variable code size from min_code_size + 1 up to 12 bits."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, size = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    word = b""
    for i in indices:
        candidate = word + bytes([i])
        if candidate in table:
            word = candidate
            continue
        emit(table[word])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([k]): k for k in range(clear)}
            next_code, size = end + 1, min_code_size + 1
        word = bytes([i])
    if word:
        emit(table[word])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, width, height, palette, pixels):
    depth = max(1, math.ceil(math.log2(len(palette))))
    colours = 1 << depth
    palette = palette + [(0, 0, 0)] * (colours - len(palette))
    data = bytearray(b"GIF89a")
    data += width.to_bytes(2, "little") + height.to_bytes(2, "little")
    data += bytes([0x80 | (depth - 1), 0, 0])
    for r, g, b in palette:
        data += bytes([r, g, b])
    data += b"," + bytes(4) + width.to_bytes(2, "little") + height.to_bytes(2, "little") + b"\0"
    min_code_size = max(2, depth)
    data.append(min_code_size)
    stream = lzw(pixels, min_code_size)
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\0;"
    with open(path, "wb") as f:
        f.write(data)


def error_picture():
    w, h = 338, 268
    palette = [(255, 255, 255), (238, 242, 247), (204, 214, 226), (214, 64, 52), (255, 255, 255)]
    cx, cy, r = w / 2, h / 2 - 6, 70
    px = []
    for y in range(h):
        for x in range(w):
            c = 1
            if x < 6 or y < 6 or x >= w - 6 or y >= h - 6:
                c = 0
            elif x in (6, w - 7) or y in (6, h - 7):
                c = 2
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                c = 3
                # The exclamation mark: a bar and a dot.
                if abs(x - cx) <= 8 and cy - 44 <= y <= cy + 14:
                    c = 4
                if math.hypot(x - cx, y - (cy + 34)) <= 9:
                    c = 4
            px.append(c)
    write_gif(os.path.join(ROOT, "ereer.gif"), w, h, palette, px)


# 5 x 7 letters for the button's caption.
FONT = {
    "B": ["1110", "1001", "1001", "1110", "1001", "1001", "1110"],
    "A": ["0110", "1001", "1001", "1111", "1001", "1001", "1001"],
    "C": ["0111", "1000", "1000", "1000", "1000", "1000", "0111"],
    "K": ["1001", "1010", "1100", "1000", "1100", "1010", "1001"],
}


def back_button():
    w, h = 56, 15
    palette = [(255, 255, 255), (120, 134, 150), (232, 237, 243), (60, 72, 88)]
    px = [[2] * w for _ in range(h)]
    for x in range(w):
        px[0][x] = px[h - 1][x] = 1
    for y in range(h):
        px[y][0] = px[y][w - 1] = 1
    for corner_x, corner_y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        px[corner_y][corner_x] = 0
    # A left-pointing triangle.
    for i in range(5):
        for y in range(7 - i, 8 + i):
            px[y][6 + i] = 3
    x0 = 16
    for letter in "BACK":
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    px[4 + row][x0 + col] = 3
        x0 += 6
    write_gif(os.path.join(ROOT, "_back.gif"), w, h, palette, [c for row in px for c in row])


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    error_picture()
    back_button()
