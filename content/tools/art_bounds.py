"""The world extent (x0, y0, x1, y1) of a part drawn by make_art's helpers, read back from its SVG:
the gun modules give make_art each part's box from the drawing itself rather than by hand."""
import re

_PAIR = re.compile(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)")
_RECT = re.compile(r'<rect x="(-?[\d.]+)" y="(-?[\d.]+)" width="([\d.]+)" height="([\d.]+)"')
_CIRCLE = re.compile(r'<circle cx="(-?[\d.]+)" cy="(-?[\d.]+)" r="([\d.]+)"')
_PATH = re.compile(r'<path d="([^"]*)"')


def extent(svg, scale=100):
    xs, ys = [], []
    for d in _PATH.findall(svg):
        for x, y in _PAIR.findall(d):
            xs.append(float(x)), ys.append(float(y))
    for x, y, w, h in _RECT.findall(svg):
        xs += [float(x), float(x) + float(w)]
        ys += [float(y), float(y) + float(h)]
    for x, y, r in _CIRCLE.findall(svg):
        xs += [float(x) - float(r), float(x) + float(r)]
        ys += [float(y) - float(r), float(y) + float(r)]
    # SVG y grows down: the world's is the other way
    return (round(min(xs) / scale, 2), round(-max(ys) / scale, 2), round(max(xs) / scale, 2), round(-min(ys) / scale, 2))


def extents(drawing):
    return {part: extent(svg) for part, svg in drawing.items()}
