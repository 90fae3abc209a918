#!/usr/bin/env python3
"""Packs the rendered icon PNGs into orvane.ico: 16, 24, 32 and 48 pixels at 4, 8 and
32 bits per pixel, and 256 pixels at 32 bits (stored as PNG), as Windows expects them.

Usage: make_ico.py ICONDIR OUTPUT.ico   (ICONDIR holds orvane-<size>.png)
Standard library only, so that the icon can be rebuilt on any machine with Python 3.
"""
import struct
import sys
import zlib

SMALL_SIZES = (16, 24, 32, 48)

# The 16 colours every Windows display knows, for the 4-bit images.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def cube_palette():
    """The 6x6x6 colour cube, the VGA colours and greys: 256 entries for 8-bit images."""
    levels = (0, 51, 102, 153, 204, 255)
    palette = [(r, g, b) for r in levels for g in levels for b in levels] + VGA
    grey = 8
    while len(palette) < 256:
        palette.append((grey, grey, grey))
        grey += 10
    return palette


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGBA, non-interlaced PNG."""
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit(f'{path}: expected 8-bit RGBA without interlace')
        elif kind == b'IDAT':
            idat += chunk
    raw, stride = zlib.decompress(idat), width * 4
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def padded(row):
    return row + b'\0' * (-len(row) % 4)


def and_mask(rows, width):
    """1 where the pixel is transparent, bottom row first."""
    out = b''
    for row in reversed(rows):
        bits = bytearray((width + 7) // 8)
        for x in range(width):
            if row[4 * x + 3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += padded(bytes(bits))
    return out


def nearest(palette, r, g, b):
    return min(range(len(palette)),
               key=lambda i: (palette[i][0] - r) ** 2 + (palette[i][1] - g) ** 2 + (palette[i][2] - b) ** 2)


def dib(rows, width, height, bits):
    """A BITMAPINFOHEADER image with its colour table, colour bits and AND mask."""
    palette = {4: VGA, 8: cube_palette()}.get(bits, [])
    pixels = b''
    for row in reversed(rows):
        if bits == 32:
            line = b''.join(bytes((row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]))
                            for x in range(width))
        else:
            indices = [0 if row[4 * x + 3] < 128 else nearest(palette, *row[4 * x:4 * x + 3])
                       for x in range(width)]
            if bits == 4:
                line = bytes((indices[x] << 4) | (indices[x + 1] if x + 1 < width else 0)
                             for x in range(0, width, 2))
            else:
                line = bytes(indices)
        pixels += padded(line)
    mask = and_mask(rows, width)
    header = struct.pack('<IiiHHIIiiII', 40, width, 2 * height, 1, bits, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + pixels + mask


def main():
    folder, output = sys.argv[1:3]
    images = []
    for size in SMALL_SIZES:
        width, height, rows = read_png(f'{folder}/orvane-{size}.png')
        for bits in (4, 8, 32):
            colours = 16 if bits == 4 else 0
            images.append((width, height, colours, bits, dib(rows, width, height, bits)))
    images.append((256, 256, 0, 32, open(f'{folder}/orvane-256.png', 'rb').read()))

    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b''
    for width, height, colours, bits, data in images:
        directory += struct.pack('<BBBBHHII', width % 256, height % 256, colours, 0, 1, bits,
                                 len(data), offset + len(body))
        body += data
    open(output, 'wb').write(directory + body)


if __name__ == '__main__':
    main()
