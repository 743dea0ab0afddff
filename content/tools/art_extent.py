"""The world extent of a part's drawing, for the guns whose art modules give make_art.py their
parts: every point, box and circle of the SVG (curves by their control points, so the box holds
the whole curve), a little over for the strokes. Drawings in the scene's frame, no transforms."""
import re

_PAIR = re.compile(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)")
_ATTR = re.compile(r'(\w[\w-]*)="([^"]*)"')
_ELEMENT = re.compile(r"<(path|rect|circle|ellipse)\b([^>]*)>")


def extent(svg, margin=0.03, scale=100):
    """(x0, y0, x1, y1) in world units (y up) of everything the SVG draws."""
    xs, ys = [], []
    for kind, attrs in _ELEMENT.findall(svg):
        a = dict(_ATTR.findall(attrs))
        if kind == "path":
            for x, y in _PAIR.findall(a.get("d", "")):
                xs.append(float(x))
                ys.append(float(y))
        elif kind == "rect":
            x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
            xs += [x, x + w]
            ys += [y, y + h]
        else:
            cx, cy = float(a["cx"]), float(a["cy"])
            rx = float(a.get("r", a.get("rx", 0)))
            ry = float(a.get("r", a.get("ry", 0)))
            xs += [cx - rx, cx + rx]
            ys += [cy - ry, cy + ry]
    if not xs:
        raise ValueError("a part's drawing draws nothing")
    return (round(min(xs) / scale - margin, 2), round(-max(ys) / scale - margin, 2),
            round(max(xs) / scale + margin, 2), round(-min(ys) / scale + margin, 2))


def entry(draw, kind):
    """make_art.GUNS's row of a gun drawn by `draw()`: the drawing, each part's extent, its rounds."""
    return draw, {part: extent(svg) for part, svg in draw().items()}, kind
