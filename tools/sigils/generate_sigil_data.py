#!/usr/bin/env python3
"""Draws the twelve sigil outlines and writes them as path-stream byte arrays.

The outlines are drawn with y pointing down, then scaled so that their longer side spans
380 units and moved so that their bounds start at (0.5, 0.5).
Each one is written in the framework's binary path stream format: 'n', then one byte per
command followed by its operands as little-endian 32-bit floats, then 'e' and two zero
bytes of padding.

    tools/sigils/generate_sigil_data.py                       rewrites source/sigils/SigilPathData.cpp
    tools/sigils/generate_sigil_data.py --preview sheet.png   also draws every outline into a contact sheet
"""

import argparse
import math
import pathlib
import struct
import sys

FRAME = 380.0
MARGIN = 0.5


class Outline:
    """A vector outline made of sub-paths of straight lines and cubic curves."""

    def __init__(self):
        self.commands = []   # (letter, [x, y, ...]) in drawing order

    def move_to(self, p):
        self.commands.append(("m", [p[0], p[1]]))

    def line_to(self, p):
        self.commands.append(("l", [p[0], p[1]]))

    def lines_through(self, points):
        for p in points:
            self.line_to(p)

    def cubic_to(self, c1, c2, p):
        self.commands.append(("b", [c1[0], c1[1], c2[0], c2[1], p[0], p[1]]))

    def close(self):
        self.commands.append(("c", []))

    def count(self, letter):
        return sum(1 for command, _ in self.commands if command == letter)

    def transformed(self, factor, dx, dy):
        """Every coordinate scaled by factor, then moved by (dx, dy)."""
        result = Outline()
        for command, values in self.commands:
            moved = [v * factor + (dx if i % 2 == 0 else dy) for i, v in enumerate(values)]
            result.commands.append((command, moved))
        return result

    def to_bytes(self):
        data = bytearray(b"n")
        for command, values in self.commands:
            data += command.encode("ascii")
            for v in values:
                data += struct.pack("<f", v)
        return bytes(data + b"e\0\0")

    def bounds(self):
        xs = [v for _, values in self.commands for v in values[0::2]]
        ys = [v for _, values in self.commands for v in values[1::2]]
        return min(xs), max(xs), min(ys), max(ys)


# ---------------------------------------------------------------------------------------------
# Geometry helpers

def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def scale(a, s):
    return (a[0] * s, a[1] * s)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def mirror(p):
    return (FRAME - p[0], p[1])


def polar(centre, radius, angle):
    return (centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle))


def sample(curve, t0, t1, n):
    """n + 1 points of curve(t) from t0 to t1; the first one is t0."""
    return [curve(t0 + (t1 - t0) * i / n) for i in range(n + 1)]


def cubic_along(curve, t0, t1, dt=1.0e-4):
    """Control points and end point of one cubic that follows curve(t) from t0 to t1."""
    def derivative(t):
        a, b = curve(t - dt), curve(t + dt)
        return ((b[0] - a[0]) / (2 * dt), (b[1] - a[1]) / (2 * dt))

    third = (t1 - t0) / 3.0
    p0, p1 = curve(t0), curve(t1)
    return add(p0, scale(derivative(t0), third)), add(p1, scale(derivative(t1), -third)), p1


def catmull_rom(points, steps_per_span):
    """A smooth polyline through points (the ends are held)."""
    result = [points[0]]
    padded = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        for step in range(1, steps_per_span + 1):
            t = step / steps_per_span
            t2, t3 = t * t, t * t * t
            result.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t
                                       + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                       + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                                for k in range(2)))
    return result


def closed_catmull_rom(points, steps_per_span):
    """A smooth loop through points, without repeating the first point at its end."""
    loop = list(points) + list(points[:3])
    result = catmull_rom(loop, steps_per_span)
    # catmull_rom holds its ends; skip the first span, which ends at points[1], and keep one loop
    start = steps_per_span
    return result[start:start + len(points) * steps_per_span]


# ---------------------------------------------------------------------------------------------
# The twelve outlines

def circle():
    """One closed loop of four quarter arcs, clockwise from the top."""
    c, r = FRAME / 2, FRAME / 2
    k = r * 0.5522847498
    o = Outline()
    o.move_to((c, 0))
    o.cubic_to((c + k, 0), (FRAME, c - k), (FRAME, c))
    o.cubic_to((FRAME, c + k), (c + k, FRAME), (c, FRAME))
    o.cubic_to((c - k, FRAME), (0, c + k), (0, c))
    o.cubic_to((0, c - k), (c - k, 0), (c, 0))
    o.close()
    return o


