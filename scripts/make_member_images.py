#!/usr/bin/python3
"""Draws the pictures of the member pages (login, registration) into site/.

img/login.jpg (171 x 56): the login page's heading banner, with the words of
    its title, "用户登陆" (they need PIL and a CJK font, see heading_words.py:
    scripts/deps.sh python3-pil fonts-noto-cjk).
img/bg01.gif (8 x 8): the registration form's background tile.
images/form2_r3_c3.gif (9 x 9): the bullet of the login page's notes.
images/_login_ERR_r5_c3.gif (160 x 80): the registration check's error picture.
Run from anywhere; the files are rewritten in place.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.path.join(HERE, "..", "site")
sys.path.insert(0, HERE)
from make_site_images import write_gif  # noqa: E402


def login_banner():
    # A blue band that lightens to the right, an orange bar under it, the
    # page's title on the band.
    from heading_words import painted, words, as_pixels
    from make_frame_images import write_jpeg

    def colour(x, y):
        if y >= 48:
            return (255, 102, 0)
        t = (x // 8) / 21
        return (int(40 + 150 * t), int(90 + 120 * t), int(160 + 80 * t))
    image = words(painted(171, 56, colour), "用户登陆", (255, 255, 255), 22, left=12, middle=24,
                  shadow=(31, 69, 115))
    write_jpeg(os.path.join(SITE, "img", "login.jpg"), 171, 56, as_pixels(image))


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
    import heading_words  # noqa: F401  (fails at once, with how to mend it, without PIL or the font)
    os.makedirs(os.path.join(SITE, "img"), exist_ok=True)
    os.makedirs(os.path.join(SITE, "images"), exist_ok=True)
    login_banner()
    background_tile()
    bullet()
    registration_error_picture()
