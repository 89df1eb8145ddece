#!/usr/bin/env python3
"""Draws the pictures of the notice lists and the category overview into site/.

The row's cell background, the picture icon, the pin marker and the pin
digits 0-9, the new-notice badge, the search form's background band, the
overview's green band and its body background, the notice editors' ground
and the edges of their frame (for the members' and the administrators'
editors). Plain shapes, in the colours
of the rows that show them. Run from anywhere; the files are rewritten in
place.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_site_images import write_gif  # noqa: E402
from make_frame_images import write_jpeg, vertical_gradient  # noqa: E402

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site")

WHITE = (255, 255, 255)
RULE = (230, 230, 230)
RED = (214, 64, 52)
ORANGE = (240, 138, 36)
BLUE = (43, 92, 154)
GREEN = (82, 160, 92)
PALE_GREEN = (226, 240, 228)

# 5 x 7 glyphs.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
}


def gif(name, width, height, palette, draw):
    """draw(x, y) -> palette index."""
    write_gif(os.path.join(SITE, name), width, height, palette,
              [draw(x, y) for y in range(height) for x in range(width)])


def glyph_at(text, x0, y0):
    """A drawing function: 1 where a glyph of `text` (6 pixels apart) is set."""
    def lit(x, y):
        col, row = x - x0, y - y0
        if not (0 <= row < 7 and 0 <= col < 6 * len(text) and col % 6 < 5):
            return False
        return GLYPHS[text[col // 6]][row][col % 6] == "1"
    return lit


def row_pictures():
    # The cell background: white with a light rule at the foot of the row.
    gif("image/22.gif", 4, 24, [WHITE, RULE], lambda x, y: 1 if y == 23 else 0)

    # The picture icon: a small framed landscape.
    def picture(x, y):
        if x in (0, 13) or y in (0, 10):
            return 1
        if y >= 7 - abs(x - 5) // 2 and y < 10:
            return 2
        return 3 if (x - 10) ** 2 + (y - 3) ** 2 <= 2 else 0
    gif("images/num/pic.gif", 14, 11, [WHITE, BLUE, GREEN, ORANGE], picture)

    # The pin marker: a red pin head on a short needle.
    def pin(x, y):
        if (x - 5) ** 2 + (y - 3) ** 2 <= 9:
            return 1
        return 2 if x == 5 and 6 < y <= 10 else 0
    gif("images/num/jsq.gif", 11, 11, [WHITE, RED, BLUE], pin)

    for digit in "0123456789":
        lit = glyph_at(digit, 1, 2)
        gif("images/num/%s.gif" % digit, 7, 11, [WHITE, RED], lambda x, y, lit=lit: 1 if lit(x, y) else 0)

    # The new-notice badge: NEW in white on red.
    lit = glyph_at("NEW", 2, 2)
    gif("images/new.gif", 21, 11, [RED, WHITE], lambda x, y: 1 if lit(x, y) else 0)


def form_and_overview():
    write_jpeg(os.path.join(SITE, "images/line2.jpg"), 540, 30, vertical_gradient((247, 249, 252), (226, 233, 242), 30))
    gif("images/url/greenback.gif", 4, 20, [GREEN, PALE_GREEN], lambda x, y: 1 if y < 2 else 0)
    # The notice editors' ground; the administrators' editor names its own copy.
    for name in ("img/bg1.gif", "admin/img/bg1.gif"):
        gif(name, 8, 8, [WHITE, (244, 247, 244)], lambda x, y: 1 if (x + y) % 8 == 0 else 0)


def editor_frame_edges():
    """The left (_03, 17 wide) and right (_04, 18 wide) edges of the frame
    around the editor popups' forms: a blue rule with a light shade on the
    side of the form, tiled downwards."""
    shade = (226, 233, 242)

    def left(x, y):
        return 1 if x == 12 else (2 if x > 12 else 0)

    def right(x, y):
        return 1 if x == 5 else (2 if x < 5 else 0)
    for folder in ("images", "admin/img"):
        gif(folder + "/obj_waku3_03.gif", 17, 8, [WHITE, BLUE, shade], left)
        gif(folder + "/obj_waku3_04.gif", 18, 8, [WHITE, BLUE, shade], right)


if __name__ == "__main__":
    for folder in ("image", "images/num", "images/url", "img", "admin/img"):
        os.makedirs(os.path.join(SITE, folder), exist_ok=True)
    row_pictures()
    form_and_overview()
    editor_frame_edges()