def holy_coil():
    """A spiral winding clockwise out of its centre; its last quarter turn rises to the top."""
    centre = (180.0, 200.0)
    turns = 5.0
    end = turns * 2 * math.pi
    growth = 180.0 / end

    def spiral(theta):
        return polar(centre, growth * theta, theta - math.pi / 2)

    lines = 522
    last_line = end - math.pi / 2
    o = Outline()
    o.move_to(centre)
    o.line_to(centre)        # a repeated point, which the walk along the outline must step over
    o.lines_through(sample(spiral, 0, last_line, lines)[1:])
    o.cubic_to(*cubic_along(spiral, last_line, end))
    return o


def ritual_descent():
    """A stair from the top-right corner down to the bottom-left, each step deeper than the last."""
    steps = 8
    depths = [1.25 ** i for i in range(steps + 1)]
    total = sum(depths)
    o = Outline()
    x, y = FRAME, 0.0
    o.move_to((x, y))
    for i, depth in enumerate(depths):
        y += FRAME * depth / total
        o.line_to((x, y))
        if i < steps:
            x -= FRAME / steps
            o.line_to((x, y))
    return o


def nefas_visage():
    """A horned mask drawn in one stroke: head and horns, slanted eyes, nose and a fanged grin."""
    left_horn_outer = catmull_rom([(62, 150), (22, 110), (4, 58), (10, 2)], 2)
    left_horn_inner = catmull_rom([(10, 2), (40, 52), (80, 92), (128, 118)], 2)
    right_horn_inner = [mirror(p) for p in reversed(left_horn_inner)]
    right_horn_outer = [mirror(p) for p in reversed(left_horn_outer)]
    right_face = catmull_rom([(318, 150), (346, 214), (318, 292), (258, 352), (190, 380)], 2)
    left_face = [mirror(p) for p in reversed(right_face)]

    o = Outline()
    o.move_to(left_horn_outer[0])
    o.lines_through(left_horn_outer[1:])
    o.lines_through(left_horn_inner[1:])
    o.lines_through([(190, 162)])                           # widow's peak
    o.lines_through(right_horn_inner)
    o.lines_through(right_horn_outer[1:])
    o.lines_through(right_face[1:])
    o.lines_through(left_face[1:])

    # a scar from the temple into the left eye, then the eyes joined by the nose
    o.lines_through([(84, 196), (124, 200), (166, 232), (118, 234), (84, 196)])
    o.lines_through([(124, 200), (166, 232)])
    o.lines_through([(176, 286), (190, 300), (204, 286), (214, 232)])
    o.lines_through([(256, 200), (296, 196), (262, 234), (214, 232)])

    # the grin: upper lip with fangs from the right corner to the left, then the lower lip back
    o.line_to((292, 300))
    teeth = 7
    for i in range(teeth):
        x0 = 280 - i * 180 / teeth
        x1 = x0 - 180 / teeth
        fang = 36 if i in (1, teeth - 2) else 16
        o.line_to(((x0 + x1) / 2, 314 + fang))
        o.line_to((x1, 312))
    o.lines_through([(88, 300), (140, 346), (240, 346), (292, 300)])
    return o


def entwined_fate():
    """Three threads twisted round one another into a spindle, tied at both ends."""
    twists = 1.5
    reach = 150.0

    def thread(index):
        def point(t):
            width = math.sin(math.pi * t) ** 0.7
            phase = 2 * math.pi * (twists * t + index / 3.0)
            return (reach * width * math.sin(phase), FRAME * t)
        return point

    # down the first thread, up the second, down the third
    o = Outline()
    o.move_to(thread(0)(0))
    o.lines_through(sample(thread(0), 0, 1, 187)[1:])
    o.lines_through(sample(thread(1), 1, 0, 187)[1:])
    o.lines_through(sample(thread(2), 0, 1, 186)[1:])
    return o


