#!/usr/bin/env python3
"""Draws the Setting Manager's pictures: Tagwell's bitmap and icon resources
(written here, beside this script) and the picture and icon files the
installation puts beside the utility programs (outside/installer/pictures).
Pure Python, no imaging library; run it again after changing a drawing and
commit what it writes."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
INSTALLER = os.path.join(HERE, "..", "..", "..", "outside", "installer", "pictures")

MAGENTA = (255, 0, 255)   # the logo's transparent colour (its top-left pixel)
WHITE = (255, 255, 255)   # the row images' mask colour

# A 5 x 7 face for the logo's letters.
GLYPHS = {
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "X": ["10001", "01010", "00100", "00100", "00100", "01010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "I": ["111", "010", "010", "010", "010", "010", "111"],
    "N": ["10001", "11001", "10101", "10101", "10011", "10001", "10001"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01110"],
    " ": ["000", "000", "000", "000", "000", "000", "000"],
}


class Picture:
    def __init__(self, width, height, fill=(0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1):
            self.put(x, y0, colour)
            self.put(x, y1 - 1, colour)
        for y in range(y0, y1):
            self.put(x0, y, colour)
            self.put(x1 - 1, y, colour)

    def text(self, x, y, words, colour, scale=1):
        for letter in words:
            rows = GLYPHS[letter]
            for gy, row in enumerate(rows):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale,
                                  x + (gx + 1) * scale, y + (gy + 1) * scale, colour)
            x += (len(rows[0]) + 1) * scale
        return x


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# --- pictures -----------------------------------------------------------

def background(top, bottom, stripe, steps=410):
    """The page's and the dialogs' background: a soft vertical blend with
    faint diagonal bands, light enough for black labels. With 128 steps of
    the blend it fits a table of 256 colours."""
    p = Picture(510, 410)
    for y in range(410):
        t = int(y * steps / 410) / (steps - 1)
        base = mix(top, bottom, t)
        for x in range(510):
            band = ((x + y) // 32) % 2
            p.pixels[y][x] = mix(base, stripe, 0.35) if band else base
    return p


def logo(face, accent):
    """140 x 25: a mark and the maker's name on the transparent colour."""
    p = Picture(140, 25, MAGENTA)
    # The mark: three rising bars.
    for i, h in enumerate((8, 13, 18)):
        p.rect(3 + i * 6, 21 - h, 3 + i * 6 + 4, 21, accent)
    x = p.text(26, 4, "VYX", face, scale=2)
    p.text(x + 4, 11, "SETTING", accent)
    return p


def row_images():
    """Two 16 x 16 images on white: a game tag (a joystick) and a normal tag
    (a label)."""
    p = Picture(32, 16, WHITE)
    dark, red, grey = (32, 32, 32), (200, 24, 24), (128, 128, 128)
    # Joystick: base, stick, knob.
    p.rect(2, 11, 14, 15, dark)
    p.rect(3, 12, 13, 14, grey)
    p.rect(7, 5, 9, 12, dark)
    p.rect(5, 1, 11, 6, red)
    p.put(5, 1, WHITE); p.put(10, 1, WHITE); p.put(5, 5, WHITE); p.put(10, 5, WHITE)
    # Label: a tag with a hole.
    yellow, brown = (240, 200, 64), (120, 80, 16)
    for y in range(3, 13):
        inset = max(0, 3 - min(y - 3, 12 - y))
        p.rect(16 + 1 + inset, y, 16 + 15, y + 1, yellow)
    p.frame(16 + 4, 3, 16 + 15, 13, brown)
    p.rect(16 + 5, 7, 16 + 7, 9, WHITE)
    return p


