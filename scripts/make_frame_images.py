#!/usr/bin/python3
"""Draws the pictures of the page frame (headers, columns, footer) into site/.

Shapes in the site's blue, light grey-blue and orange. The headings of the
columns' boxes, the post button and the guestbook banner carry the words the
pages give them (the block's title, the menu's "发布信息", the footer's
"客户留言"); the logo, whose name is a setting, stays a plain shape.
JPEG slices of the banner and the left column go to toppic/ and img/,
GIF banners and icons to image/ and img/; the 88 x 31 link logo to
image/logo.gif, the maintenance pages' ground to images/dj_bg.gif.

The words need PIL and a CJK font (see heading_words.py):
    scripts/deps.sh python3-pil fonts-noto-cjk
Run from anywhere; the files are rewritten in place.
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_site_images import write_gif  # noqa: E402

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site")

BLUE = (43, 92, 154)
DARK_BLUE = (31, 69, 115)
LIGHT = (232, 238, 246)
PALE = (247, 249, 252)
RULE = (183, 195, 209)
ORANGE = (240, 138, 36)
WHITE = (255, 255, 255)
RED = (214, 64, 52)


# ---- A small baseline JPEG writer (YCbCr 4:4:4, flat quantisation) ----

def _zigzag():
    order = []
    for s in range(15):
        cells = [(y, s - y) for y in range(8) if 0 <= s - y < 8]
        if s % 2 == 0:
            cells.reverse()  # even diagonals run upwards
        order += [y * 8 + x for y, x in cells]
    return order


ZIGZAG = _zigzag()
COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
SCALE = [math.sqrt(0.5) if u == 0 else 1.0 for u in range(8)]
QUANT = 4
# Every symbol gets a code of one fixed length: 12 DC categories in 4 bits,
# the 162 AC symbols (EOB, ZRL, run/size pairs) in 8 bits.
DC_SYMBOLS = list(range(12))
AC_SYMBOLS = [0x00, 0xF0] + [(r << 4) | s for r in range(16) for s in range(1, 11)]
DC_CODES = {sym: (i, 4) for i, sym in enumerate(DC_SYMBOLS)}
AC_CODES = {sym: (i, 8) for i, sym in enumerate(AC_SYMBOLS)}


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def write(self, value, length):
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
            self.write(1, 1)  # pad with ones


def _category(v):
    v = abs(v)
    size = 0
    while v:
        size += 1
        v >>= 1
    return size


def _amplitude(v, size):
    return v if v >= 0 else v + (1 << size) - 1


def _dct(block):
    rows = [[sum(block[y * 8 + x] * COS[u][x] for x in range(8)) for u in range(8)] for y in range(8)]
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            out[v * 8 + u] = 0.25 * SCALE[u] * SCALE[v] * sum(rows[y][u] * COS[v][y] for y in range(8))
    return out


def write_jpeg(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b)."""
    planes = [[], [], []]
    for y in range(height):
        for x in range(width):
            r, g, b = pixel(x, y)
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b)
            planes[1].append(-0.1687 * r - 0.3313 * g + 0.5 * b + 128)
            planes[2].append(0.5 * r - 0.4187 * g - 0.0813 * b + 128)
    bits = BitWriter()
    previous_dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = []
                for y in range(8):
                    yy = min(by + y, height - 1)  # edges repeat into the padding
                    for x in range(8):
                        block.append(planes[c][yy * width + min(bx + x, width - 1)] - 128)
                coefficients = _dct(block)
                q = [int(round(coefficients[i] / QUANT)) for i in ZIGZAG]
                diff = q[0] - previous_dc[c]
                previous_dc[c] = q[0]
                size = _category(diff)
                bits.write(*DC_CODES[size])
                if size:
                    bits.write(_amplitude(diff, size), size)
                run = 0
                for v in q[1:]:
                    if v == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.write(*AC_CODES[0xF0])
                        run -= 16
                    size = _category(v)
                    bits.write(*AC_CODES[(run << 4) | size])
                    bits.write(_amplitude(v, size), size)
                    run = 0
                if run:
                    bits.write(*AC_CODES[0x00])
    bits.flush()

    def segment(marker, payload):
        return struct.pack(">HH", marker, len(payload) + 2) + payload

    def huffman_table(kind_id, symbols, length):
        counts = [0] * 16
        counts[length - 1] = len(symbols)
        return bytes([kind_id]) + bytes(counts) + bytes(symbols)

    data = bytearray(b"\xff\xd8")
    data += segment(0xFFE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0")
    data += segment(0xFFDB, bytes([0]) + bytes([QUANT] * 64))
    data += segment(0xFFC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]))
    data += segment(0xFFC4, huffman_table(0x00, DC_SYMBOLS, 4) + huffman_table(0x10, AC_SYMBOLS, 8))
    data += segment(0xFFDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]))
    data += bits.out
    data += b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(data)


# ---- Drawing helpers ----