def caecum_shrine():
    """A domed shrine without a door on its steps; smoke rises from a brazier to the top-right."""
    o = Outline()
    o.move_to((0, 380))
    o.lines_through([(0, 352), (30, 352), (30, 230)])                          # step, left wall
    o.cubic_to((30, 214), (16, 204), (6, 198))                                 # left eave
    o.cubic_to((50, 196), (88, 178), (100, 150))                               # roof
    o.cubic_to((50, 118), (125, 84), (125, 30))                                # onion dome
    o.cubic_to((125, 84), (200, 118), (150, 150))
    o.cubic_to((162, 178), (200, 196), (244, 198))                             # roof
    o.cubic_to((234, 204), (220, 214), (220, 230))                             # right eave
    o.lines_through([(220, 352), (250, 352), (250, 380), (300, 380), (300, 350)])  # wall, step, brazier
    o.cubic_to((210, 220), (420, 150), (380, 0))                               # smoke
    return o


def cenobite_hook():
    """A hook hung from an open ring: the ring, then the shank, the bend, the point and the barb."""
    o = Outline()
    o.move_to((240, 120))
    o.lines_through([(304, 56), (240, 0), (184, 48)])
    o.move_to((240, 120))
    o.lines_through([(240, 290), (170, 380), (40, 350), (0, 230), (76, 286)])
    return o


def multicursal_trap():
    """A squared spiral that closes in on itself and curls shut in its middle."""
    o = Outline()
    o.move_to((0, 0))
    o.lines_through([(FRAME, 0), (FRAME, FRAME), (0, FRAME), (0, 95), (285, 95)])
    o.cubic_to((285, 320), (95, 320), (95, 190))
    return o


def blight_plan():
    """A star fort's ground plan with a pentagram at its heart."""
    centre = (190.0, 200.0)
    radius = 190.0
    sides = 5
    points = []
    for side in range(sides):
        a = -math.pi / 2 + side * 2 * math.pi / sides
        tip = polar(centre, radius, a)
        shoulder = 0.2
        left = polar(centre, radius * 0.62, a - shoulder)
        right = polar(centre, radius * 0.62, a + shoulder)
        flank_left = polar(centre, radius * 0.55, a - shoulder * 0.9)
        flank_right = polar(centre, radius * 0.55, a + shoulder * 0.9)
        points += [flank_left, left, tip, right, flank_right]
    o = Outline()
    o.move_to(points[0])
    o.lines_through(points[1:] + [points[0]])

    inner = radius * 0.42
    star = [polar(centre, inner, -math.pi / 2 + i * 4 * math.pi / 5) for i in range(6)]
    o.line_to(star[0])
    o.lines_through(star[1:])
    ring = [polar(centre, inner, -math.pi / 2 + i * 2 * math.pi / 48) for i in range(49)]
    o.lines_through(ring[1:])
    o.line_to(centre)
    return o


def destroyer_helm():
    """A horned great helm: shell, eye slits, breath slot and crest closed; the two horns open."""
    o = Outline()

    def closed(points):
        o.move_to(points[0])
        o.lines_through(points[1:])
        o.close()

    def mirrored(points):
        return [mirror(p) for p in points]

    closed(closed_catmull_rom([(190, 70), (252, 80), (294, 124), (306, 200), (302, 282), (318, 346),
                               (262, 362), (190, 380), (118, 362), (62, 346), (78, 282), (74, 200),
                               (86, 124), (128, 80)], 4))

    eye = closed_catmull_rom([(98, 186), (140, 184), (176, 204), (138, 210)], 2)
    closed(eye)
    closed(mirrored(eye))
    closed([(176, 222), (204, 222), (208, 300), (196, 330), (184, 330), (172, 300)])
    spikes, left, width = 6, 130.0, 120.0
    crest = [(left, 84)]
    for i in range(spikes):
        x0 = left + width * i / spikes
        height = 44 - 40 * abs(i - (spikes - 1) / 2) / spikes
        crest += [(x0 + width / spikes / 2, 72 - height), (x0 + width / spikes, 76 if i < spikes - 1 else 84)]
    closed(crest)

    horn = catmull_rom([(76, 214), (34, 196), (8, 140), (2, 60), (18, 0)], 5)
    horn += catmull_rom([(18, 0), (30, 64), (46, 124), (78, 166)], 4)[1:]
    for side in (horn, mirrored(horn)):
        o.move_to(side[0])
        o.lines_through(side[1:])
    return o