def icon(kind):
    p = Picture(16, 16, None)
    black = (0, 0, 0)
    if kind == "display":      # a monitor
        p.rect(1, 1, 15, 12, (64, 64, 64))
        p.rect(2, 2, 14, 10, (32, 96, 208))
        p.rect(6, 12, 10, 14, (96, 96, 96))
        p.rect(4, 14, 12, 15, (64, 64, 64))
    elif kind == "threed":     # a cube
        front, top, side = (208, 48, 48), (240, 128, 128), (144, 24, 24)
        p.rect(2, 6, 11, 15, front)
        for i in range(4):
            p.rect(3 + i, 5 - i, 12 + i, 6 - i, top)
            p.rect(11 + i, 6 - i, 12 + i, 15 - i, side)
        p.frame(2, 6, 11, 15, black)
    elif kind == "gamma":      # a ramp of grey under a curve
        for x in range(1, 15):
            v = int(255 * (x - 1) / 13)
            p.rect(x, 9, x + 1, 15, (v, v, v))
            h = int(8 * ((x - 1) / 13) ** 0.45)
            p.put(x, 8 - h, (16, 128, 16))
            p.put(x, 9 - h, (16, 128, 16))
        p.frame(0, 9, 16, 15, black)
    elif kind == "video":      # a strip of film
        p.rect(0, 3, 16, 13, (40, 40, 40))
        for x in range(1, 16, 3):
            p.rect(x, 4, x + 2, 5, WHITE)
            p.rect(x, 11, x + 2, 12, WHITE)
        p.rect(2, 6, 7, 10, (96, 176, 240))
        p.rect(9, 6, 14, 10, (240, 176, 96))
    elif kind == "item":       # a small sheet of values
        p.rect(3, 2, 13, 15, WHITE)
        p.frame(3, 2, 13, 15, (96, 96, 96))
        for y in (5, 8, 11):
            p.rect(5, y, 11, y + 1, (32, 96, 208))
    elif kind == "manager":    # the page's tab: a label over a monitor
        p.rect(1, 4, 15, 13, (64, 64, 64))
        p.rect(2, 5, 14, 11, (32, 96, 208))
        p.rect(6, 13, 10, 15, (64, 64, 64))
        p.rect(7, 0, 15, 5, (240, 200, 64))
        p.frame(7, 0, 15, 5, (120, 80, 16))
    return p


# --- file formats -------------------------------------------------------

def palette_of(picture, limit):
    colours = []
    for row in picture.pixels:
        for c in row:
            if c is not None and c not in colours:
                colours.append(c)
    if len(colours) > limit:
        raise ValueError("%d colours do not fit a table of %d" % (len(colours), limit))
    return colours + [(0, 0, 0)] * (limit - len(colours))


def dib(picture, bits, with_mask=False):
    """A packed DIB (header, colour table, bottom-up rows); for an icon the
    rows are followed by the AND mask and the height is doubled."""
    w, h = picture.width, picture.height
    table = b""
    if bits <= 8:
        colours = palette_of(picture, 1 << bits)
        index = {c: i for i, c in enumerate(colours) if c not in colours[:i]}
        table = b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in colours)
    stride = ((w * bits + 31) // 32) * 4
    rows = b""
    for y in reversed(range(h)):
        row = bytearray(stride)
        for x in range(w):
            c = picture.pixels[y][x] or (0, 0, 0)
            if bits == 24:
                row[x * 3:x * 3 + 3] = bytes((c[2], c[1], c[0]))
            elif bits == 8:
                row[x] = index[c]
            elif bits == 4:
                row[x // 2] |= index[c] << (4 if x % 2 == 0 else 0)
        rows += bytes(row)
    mask = b""
    if with_mask:
        mstride = ((w + 31) // 32) * 4
        for y in reversed(range(h)):
            row = bytearray(mstride)
            for x in range(w):
                if picture.pixels[y][x] is None:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(row)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * (2 if with_mask else 1), 1, bits, 0,
                         len(rows) + len(mask), 2835, 2835, 0, 0)
    return header + table + rows + mask


def write_bmp(path, picture, bits):
    body = dib(picture, bits)
    table_bytes = (1 << bits) * 4 if bits <= 8 else 0
    offset = 14 + 40 + table_bytes
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, offset) + body)


def write_ico(path, picture):
    image = dib(picture, 24, with_mask=True)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", picture.width, picture.height, 0, 0, 1, 24,
                        len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main():
    os.makedirs(INSTALLER, exist_ok=True)
    res = lambda name: os.path.join(HERE, name)
    inst = lambda name: os.path.join(INSTALLER, name)

    # Resources: the fallbacks built into tagwell.dll.
    write_bmp(res("logo.bmp"), logo((24, 48, 128), (208, 32, 32)), 8)                 # 100
    write_bmp(res("logo16.bmp"), logo((0, 0, 128), (255, 0, 0)), 4)                   # 101
    write_bmp(res("background.bmp"),
              background((186, 204, 232), (236, 242, 250), (255, 255, 255), 128), 8)  # 103
    write_bmp(res("rows.bmp"), row_images(), 24)                                      # 212
    for name in ("display", "gamma", "video", "threed", "item"):                      # 214..218
        write_ico(res(name + ".ico"), icon(name))

    # The installation's files: a warmer background and full-colour logo, so
    # an installed page shows that it reads them.
    write_bmp(inst("smback.bmp"), background((224, 208, 180), (250, 244, 232), (255, 255, 255)), 24)
    write_bmp(inst("smlogo.bmp"), logo((16, 40, 112), (224, 96, 16)), 24)
    write_bmp(inst("smlogo16.bmp"), logo((0, 0, 128), (255, 0, 0)), 8)
    for name in ("display", "threed", "gamma", "video", "manager"):
        write_ico(inst("sm" + name + ".ico"), icon(name))


if __name__ == "__main__":
    main()