def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vertical_gradient(top, bottom, height):
    return lambda x, y: mix(top, bottom, y / max(1, height - 1))


def jpeg(name, width, height, pixel):
    write_jpeg(os.path.join(SITE, name), width, height, pixel)


def gif(name, width, height, palette, draw):
    """draw(x, y) -> palette index."""
    write_gif(os.path.join(SITE, name), width, height, palette,
              [draw(x, y) for y in range(height) for x in range(width)])


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


# ---- The banner slices ----

def banner_slices():
    def logo(x, y):
        c = mix(BLUE, DARK_BLUE, x / 168)
        if in_circle(x, y, 32, 31, 20):
            c = WHITE
            if in_circle(x, y, 32, 31, 9):
                c = ORANGE
        for top in (18, 29, 40):  # three lines standing for the site's name
            if top <= y < top + 5 and 62 <= x < 150 - (top - 18) * 2:
                c = WHITE
        return c

    jpeg("toppic/top_r1_c1.jpg", 169, 63, logo)
    jpeg("toppic/top_r1_c2.jpg", 591, 6, lambda x, y: BLUE)

    def navigation(x, y):
        return RULE if y == 56 else mix(PALE, LIGHT, y / 55)

    jpeg("toppic/top_r2_c4.jpg", 591, 57, navigation)

    def bar_left(x, y):
        c = DARK_BLUE
        d = math.hypot(x - 33, y - 13)
        if 6 <= d <= 9:
            c = ORANGE  # a magnifier's ring
        if 0 <= x - 39 == y - 19 <= 6 or 0 <= x - 40 == y - 19 <= 6:
            c = ORANGE  # and its handle
        return c

    jpeg("toppic/top_r5_c1.jpg", 70, 30, bar_left)
    jpeg("toppic/top_r5_c2.jpg", 690, 30, vertical_gradient(BLUE, DARK_BLUE, 30))
    jpeg("image/bg.jpg", 100, 100, lambda x, y: (230, 234, 240) if (x + y) % 10 == 0 else (238, 241, 245))


# ---- The left column ----

def left_column():
    def post_button(x, y):
        if x < 2 or y < 2 or x > 211 or y > 47:
            return (238, 241, 245)
        c = mix(ORANGE, (214, 110, 20), y / 47)
        if (abs(x - 30) <= 3 and 13 <= y <= 37) or (abs(y - 25) <= 3 and 18 <= x <= 42):
            c = WHITE  # a plus sign
        return c

    from heading_words import painted, words, as_pixels
    jpeg("img/addxx.jpg", 214, 50, as_pixels(
        words(painted(214, 50, post_button), "发布信息", WHITE, 22, left=52, right=204, middle=25,
              shadow=(214, 110, 20))))

    def heading(mark, title):
        def draw(x, y):
            c = mix(BLUE, DARK_BLUE, y / 32)
            if mark(x, y):
                c = ORANGE
            return c
        return as_pixels(words(painted(214, 33, draw), title, WHITE, 15, left=30, middle=16, shadow=DARK_BLUE))

    # The everyday-tools box (its pictures are named after it, bianmin) and
    # the recommended notices.
    jpeg("img/bianmin_1.jpg", 214, 33,
         heading(lambda x, y: 8 <= x <= 20 and 10 <= y <= 22 and (x + y) % 4 < 2, "便民服务"))
    jpeg("img/gggtui_1.jpg", 214, 33,
         heading(lambda x, y: abs(x - 14) + abs(y - 16) <= 7, "信息推荐"))
    edge = lambda x, y: BLUE if x in (0, 5) else PALE  # noqa: E731
    for name in ("img/bianmin_2.jpg", "img/bianmin_4.jpg", "img/gggtui_2.jpg", "img/gggtui_3.jpg"):
        jpeg(name, 6, 20, edge)
    jpeg("img/bianmin_3.jpg", 202, 20, lambda x, y: PALE)
    bottom = lambda x, y: BLUE if y >= 6 or x in (0, 213) else PALE  # noqa: E731
    jpeg("img/bianmin_5.jpg", 214, 8, bottom)
    jpeg("img/gggtui_4.jpg", 214, 8, bottom)


# ---- GIF banners and icons ----

BANNER_PALETTE = [LIGHT, BLUE, ORANGE, WHITE, RULE, DARK_BLUE, (0, 0, 0), (0, 0, 0)]


def banner(name, width, icon, title):
    """A light panel with a blue tab, an orange icon on it, the block's title
    and a rule."""
    from heading_words import painted, words, as_palette

    def draw(x, y):
        if y >= 50:
            return BLUE
        if x < 52:
            return ORANGE if icon(x - 26, y - 25) else BLUE
        return LIGHT
    image = words(painted(width, 52, draw), title, DARK_BLUE, 18, left=64, middle=25)
    palette, pixels = as_palette(image)
    write_gif(os.path.join(SITE, name), width, 52, palette, pixels)