def notilus_cult():
    """A chambered shell: a logarithmic spiral out of its eye, the walls of its chambers, its lip."""
    growth = math.log(3.0) / (2 * math.pi)
    end = 3 * 2 * math.pi
    whorl = 2 * math.pi

    def spiral(theta):
        return polar((0, 0), math.exp(growth * theta), theta)

    # equal steps along the arc, so the outer whorls are as smooth as the inner ones
    spiral_lines = 240
    total = math.exp(growth * end) - 1
    angles = [math.log(1 + total * i / spiral_lines) / growth for i in range(spiral_lines + 1)]

    septa = {min(range(len(angles)), key=lambda i: abs(angles[i] - (end - 0.3 - k * whorl / 9)))
             for k in range(13)}

    def septum(theta, steps=4):
        """From the outer wall back to the whorl within, bowed towards the eye."""
        outer, inner = spiral(theta), spiral(theta - whorl)
        bow = 0.18 * math.hypot(outer[0] - inner[0], outer[1] - inner[1])
        back = (math.sin(theta), -math.cos(theta))
        return [add(lerp(outer, inner, i / steps), scale(back, bow * math.sin(math.pi * i / steps)))
                for i in range(1, steps + 1)]

    o = Outline()
    o.move_to(spiral(0))
    o.line_to(spiral(0))
    for i, theta in enumerate(angles[1:], start=1):
        o.line_to(spiral(theta))
        if i in septa:
            wall = septum(theta)
            o.lines_through(wall + list(reversed(wall[:-1])) + [spiral(theta)])
    # the lip of the opening, swelling forwards as it turns back to the whorl within
    mouth, lip = spiral(end), spiral(end - whorl)
    forwards = (-math.sin(end), math.cos(end))
    bulge = 0.3 * math.hypot(mouth[0] - lip[0], mouth[1] - lip[1])
    o.cubic_to(add(lerp(mouth, lip, 0.2), scale(forwards, bulge)),
               add(lerp(mouth, lip, 0.8), scale(forwards, bulge)), lip)
    return o


def their_mark():
    """A brand: a crescent over a crossed staff."""
    o = Outline()
    o.move_to((0, 0))
    o.cubic_to((60, 150), (320, 150), (FRAME, 0))
    o.cubic_to((300, 80), (80, 80), (190, 90))
    o.lines_through([(190, FRAME), (190, 250), (100, 250), (280, 250)])
    return o


SIGILS = [
    ("c'ircc'le", circle),
    ("holy coil", holy_coil),
    ("ritual descent", ritual_descent),
    ("nefas visage", nefas_visage),
    ("entwined fate", entwined_fate),
    ("caecum shrine", caecum_shrine),
    ("cenobite hook", cenobite_hook),
    ("multicursal trap", multicursal_trap),
    ("blight plan", blight_plan),
    ("destroyer helm", destroyer_helm),
    ("notilus cult", notilus_cult),
    ("their mark", their_mark),
]


def fit_to_frame(outline):
    """Scales an outline so its longer side spans the frame, its bounds starting half a unit in."""
    x0, x1, y0, y1 = outline.bounds()
    factor = FRAME / max(x1 - x0, y1 - y0)
    return outline.transformed(factor, MARGIN - x0 * factor, MARGIN - y0 * factor)


def build_outlines():
    return [(name, fit_to_frame(draw())) for name, draw in SIGILS]


# ---------------------------------------------------------------------------------------------
# Output

def cpp_source(outlines):
    lines = [
        "// The twelve sigil outlines in the framework's binary path stream format.",
        "// Generated by tools/sigils/generate_sigil_data.py; edit the drawing there, not these bytes.",
        '#include "sigils/SigilPathData.h"',
        "",
        "#include <iterator>",
        "",
        "namespace",
        "{",
    ]
    for index, (name, outline) in enumerate(outlines):
        data = outline.to_bytes()
        lines.append(f"// {index}: \"{name}\"")
        lines.append(f"const unsigned char sigil{index}[] =")
        lines.append("{")
        for row in range(0, len(data), 16):
            lines.append("    " + ", ".join(f"0x{b:02x}" for b in data[row:row + 16]) + ",")
        lines.append("};")
        lines.append("")
    lines += [
        "struct OutlineData",
        "{",
        "    const unsigned char* bytes;",
        "    int numBytes;",
        "};",
        "",
        "const OutlineData sigilPathData[] =",
        "{",
    ]
    for index in range(len(outlines)):
        lines.append(f"    {{ sigil{index}, (int) sizeof (sigil{index}) }},")
    lines += [
        "};",
        "} // namespace",
        "",
        "const void* getSigilPathData (int index, int& numBytes)",
        "{",
        "    if (index < 0 || index >= (int) std::size (sigilPathData))",
        "    {",
        "        numBytes = 0;",
        "        return nullptr;",
        "    }",
        "",
        "    numBytes = sigilPathData[index].numBytes;",
        "    return sigilPathData[index].bytes;",
        "}",
        "",
    ]
    return "\n".join(lines)


