"""Words on the heading pictures, drawn with PIL in a CJK font.

Needs Debian's python3-pil and a CJK font (fonts-noto-cjk, or
fonts-wqy-microhei); `scripts/deps.sh python3-pil fonts-noto-cjk` installs
what is missing. They serve Debian's own /usr/bin/python3, which is why the
generators that draw words name it in their first line. The font is needed
only here: the site itself serves the finished pictures.

A picture is drawn as before by its pixel function; `painted` turns that
function into a PIL image, `write` puts the words on it and hands the result
back as a pixel function (JPEG) or as palette and indices (GIF) to the
generators' own writers, so the files keep their format.
"""
import os
import sys

FONTS = [
    # (file, face index of Simplified Chinese in the collection)
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2),
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2),
    ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0),
]

def _fail(what):
    sys.exit("%s: %s is missing for %s; scripts/deps.sh python3-pil fonts-noto-cjk installs it"
             " (then run the generator with /usr/bin/python3)" % (os.path.basename(sys.argv[0]), what, sys.executable))


try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    _fail("PIL (python3-pil)")

FONT_FILE = next(((path, index) for path, index in FONTS if os.path.exists(path)), None)
if FONT_FILE is None:
    _fail("a CJK font (fonts-noto-cjk or fonts-wqy-microhei)")

_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE[0], size, index=FONT_FILE[1])
    return _fonts[size]


def painted(width, height, pixel):
    """The RGB image of pixel(x, y) -> (r, g, b)."""
    image = Image.new("RGB", (width, height))
    image.putdata([pixel(x, y) for y in range(height) for x in range(width)])
    return image


def words(image, text, colour, size, left=None, right=None, middle=None, shadow=None):
    """Draws `text` on `image`, centred on the row `middle` (the picture's
    middle by default), starting at `left`, or centred between `left` and
    `right` when both are given, or across the whole picture when neither is."""
    face = font(size)
    draw = ImageDraw.Draw(image)
    x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=face)
    width, height = x1 - x0, y1 - y0
    if left is None:
        left, right = 0, image.width
    if right is not None:
        left = left + (right - left - width) // 2
    if middle is None:
        middle = image.height / 2
    at = (left - x0, round(middle - height / 2) - y0)
    if shadow is not None:
        draw.text((at[0] + 1, at[1] + 1), text, font=face, fill=shadow)
    draw.text(at, text, font=face, fill=colour)
    return image


def as_pixels(image):
    """A pixel function over the image, for the JPEG writer."""
    rgb = image.convert("RGB")
    data = list(rgb.getdata())
    width = rgb.width
    return lambda x, y: data[y * width + x]


def as_palette(image, colours=32):
    """(palette, indices) of the image reduced to `colours` colours, for the
    GIF writer."""
    reduced = image.convert("RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT)
    flat = reduced.getpalette()[: 3 * colours]
    palette = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    used = max(reduced.getdata()) + 1
    return palette[:max(2, used)], list(reduced.getdata())
