"""Draws the x-ray kinds of the later guns' own mechanisms, beside art_xray's: the battle rifle's
roller-locked bolt head and the carbine's operating slide. Each is drawn in its part's frame as
art_xray's kinds are (x along the part towards the muzzle, the middle on the box's centre)."""

from art_xray import DARK, EDGE, _line, _pin, _poly, _rect


def roller_bolt(w, h, pivot):
    # the bolt head: its face at the front, the two rollers standing out above and below in
    # their seats, and the locking piece's wedge behind them that holds them out
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    r = h * 0.17
    rx = x1 - w * 0.45
    return (_rect(x0, y0 + h * 0.2, x1, y1 - h * 0.2, "url(#xsteel)", h * 0.1)
            + _poly([(x0, y0 + h * 0.3), (x0 + w * 0.3, y0 + h * 0.38), (x0 + w * 0.3, y1 - h * 0.38), (x0, y1 - h * 0.3)],
                    "#5a606a", None)
            + "".join(f'<circle cx="{rx * 100:.1f}" cy="{-cy * 100:.1f}" r="{r * 100:.1f}" fill="url(#xsteel-side)"'
                      f' stroke="{DARK}" stroke-width="1.2"/>' for cy in (y1 - r, y0 + r))
            + _line(x0 + w * 0.05, y1 - h * 0.26, x1 - w * 0.05, y1 - h * 0.26, EDGE, 0.01, 0.7)
            + _line(x1 - w * 0.04, y0 + h * 0.28, x1 - w * 0.04, y1 - h * 0.28, DARK, 0.012, 0.8))


def operating_slide(w, h, pivot):
    # the long slide along the barrel: the cam notch at its rear that turns the bolt, the tunnel
    # the recoil spring rides in, the handle standing down near the rear and the nose the gas
    # piston strikes at the front
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    return (_poly([(x0, y0), (x1, y0), (x1, y1), (x0 + w * 0.12, y1), (x0 + w * 0.08, y1 - h * 0.45), (x0 + w * 0.03, y1 - h * 0.45),
                   (x0, y1 - h * 0.2)], "url(#xsteel)")
            + _rect(x0 + w * 0.22, y0 - h * 0.9, x0 + w * 0.3, y0 + 0.001, "url(#xsteel-side)", h * 0.2)
            + _line(x0 + w * 0.35, 0, x1 - w * 0.04, 0, "#2a2e34", h * 0.3, 0.8)
            + _rect(x1 - w * 0.04, y0 - h * 0.1, x1, y1 + h * 0.1, "url(#xsteel)", 0.01)
            + _line(x0 + w * 0.14, y1 - h * 0.15, x1 - 0.02, y1 - h * 0.15, EDGE, 0.01, 0.7)
            + _pin(x0 + w * 0.06, y1 - h * 0.55, h * 0.12))


KINDS = {"roller bolt": roller_bolt, "operating slide": operating_slide}