def flatten(outline, steps=32):
    """The outline as polylines, one per sub-path, for the preview."""
    strokes, stroke, start, pen = [], [], None, None
    for command, v in outline.commands:
        if command == "m":
            if len(stroke) > 1:
                strokes.append(stroke)
            stroke, start, pen = [(v[0], v[1])], (v[0], v[1]), (v[0], v[1])
        elif command == "l":
            pen = (v[0], v[1])
            stroke.append(pen)
        elif command == "b":
            p0, c1, c2, p1 = pen, (v[0], v[1]), (v[2], v[3]), (v[4], v[5])
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                stroke.append(tuple(u * u * u * p0[k] + 3 * u * u * t * c1[k]
                                    + 3 * u * t * t * c2[k] + t * t * t * p1[k] for k in range(2)))
            pen = p1
        elif command == "c":
            stroke.append(start)
            pen = start
    if len(stroke) > 1:
        strokes.append(stroke)
    return strokes


def write_preview(outlines, path, cell=240, columns=4):
    """A contact sheet of every outline (white), its start (red) and its end (green), as a PNG."""
    import zlib

    rows = (len(outlines) + columns - 1) // columns
    width, height = cell * columns, cell * rows
    pixels = bytearray(width * height * 3)

    def blend(x, y, colour, alpha):
        if 0 <= x < width and 0 <= y < height and alpha > 0:
            i = (y * width + x) * 3
            for k in range(3):
                pixels[i + k] = int(pixels[i + k] * (1 - alpha) + colour[k] * alpha)

    def segment(a, b, thickness, colour):
        x0, x1 = int(min(a[0], b[0]) - thickness), int(max(a[0], b[0]) + thickness) + 1
        y0, y1 = int(min(a[1], b[1]) - thickness), int(max(a[1], b[1]) + thickness) + 1
        dx, dy = b[0] - a[0], b[1] - a[1]
        length2 = dx * dx + dy * dy
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / length2))
                distance = math.hypot(x - a[0] - dx * t, y - a[1] - dy * t)
                blend(x, y, colour, max(0.0, min(1.0, thickness / 2 + 0.5 - distance)))

    inset = 20
    factor = (cell - 2 * inset) / (FRAME + 2 * MARGIN)
    for index, (_, outline) in enumerate(outlines):
        ox, oy = (index % columns) * cell + inset, (index // columns) * cell + inset
        to_sheet = lambda p: (ox + p[0] * factor, oy + p[1] * factor)
        strokes = flatten(outline)
        for stroke in strokes:
            for a, b in zip(stroke, stroke[1:]):
                segment(to_sheet(a), to_sheet(b), 1.6, (235, 225, 210))
        segment(to_sheet(strokes[0][0]), to_sheet(strokes[0][0]), 7, (220, 40, 40))
        segment(to_sheet(strokes[-1][-1]), to_sheet(strokes[-1][-1]), 5, (40, 200, 60))

    raw = b"".join(b"\0" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    pathlib.Path(path).write_bytes(png)


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output", default=str(root / "source" / "sigils" / "SigilPathData.cpp"))
    parser.add_argument("--preview", help="also write a PNG contact sheet of the outlines")
    args = parser.parse_args()

    outlines = build_outlines()
    for index, (name, outline) in enumerate(outlines):
        x0, x1, y0, y1 = outline.bounds()
        print(f"{index:2} {name:18} {len(outline.to_bytes()):5} bytes  m {outline.count('m'):2}  "
              f"l {outline.count('l'):3}  b {outline.count('b')}  c {outline.count('c')}  "
              f"x {x0:.2f}..{x1:.2f}  y {y0:.2f}..{y1:.2f}")

    pathlib.Path(args.output).write_text(cpp_source(outlines))
    if args.preview:
        write_preview(outlines, args.preview)
    return 0


if __name__ == "__main__":
    sys.exit(main())
