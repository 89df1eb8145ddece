#!/usr/bin/python3
"""Draws the pictures of the shop pages into site/sdpic/ and site/img/.

The shop template is one grid of slices 111_r<row>_c<column>.jpg (named
after the row and first column where each slice starts, at the size of its
cell), the transparent spacer, the VIP badge, and the two pictures beside
the shop introduction and the contact card, the banner intro.jpg that stands
in for the intro movie; img/vip.gif marks a VIP on the card. Plain shapes in the site's blue, grey-blue and orange; the slices that
link a page carry its name (the words need PIL and a CJK font, see
heading_words.py: scripts/deps.sh python3-pil fonts-noto-cjk). Run from
anywhere; the files are rewritten in place.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_site_images import write_gif  # noqa: E402
from make_frame_images import write_jpeg, mix, in_circle  # noqa: E402
from make_home_images import SPACER  # noqa: E402
from heading_words import painted, words, as_pixels  # noqa: E402

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site")

BLUE = (43, 92, 154)
DARK_BLUE = (31, 69, 115)
LIGHT = (232, 238, 246)
PALE = (247, 249, 252)
ORANGE = (240, 138, 36)
WHITE = (255, 255, 255)

COLUMNS = [35, 16, 4, 4, 82, 89, 87, 92, 27, 63, 17, 17, 27, 42, 20, 41, 67, 7, 42]
ROWS = [57, 93, 43, 19, 35, 20, 52, 38, 188, 19, 239, 49, 9, 30, 23]

# (row, first column, last column, last row) of every slice the pages name.
SLICES = [
    (1, 1, 2, 1), (1, 3, 9, 1), (1, 10, 10, 1), (1, 11, 13, 1), (1, 14, 15, 1), (1, 16, 19, 1),
    (2, 1, 1, 3), (2, 12, 19, 2), (3, 12, 19, 4),
    (4, 1, 3, 5), (4, 4, 5, 5), (4, 6, 6, 5), (4, 7, 7, 5), (4, 8, 8, 5), (4, 9, 11, 5),
    (5, 12, 12, 8), (5, 13, 17, 7), (5, 18, 19, 7), (6, 1, 11, 6), (7, 1, 4, 15), (7, 5, 11, 12),
    (8, 13, 19, 8), (9, 12, 12, 9), (9, 13, 17, 9), (9, 18, 19, 9), (10, 12, 19, 10),
    (11, 12, 12, 15), (11, 13, 17, 11), (11, 18, 19, 11), (12, 13, 19, 13), (13, 5, 11, 15),
    (14, 13, 14, 14), (14, 15, 16, 14), (14, 17, 18, 14), (14, 19, 19, 14), (15, 13, 19, 15),
]


def size(row, first, last, last_row):
    return sum(COLUMNS[first - 1:last]), sum(ROWS[row - 1:last_row])


def painter(row, first):
    """The slice's look by where it stands."""
    if row == 1:  # light, so that the shop name reads on it
        return lambda x, y, w, h: mix(PALE, LIGHT, y / max(1, h - 1))
    if row in (2, 3) or (row == 4 and first >= 12):
        return lambda x, y, w, h: mix(BLUE, LIGHT, y / max(1, h - 1))
    if row == 4:  # the navigation bar: one orange button per link
        return lambda x, y, w, h: ORANGE if 3 <= y < h - 3 and 2 <= x < w - 2 else mix(ORANGE, WHITE, 0.6)
    if first == 5 and row in (7, 13):  # the content column
        return lambda x, y, w, h: WHITE
    if first in (13, 15, 17) and row in (5, 9, 11):  # the boxes on the right
        return lambda x, y, w, h: PALE if 2 <= x < w - 2 and 2 <= y < h - 2 else LIGHT
    if row == 14:
        return lambda x, y, w, h: mix(LIGHT, BLUE, 0.3) if 4 <= y < h - 4 else LIGHT
    return lambda x, y, w, h: LIGHT


def slices():
    folder = os.path.join(SITE, "sdpic")
    os.makedirs(folder, exist_ok=True)
    for row, first, last, last_row in SLICES:
        w, h = size(row, first, last, last_row)
        paint = painter(row, first)
        pixel = lambda x, y, paint=paint, w=w, h=h: paint(x, y, w, h)  # noqa: E731
        if (row, first) in LABELS:
            text, colour = LABELS[row, first]
            pixel = as_pixels(words(painted(w, h, pixel), text, colour, 13))
        write_jpeg(os.path.join(folder, "111_r%d_c%d.jpg" % (row, first)), w, h, pixel)
    with open(os.path.join(folder, "spacer.gif"), "wb") as f:
        f.write(SPACER)
    w, h = size(1, 16, 19, 1)
    write_jpeg(os.path.join(folder, "vip111_r1_c16.jpg"), w, h,
               lambda x, y: ORANGE if in_circle(x, y, w // 2, h // 2, 20) else mix(PALE, LIGHT, y / (h - 1)))
    for name, pw, ph in (("pic4.jpg", 98, 111), ("1pic5.jpg", 94, 93)):
        write_jpeg(os.path.join(folder, name), pw, ph,
                   lambda x, y, pw=pw, ph=ph: BLUE if in_circle(x, y, pw // 2, ph // 2, min(pw, ph) // 3) else LIGHT)


# Words on the linked slices.
LABELS = {
    (1, 10): ("网站首页", "#1f4573"), (1, 11): ("网站收录", "#1f4573"), (1, 14): ("帮助", "#1f4573"),
    (4, 4): ("店铺首页", "white"), (4, 6): ("商品展示", "white"), (4, 7): ("信息列表", "white"),
    (4, 8): ("给我留言", "white"), (4, 9): ("联系方式", "white"),
    (14, 13): ("网站首页", "#1f4573"), (14, 15): ("网站收录", "#1f4573"), (14, 17): ("帮助", "#1f4573"),
}


def intro_banner():
    """The shop front's banner (481 x 136), shown where the intro movie
    sdpic/intro.swf cannot play: a blue band fading to light, an orange
    shop sign and the words of the shop pages."""
    w, h = 481, 136

    def draw(x, y):
        c = mix(BLUE, DARK_BLUE, y / (h - 1))
        if x > 300:
            c = mix(c, LIGHT, (x - 300) / 181 * 0.35)
        if (abs(x - 68) <= 36 and 52 <= y <= 100) or (y < 52 and abs(x - 68) <= y - 10):
            c = ORANGE  # a roof over a shop
            if abs(x - 68) <= 10 and 72 <= y <= 100:
                c = DARK_BLUE  # its door
        if y in (h - 6, h - 5) and 130 <= x <= 460:
            c = ORANGE
        return c
    image = words(painted(w, h, draw), "商家店铺", WHITE, 34, left=130, middle=52, shadow=DARK_BLUE)
    image = words(image, "诚信经营 · 在线交流", LIGHT, 18, left=132, middle=98)
    write_jpeg(os.path.join(SITE, "sdpic", "intro.jpg"), w, h, as_pixels(image))


def vip_mark():
    palette = [WHITE, ORANGE]
    write_gif(os.path.join(SITE, "img", "vip.gif"), 16, 16, palette,
              [1 if in_circle(x, y, 8, 8, 6) else 0 for y in range(16) for x in range(16)])


if __name__ == "__main__":
    slices()
    intro_banner()
    vip_mark()
