"""Draws the x-ray's inner parts (content/art/GUN/xray-NAME.svg): the hammer, sear, disconnector,
firing pin or striker, bolt and carrier, springs, follower, rounds and the rest that a gun file's
"inner" list names. Each part is drawn by its kind, to the size its gun file gives, in its own
frame: x along the part towards the muzzle, the drawing's middle on the object that carries it
(the part's pivot plus its "centre"), so the engine turns it about the pivot and stretches a
spring from its fixed end. make_art.py writes the files with the rest of the art."""

S = 100  # SVG units per world unit, as make_art's
STEEL, DARK, SPRING = "#9aa4b0", "#0d0e10", "#e2e7ec"
EDGE = "#f4f7fa"
# Inner steel is drawn brighter than the outer parts' blued finish, so that it reads through them.
XDEFS = ('<defs><linearGradient id="xsteel" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#eef2f6"/>'
         '<stop offset="0.3" stop-color="#b4bdc8"/><stop offset="1" stop-color="#6a737e"/></linearGradient>'
         '<linearGradient id="xsteel-side" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0" stop-color="#7a838e"/>'
         '<stop offset="0.4" stop-color="#e6ebf0"/><stop offset="1" stop-color="#8a939e"/></linearGradient></defs>')


def _pt(x, y):
    return f"{x * S:.1f},{-y * S:.1f}"


def _rect(x0, y0, x1, y1, fill, rx=0.0, stroke=DARK, width=0.012):
    return (f'<rect x="{x0 * S:.1f}" y="{-y1 * S:.1f}" width="{(x1 - x0) * S:.1f}" height="{(y1 - y0) * S:.1f}" rx="{rx * S:.1f}"'
            f' fill="{fill}" stroke="{stroke}" stroke-width="{width * S:.1f}"/>')


def _poly(points, fill, stroke=DARK, width=0.012):
    return (f'<path d="M{" L".join(_pt(x, y) for x, y in points)} Z" fill="{fill}" stroke="{stroke}"'
            f' stroke-width="{width * S:.1f}" stroke-linejoin="round"/>')


def _line(x0, y0, x1, y1, color, width=0.015, opacity=1.0):
    return (f'<path d="M{_pt(x0, y0)} L{_pt(x1, y1)}" stroke="{color}" stroke-width="{width * S:.1f}" stroke-linecap="round"'
            f' fill="none" opacity="{opacity}"/>')


def _pin(x, y, r):
    return f'<circle cx="{x * S:.1f}" cy="{-y * S:.1f}" r="{r * S:.1f}" fill="url(#pin)" stroke="{DARK}" stroke-width="1"/>'


def _lever(w, h, pivot, tip_up):
    """A flat steel lever across its box with a pin at the pivot; its nose at the far end."""
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    px, py = pivot
    nose = [(x1, y1), (x1 - h * 0.6, y1)] if tip_up else [(x1, y0 + h * 0.5), (x1 - h * 0.4, y1)]
    body = _poly([(x0, y0 + h * 0.2), (x0 + h * 0.3, y0), (x1, y0), *nose, (x0 + h * 0.2, y1), (x0, y1 - h * 0.2)], "url(#xsteel)")
    return body + _line(x0 + h * 0.3, y1 - 0.012, x1 - h * 0.6, y1 - 0.012, EDGE, 0.01, 0.7) + _pin(px, py, min(w, h) * 0.18)


def hammer(w, h, pivot):
    # upright from its pivot: the body, the spur at the rear of the head and the striking face
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_poly([(x0 + w * 0.2, y0), (x1 - w * 0.15, y0), (x1, y0 + h * 0.35), (x1 - w * 0.1, y1 - h * 0.12),
                   (x1 - w * 0.35, y1), (x0, y1 - h * 0.05), (x0 + w * 0.1, y1 - h * 0.25), (x0 + w * 0.3, y0 + h * 0.45)],
                  "url(#xsteel-side)")
            + _rect(x1 - w * 0.25, y1 - h * 0.3, x1 - w * 0.08, y1 - h * 0.1, "#5a606a", 0.01, None)
            + _line(x0 + w * 0.1, y1 - h * 0.08, x1 - w * 0.35, y1 - h * 0.02, EDGE, 0.01, 0.6)
            + _pin(*pivot, min(w, h) * 0.16) + f'<circle cx="{pivot[0] * S:.1f}" cy="{-(pivot[1] + h * 0.35) * S:.1f}" r="2.5" fill="{DARK}"/>')


def rod(w, h, pivot, head=True):
    x0, x1 = -w / 2, w / 2
    r = h / 2
    out = _rect(x0, -r * 0.55, x1, r * 0.55, "url(#xsteel)", r * 0.5)
    if head:
        out += _rect(x0, -r, x0 + min(w * 0.15, 0.12), r, "url(#xsteel)", r * 0.3)
        out += _poly([(x1, -r * 0.3), (x1 + 0.001, r * 0.3), (x1 - r, r * 0.55), (x1 - r, -r * 0.55)], "url(#xsteel)")
    return out + _line(x0 + 0.02, r * 0.35, x1 - 0.02, r * 0.35, EDGE, 0.008, 0.7)


