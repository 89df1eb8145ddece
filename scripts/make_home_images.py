#!/usr/bin/python3
"""Draws the pictures of the home page into site/.

The sliced picture grid in indexpic/ (headings of the blocks, strips between
them, the banner and the post-notice button, the transparent spacer), the
category boxes' list icon, the showcase's picture frame and the three
advertisement pictures in ad/. Shapes in the site's blue, light grey-blue and
orange; each heading carries the title the page gives its block (a category
box the category's name), the post button the menu's "发布信息"; the strips
whose blocks have no title stay plain. Sizes are the ones the page writes.

The words need PIL and a CJK font (see heading_words.py):
    scripts/deps.sh python3-pil fonts-noto-cjk
Run from anywhere; the files are rewritten in place.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_site_images import write_gif  # noqa: E402
from make_frame_images import write_jpeg, mix, in_circle  # noqa: E402

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site")

BLUE = (43, 92, 154)
DARK_BLUE = (31, 69, 115)
LIGHT = (232, 238, 246)
PALE = (247, 249, 252)
RULE = (183, 195, 209)
ORANGE = (240, 138, 36)
DARK_ORANGE = (214, 110, 20)
WHITE = (255, 255, 255)

# The 1 x 1 transparent GIF every sliced design carries.
SPACER = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
          b"!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;")


def jpeg(name, width, height, pixel):
    write_jpeg(os.path.join(SITE, name), width, height, pixel)


def gif(name, width, height, palette, draw):
    write_gif(os.path.join(SITE, name), width, height, palette,
              [draw(x, y) for y in range(height) for x in range(width)])


# Marks standing in front of a heading, one per kind of block.
MARKS = [
    lambda dx, dy: abs(dx) <= 6 and abs(dy) <= 6,                 # square
    lambda dx, dy: abs(dx) + abs(dy) <= 8,                        # diamond
    lambda dx, dy: dx * dx + dy * dy <= 49,                       # disc
    lambda dx, dy: dy <= 6 and abs(dx) <= (dy + 8) * 0.6,         # triangle
]


def heading(name, width, height, mark=0, title=None):
    """A blue bar with an orange mark, the block's title in white and a rule;
    without a title, a white bar where one would stand."""
    centre = height // 2

    def draw(x, y):
        if y == height - 1:
            return ORANGE
        c = mix(BLUE, DARK_BLUE, y / max(1, height - 2))
        if MARKS[mark % len(MARKS)](x - 16, y - centre):
            c = ORANGE
        if title is None and 32 <= x <= min(width - 16, 120) and centre - 3 <= y <= centre + 2:
            c = WHITE
        return c

    if title is None:
        jpeg("indexpic/" + name, width, height, draw)
        return
    from heading_words import painted, words, as_pixels
    image = words(painted(width, height, draw), title, WHITE, 15 if height >= 34 else 14,
                  left=32, middle=centre, shadow=DARK_BLUE)
    jpeg("indexpic/" + name, width, height, as_pixels(image))


def strip(name, width, height):
    """A pale band edged in the rule colour."""
    jpeg("indexpic/" + name, width, height,
         lambda x, y: RULE if y in (0, height - 1) and height > 2 else (LIGHT if y < height / 2 else PALE))


def grid():
    with open(os.path.join(SITE, "indexpic", "spacer.gif"), "wb") as f:
        f.write(SPACER)

    heading("index_r2_c1.jpg", 214, 38, 0, "本站公告")
    heading("index_r3_c11.jpg", 213, 30, 1, "信息推荐")
    heading("index_r7_c2.jpg", 202, 30, 2, "信息统计")
    heading("index_r7_c4.jpg", 333, 30, 3, "最新信息")
    heading("index_r10_c1.jpg", 760, 30, 1, "图片推荐")
    heading("index_r14_c1.jpg", 250, 35, 2, "其他类别")
    heading("index_r14_c6.jpg", 250, 35, 0, "商家店铺")
    heading("index_r17_c7.jpg", 228, 44, 3, "行业信息")
    # The four boxes of each band, left and middle column, upper and lower.
    boxes = {23: ("家用电器", "生活服务"), 25: ("房产信息", "艺术收藏"),
             31: ("电脑产品", "车辆交通"), 34: ("通讯产品", "求职招聘")}
    for i, (row, (left, middle)) in enumerate(boxes.items()):
        heading("index_r%d_c2.jpg" % row, 227, 28, i, left)
        heading("index_r%d_c7.jpg" % row, 228, 28, i + 1, middle)
    heading("index_r27_c9.jpg", 260, 35, 2, "婚姻交友")   # under its box
    heading("index_r33_c10.jpg", 241, 35, 3, "校园专区")  # under its box
    heading("index_r37_c10.jpg", 250, 35, 0, "网游交易")  # under its box
    heading("index_r40_c1.jpg", 760, 47, 1)   # the advertising band
    heading("index_r41_c2.jpg", 479, 33, 2, "网址导航")
    heading("index_r46_c1.jpg", 760, 49, 3)   # link advertisements

    # The left edge of the upper band, repeated down its cell.
    jpeg("indexpic/index_r3_c1.jpg", 12, 20, lambda x, y: BLUE if x == 0 else (LIGHT if x < 4 else WHITE))
    for name, width, height in (("index_r12_c1.jpg", 760, 8), ("index_r14_c9.jpg", 260, 35),
                                ("index_r15_c1.jpg", 510, 6), ("index_r21_c1.jpg", 760, 8),
                                ("index_r22_c1.jpg", 760, 20), ("index_r27_c1.jpg", 500, 35),
                                ("index_r29_c1.jpg", 760, 10), ("index_r37_c1.jpg", 510, 35),
                                ("index_r43_c1.jpg", 760, 8), ("index_r48_c1.jpg", 751, 8)):
        strip(name, width, height)

    def post_button(x, y):
        if x < 3 or y < 3 or x > 209 or y > 51:
            return WHITE
        c = mix(ORANGE, DARK_ORANGE, y / 51)
        if (abs(x - 32) <= 3 and 15 <= y <= 41) or (abs(y - 28) <= 3 and 19 <= x <= 45):
            c = WHITE  # a plus sign
        return c

    from heading_words import painted, words, as_pixels
    image = words(painted(213, 55, post_button), "发布信息", WHITE, 22, left=56, right=204, middle=28,
                  shadow=DARK_ORANGE)
    jpeg("indexpic/index_r2_c11.jpg", 213, 55, as_pixels(image))

    # The banner: a light panel with a sun over rolling hills.
    palette = [LIGHT, BLUE, DARK_BLUE, ORANGE, WHITE, RULE, PALE, DARK_ORANGE]

    def banner(x, y):
        if x < 2 or y < 2 or x > 330 or y > 140:
            return 1
        if in_circle(x, y, 250, 50, 24):
            return 3 if not in_circle(x, y, 250, 50, 20) else 7
        if y > 100 + 12 * ((x / 40.0) % 2 - 1) ** 2:
            return 2 if y > 120 + 6 * ((x / 25.0) % 2 - 1) ** 2 else 1
        if 30 <= x <= 180 and (40 <= y <= 49 or 60 <= y <= 65):
            return 4
        return 6 if y < 70 else 0

    gif("indexpic/index_r2_c4.gif", 333, 143, palette, banner)


def small_pictures():
    gif("image/Ico_List.gif", 12, 12, [WHITE, ORANGE, BLUE],
        lambda x, y: 1 if 3 <= x <= 8 and abs(y - 5.5) <= (9 - x) * 0.6 else 0)

    def frame(x, y):
        if x < 2 or y < 2 or x > 110 or y > 119:
            return RULE
        if 6 <= x <= 93 and 8 <= y <= 113:
            return LIGHT
        return WHITE

    jpeg("images/tupian.jpg", 113, 122, frame)

    palette = [PALE, BLUE, ORANGE, WHITE, RULE, DARK_BLUE, (0, 0, 0), (0, 0, 0)]

    def advert(width, height):
        def draw(x, y):
            if x == 0 or y == 0 or x == width - 1 or y == height - 1:
                return 4
            if in_circle(x, y, height // 2 + 2, height // 2, height // 3):
                return 2
            if height + 6 <= x <= width - 12 and abs(y - height // 2) <= 2:
                return 1
            return 0
        return draw

    for name, width, height in (("ad/adceshi.gif", 217, 45), ("ad/adceshi2.gif", 236, 58), ("ad/ggwtg4.gif", 88, 31)):
        gif(name, width, height, palette, advert(width, height))


def no_picture():
    """What the showcase shows for a recommended notice that has no picture
    (82 x 102, the size of its pictures): a pale ground with a plain picture
    sign, a sun over two hills, in the rule's grey-blue."""
    palette = [PALE, RULE, LIGHT, ORANGE]

    def draw(x, y):
        if x == 0 or y == 0 or x == 81 or y == 101:
            return 1
        if 16 <= x <= 65 and 34 <= y <= 67:
            if x in (16, 65) or y in (34, 67):
                return 1
            if in_circle(x, y, 52, 44, 5):
                return 3
            if y >= 48 + abs(x - 30) or y >= 55 + 0.8 * abs(x - 50):  # the two hills
                return 1
            return 2
        return 0

    gif("images/nopic.gif", 82, 102, palette, draw)


if __name__ == "__main__":
    import heading_words  # noqa: F401  (fails at once, with how to mend it, without PIL or the font)
    for folder in ("indexpic", "image", "images", "ad"):
        os.makedirs(os.path.join(SITE, folder), exist_ok=True)
    grid()
    small_pictures()
    no_picture()