def banners():
    icons = {
        "image/go.gif": lambda dx, dy: 0 <= dx + 10 <= 16 and abs(dy) <= 4 or 6 <= dx + 10 and abs(dy) <= 16 - (dx + 10),
        "image/dianpu.gif": lambda dx, dy: (abs(dx) <= 12 and -2 <= dy <= 12) or (dy < -2 and abs(dx) <= dy + 16),
        "image/lei.gif": lambda dx, dy: abs(dx) + abs(dy) <= 13 or (abs(dx) <= 3 or abs(dy) <= 3) and max(abs(dx), abs(dy)) <= 16,
        "image/pinglun.gif": lambda dx, dy: (abs(dx) <= 15 and -10 <= dy <= 6) or (0 <= dy - 6 <= 6 and -10 <= dx <= -10 + (12 - (dy - 6))),
        "image/ji.gif": lambda dx, dy: in_circle(dx, dy, -6, 0, 9) or in_circle(dx, dy, 6, 0, 9),
        "image/min.gif": lambda dx, dy: abs(dx) <= 14 and abs(dy) <= 14 and (dx + 14) % 10 < 7 and (dy + 14) % 10 < 7,
        "image/tongji.gif": lambda dx, dy: any(lo <= dx <= lo + 5 and dy >= 14 - h for lo, h in ((-14, 12), (-5, 22), (4, 17))) and dy <= 14,
        "image/hui.gif": lambda dx, dy: in_circle(dx, dy, 0, -7, 7) or (dy >= 3 and dy <= 15 and abs(dx) <= dy - 1),
    }
    # Each box's title; the member menu's banner names the member centre, and
    # the tools box is the everyday (bianmin) services, as its pictures say.
    titles = {
        "image/go.gif": "用户登陆", "image/dianpu.gif": "商家店铺", "image/lei.gif": "信息推荐",
        "image/pinglun.gif": "最新回复", "image/ji.gif": "诚征合作", "image/min.gif": "便民服务",
        "image/tongji.gif": "信息统计", "image/hui.gif": "会员中心",
    }
    for name, icon in icons.items():
        banner(name, 200 if name == "image/hui.gif" else 186, icon, titles[name])

    from heading_words import painted, words, as_palette

    def guestbook(x, y):
        if x < 2 or y < 2 or x >= 176 or y >= 101:
            return BLUE
        bubble = 20 <= x <= 158 and 16 <= y <= 70 or (70 < y <= 88 and 40 <= x <= 40 + (88 - y))
        return WHITE if bubble else LIGHT
    palette, pixels = as_palette(words(painted(178, 103, guestbook), "客户留言", BLUE, 22, left=20, right=159,
                                       middle=42))
    write_gif(os.path.join(SITE, "image/ju.gif"), 178, 103, palette, pixels)

    gif("img/dian.gif", 16, 16, [WHITE, ORANGE, (214, 110, 20), (0, 0, 0)],
        lambda x, y: 1 if abs(x - 7.5) + abs(y - 7.5) <= 6 else (2 if abs(x - 7.5) + abs(y - 7.5) <= 7.5 else 0))

    letters = {
        "H": ["10001", "10001", "11111", "10001", "10001"],
        "O": ["01110", "10001", "10001", "10001", "01110"],
        "T": ["11111", "00100", "00100", "00100", "00100"],
    }

    def hot(x, y):
        col = x - 2
        if 1 <= y <= 5 and 0 <= col < 17 and col % 6 < 5:
            glyph = letters["HOT"[col // 6]]
            return 1 if glyph[y - 1][col % 6] == "1" else 0
        return 0
    gif("img/hot.gif", 21, 7, [RED, WHITE], hot)


# ---- The link logo and the maintenance pages' ground ----

def logo_and_ground():
    # The 88 x 31 button other sites link back with (the directory's add
    # page offers it): the banner's logo shape on a framed blue ground.
    def logo(x, y):
        if x in (0, 87) or y in (0, 30):
            return 3
        if in_circle(x, y, 15, 15, 10):
            return 2 if in_circle(x, y, 15, 15, 4) else 1
        for top in (8, 14, 20):
            if top <= y < top + 3 and 32 <= x < 80 - (top - 8) * 2:
                return 1
        return 0
    gif("image/logo.gif", 88, 31, [BLUE, WHITE, ORANGE, DARK_BLUE], logo)

    # The administration's maintenance pages: a pale lavender tile with a
    # faint diagonal, the colour of the administration frames.
    gif("images/dj_bg.gif", 8, 8, [(218, 218, 233), (208, 208, 226)], lambda x, y: 1 if (x + y) % 8 == 0 else 0)


if __name__ == "__main__":
    import heading_words  # noqa: F401  (fails at once, with how to mend it, without PIL or the font)
    for folder in ("toppic", "image", "images", "img"):
        os.makedirs(os.path.join(SITE, folder), exist_ok=True)
    banner_slices()
    left_column()
    banners()
    logo_and_ground()