def striker(w, h, pivot):
    # the striker's long rod and, under its rear, the leg the sear catches
    x0, x1 = -w / 2, w / 2
    return rod(w, h * 0.45, pivot) + _poly([(x0, -h / 2), (x0 + w * 0.15, -h / 2), (x0 + w * 0.18, 0), (x0, 0)], "url(#xsteel)")


def spring(w, h, pivot):
    """Coils along x from the fixed end (left) to the free end, seen from the side: the near
    half of each turn bright, rising to the right, the far half in shade. The engine stretches
    the drawing along x, so the coils close up as the spring is compressed."""
    n = max(4, round(w / max(h * 0.8, 0.08)))
    step = w / n
    x0, r = -w / 2, h / 2
    wire = max(0.02, h * 0.2)
    y0, y1 = -r + wire / 2, r - wire / 2
    far = "".join(_line(x0 + step * (i + 0.5), y1, x0 + step * (i + 1), y0, "#6f7781", wire * 0.85) for i in range(n))
    rim = "".join(_line(x0 + step * i, y0, x0 + step * (i + 0.5), y1, DARK, wire * 1.45) for i in range(n))
    near = "".join(_line(x0 + step * i, y0, x0 + step * (i + 0.5), y1, SPRING, wire) for i in range(n))
    shine = "".join(_line(x0 + step * (i + 0.12), y0 * 0.5, x0 + step * (i + 0.3), y1 * 0.5, "#ffffff", wire * 0.3, 0.9)
                    for i in range(n))
    return far + rim + near + shine


def bolt(w, h, pivot):
    # the bolt body, its locking lugs at the front, the extractor and the firing pin's channel
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_rect(x0, y0 + h * 0.12, x1 - w * 0.12, y1 - h * 0.12, "url(#xsteel)", h * 0.2)
            + _rect(x1 - w * 0.16, y0, x1, y0 + h * 0.3, "url(#xsteel)", 0.01)
            + _rect(x1 - w * 0.16, y1 - h * 0.3, x1, y1, "url(#xsteel)", 0.01)
            + _line(x0 + w * 0.1, 0, x1 - w * 0.2, 0, DARK, h * 0.12, 0.8)
            + _poly([(x1 - w * 0.45, y1 - h * 0.12), (x1 - w * 0.05, y1 - h * 0.12), (x1, y1 - h * 0.2), (x1 - w * 0.45, y1 - h * 0.2)],
                    "#5a606a", None)
            + _line(x0 + w * 0.05, y1 - h * 0.16, x1 - w * 0.2, y1 - h * 0.16, EDGE, 0.01, 0.7))


def bolt_carrier(w, h, pivot):
    # the carrier's body with the cam slot the bolt's pin rides in
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_rect(x0, y0, x1, y1, "url(#xsteel)", h * 0.15)
            + _poly([(x0 + w * 0.55, y0 + h * 0.25), (x0 + w * 0.7, y1 - h * 0.25), (x0 + w * 0.76, y1 - h * 0.25),
                     (x0 + w * 0.62, y0 + h * 0.25)], "#0b0c0e", None)
            + _line(x0 + 0.02, y1 - h * 0.12, x1 - 0.02, y1 - h * 0.12, EDGE, 0.012, 0.8)
            + _rect(x0 + w * 0.05, y0 + h * 0.2, x0 + w * 0.4, y0 + h * 0.5, "#16181b", h * 0.1, None))


def gas_piston(w, h, pivot):
    # the piston's rod from the carrier to its head in the gas block
    x0, x1 = -w / 2, w / 2
    return (_rect(x0, -h * 0.22, x1 - w * 0.06, h * 0.22, "url(#xsteel)", h * 0.2)
            + _rect(x1 - w * 0.07, -h / 2, x1, h / 2, "url(#xsteel)", h * 0.1)
            + "".join(_line(x1 - w * 0.06 + i * w * 0.02, -h / 2, x1 - w * 0.06 + i * w * 0.02, h / 2, DARK, 0.01) for i in range(3))
            + _line(x0 + 0.02, h * 0.15, x1 - w * 0.08, h * 0.15, EDGE, 0.01, 0.8))


def follower(w, h, pivot):
    # the follower's plate, stepped where the first round lies staggered
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_poly([(x0, y0), (x1, y0), (x1, y1 - h * 0.35), (x0 + w * 0.5, y1 - h * 0.35), (x0 + w * 0.4, y1), (x0, y1)], "#3a5f8a")
            + _line(x0 + 0.02, y1 - 0.015, x0 + w * 0.38, y1 - 0.015, "#9cc0e8", 0.012, 0.8))


