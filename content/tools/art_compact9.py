"""The drawing of the Compact 9mm (content/guns/compact9.json): a compact striker-fired pistol of
the double-stack pattern, a flat dark earth polymer frame under a black nitrided slide, drawn from
the full-size striker pistol's parts cut to the compact's proportions: 185 mm long against 204 mm
(the slide and the dust cover shorter ahead of the port), 128 mm high against 138 mm (the grip
one finger groove shorter, its magazine holding 15). make_art.py registers it (guns())."""
import re

import art_bounds

# Ahead of the ejection port's front edge the slide and the frame are cut to 0.69 of their length;
# below the trigger guard the grip and the magazine to 0.84 of theirs.
PORT_FRONT, FRONT_SCALE = 1.75, 0.69
GRIP_TOP, GRIP_SCALE = -0.6, 0.837
FDE = ("#6e5f47", "#9b8765", "#c4b08a")


def _x(x):
    return x if x <= PORT_FRONT else PORT_FRONT + (x - PORT_FRONT) * FRONT_SCALE


def _y(y):
    return y if y >= GRIP_TOP else GRIP_TOP + (y - GRIP_TOP) * GRIP_SCALE


def reshaped(svg, fx, fy, scale=100):
    """The same drawing with each point, box corner and circle centre moved by fx and fy (world
    units): the path points, the rects' corners, the circles' centres."""
    def pair(mt):
        x, y = float(mt.group(1)) / scale, -float(mt.group(2)) / scale
        return f"{fx(x) * scale:.1f},{-fy(y) * scale:.1f}"

    def path(mt):
        return '<path d="' + re.sub(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)", pair, mt.group(1)) + '"'

    def rect(mt):
        x0, top, w, h = (float(v) / scale for v in mt.groups())
        x1, y0, y1 = x0 + w, -(top + h), -top
        nx0, nx1, ny0, ny1 = fx(x0), fx(x1), fy(y0), fy(y1)
        return (f'<rect x="{nx0 * scale:.1f}" y="{-ny1 * scale:.1f}" width="{(nx1 - nx0) * scale:.1f}"'
                f' height="{(ny1 - ny0) * scale:.1f}"')

    def circle(mt):
        x, y = float(mt.group(1)) / scale, -float(mt.group(2)) / scale
        return f'<circle cx="{fx(x) * scale:.1f}" cy="{-fy(y) * scale:.1f}"'

    svg = re.sub(r'<path d="([^"]*)"', path, svg)
    svg = re.sub(r'<rect x="(-?[\d.]+)" y="(-?[\d.]+)" width="([\d.]+)" height="([\d.]+)"', rect, svg)
    return re.sub(r'<circle cx="(-?[\d.]+)" cy="(-?[\d.]+)"', circle, svg)


def fde_defs():
    base, mid, hi = FDE
    return ('<defs><linearGradient id="fde" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{hi}"/><stop offset="0.18" stop-color="{mid}"/>'
            f'<stop offset="0.75" stop-color="{base}"/><stop offset="1" stop-color="#54472f"/></linearGradient>'
            '<linearGradient id="fde-side" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0" stop-color="{base}"/><stop offset="0.35" stop-color="{hi}"/>'
            f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{base}"/></linearGradient></defs>')


def draw(m):
    full = m.striker()
    keep = lambda v: v  # noqa: E731
    p = {}
    for part, svg in full.items():
        fx = _x if part in ("frame", "slide") else keep
        fy = _y if part in ("grip", "magazine") else keep
        svg = reshaped(svg, fx, fy)
        if part in ("frame", "grip", "trigger guard", "mag button"):
            # the polymer parts in flat dark earth, their outlines a dark brown
            svg = fde_defs() + svg.replace("url(#poly)", "url(#fde)").replace("url(#poly-side)", "url(#fde-side)").replace(
                'stroke="#050506"', 'stroke="#2a2216"')
        p[part] = svg
    # the beavertail's lit edge and the thumb's index ledge moulded above the magazine release
    p["grip"] += (m.stroke([("M", -2.02, 0.58), ("Q", -2.28, 0.6, -2.36, 0.46)], "#e0cfa8", 0.012, 0.7)
                  + m.stroke([("M", -1.45, 0.05), ("L", -0.75, 0.05)], "#3a3022", 0.02, 0.6))
    # the slide's front serrations, which the compact adds for a press check
    p["slide"] += (m.serrations(2.0, 2.45, 0.95, 1.55, 5, "#0c0d0f", 0.9) + m.serrations(2.03, 2.48, 0.95, 1.55, 5, "#8a94a0", 0.3))
    return p


def guns(m):
    """make_art's table row: the drawing, each part's extent, the round's kind."""
    return {"compact9": (lambda: draw(m), art_bounds.extents(draw(m)), "pistol")}