def barrel(w, h, pivot):
    # the barrel's breech end with its chamber, and the bore running on to the muzzle
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_rect(x0, y0, x1, y1, "url(#xsteel)", 0.02)
            + _rect(x0, y0 + h * 0.08, x0 + w * 0.2, y1 - h * 0.08, "url(#xsteel)", 0.02)
            + _rect(x0 + 0.01, -h * 0.22, x0 + w * 0.2, h * 0.22, "#101215", 0.0, None)
            + _line(x0 + w * 0.2, 0, x1, 0, "#08090b", h * 0.3, 0.9)
            + _line(x0 + 0.02, y1 - 0.02, x1 - 0.02, y1 - 0.02, EDGE, 0.01, 0.7))


def link(w, h, pivot):
    # the swinging link under the barrel, a pin at each end
    return (_rect(-w / 2, -h / 2, w / 2, h / 2, "url(#xsteel)", h * 0.45)
            + _pin(-w / 2 + h / 2, 0, h * 0.3) + _pin(w / 2 - h / 2, 0, h * 0.3))


def shell_carrier(w, h, pivot):
    # the lifter that raises a shell from the tube to the chamber, its arm back to its pivot
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_poly([(x0, y0 + h * 0.3), (x0 + w * 0.3, y0), (x1, y0), (x1, y0 + h * 0.45), (x0 + w * 0.35, y0 + h * 0.45),
                   (x0 + w * 0.1, y1), (x0, y1)], "url(#xsteel)")
            + _line(x0 + w * 0.35, y0 + h * 0.42, x1 - 0.02, y0 + h * 0.42, EDGE, 0.01, 0.7) + _pin(*pivot, min(w, h) * 0.15))


def hand(w, h, pivot):
    # the revolver's hand: a thin bar that rises with the hammer to turn the cylinder
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_poly([(x0, y0), (x1, y0), (x1, y1 - h * 0.2), (x1 - w * 0.3, y1), (x0, y1 - h * 0.1)], "url(#xsteel-side)")
            + _pin(*pivot, min(w, h) * 0.3))


def cylinder_stop(w, h, pivot):
    # the stop's lever, its nose up into the cylinder's notch
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_poly([(x0, y0), (x1 - w * 0.2, y0), (x1, y1), (x1 - w * 0.25, y1), (x1 - w * 0.35, y0 + h * 0.45), (x0, y0 + h * 0.45)],
                  "url(#xsteel)") + _pin(*pivot, min(w, h) * 0.22))


def round_of(kind, loaded):
    """A round (or its case) fitted to the box: make_art's drawing of the gun's round."""
    def draw(w, h, pivot, rounds):
        fn, (rw, rh) = rounds[kind]
        return f'<g transform="scale({w / rw:.4f} {h / rh:.4f})">{fn(loaded)}</g>'
    return draw


KINDS = {
    "hammer": hammer,
    "sear": lambda w, h, p: _lever(w, h, p, True),
    "disconnector": lambda w, h, p: _lever(w, h, p, False),
    "trigger bar": lambda w, h, p: _lever(w, h, p, False),
    "firing pin": rod,
    "guide rod": lambda w, h, p: rod(w, h, p, head=False),
    "striker": striker,
    "bolt": bolt,
    "bolt carrier": bolt_carrier,
    "gas piston": gas_piston,
    "spring": spring,
    "follower": follower,
    "barrel": barrel,
    "link": link,
    "shell carrier": shell_carrier,
    "hand": hand,
    "cylinder stop": cylinder_stop,
}
import art_xray_more  # noqa: E402  the later guns' own mechanisms, drawn with the pieces above

KINDS.update(art_xray_more.KINDS)
KINDS.update(__import__("art_xray_actions").kinds(__import__(__name__)))  # the bolt, break and lever actions' own


def file_name(part):
    return "xray-" + part.replace(" ", "-") + ".svg"


def pieces(gun, round_kind, g, rounds):
    """The inner parts of one gun's file as make_art's local pieces: "xray NAME" -> its file,
    size, view and drawing."""
    out = {}
    for part in g.get("inner", ()):
        w, h = part["size"]
        cx, cy = part.get("centre", [0, 0])
        pivot = (-cx, -cy)
        kind = part["kind"]
        if kind in ("round", "case"):
            svg = round_of(round_kind or "pistol", kind == "round")(w, h, pivot, rounds)
        else:
            svg = KINDS[kind](w, h, pivot)
        m = 0.04  # room for the strokes at the edges
        out["xray " + part["name"]] = {"art": f"{gun}/{file_name(part['name'])}", "size": [round(w + 2 * m, 3), round(h + 2 * m, 3)],
                                       "view": (round(-(w / 2 + m) * S, 1), round(-(h / 2 + m) * S, 1), round((w + 2 * m) * S, 1),
                                                round((h + 2 * m) * S, 1)), "svg": XDEFS + svg}
    return out
