"""The drawing of the Snub .38 (content/guns/snub.json): a five-shot small-frame revolver with a
two-inch barrel in stainless steel, its hammer shrouded by a hump of the frame so only the spur's
tip stands above it, and a black rubber boot grip with finger grooves, shorter than the round
butt's walnut (160 mm overall against 176 mm). The cylinder, the barrel and the frame's window
are the small-frame revolver's. make_art.py registers it (guns())."""
import art_bounds
from art_commander import EDGE, stainless_defs
from art_compact9 import reshaped

BOOT = 0.82  # the boot grip's length below the frame against the round butt's drawing


def draw(m):
    full = m.revolver()
    d = stainless_defs()

    def steel(svg):
        return d + svg.replace("url(#blued)", "url(#ss)").replace("url(#blued-side)", "url(#ss-side)").replace(
            'stroke="#0a0b0d"', f'stroke="{EDGE}"').replace("#c8d0da", "#ffffff")

    p = {part: steel(full[part]) for part in ("frame", "barrel", "trigger guard", "slide")}
    p["lrc1_bure"] = full["lrc1_bure"].replace("#23262b", "#5f666e").replace("#6b7480", "#aab1b9").replace(
        "#9aa4b0", "#e8ecf0").replace("#4a505a", "#8a929a").replace("#2a2d33", "#60676f").replace("#15171a", "#3c4147")
    p["trigger"] = steel(full["trigger"])
    # the boot grip: moulded rubber from under the frame to a short squared butt, three finger
    # grooves on the front strap, the stippled sides and the screw through the middle
    outline = [("M", -2.38, 0.58), ("Q", -2.62, -0.2, -2.7, -1.1), ("Q", -2.74, -1.62, -2.5, -1.72), ("L", -1.75, -1.78),
               ("Q", -1.55, -1.76, -1.6, -1.55), ("Q", -1.72, -1.32, -1.55, -1.12), ("Q", -1.4, -0.95, -1.5, -0.72),
               ("Q", -1.6, -0.5, -1.38, -0.3), ("Q", -1.2, -0.15, -1.22, -0.05), ("L", -1.45, 0.0)]
    def rk(x, y):  # the grip's rake: the lower it is, the further back
        return round(x - 0.12 * max(0.0, -y), 3), y

    outline = [(c[0], *[v for i in range(1, len(c), 2) for v in rk(c[i], c[i + 1])]) for c in outline]
    p["grip"] = (m.curve(outline, "url(#poly-side)", "#050506")
                 + m.stipple([rk(*q) for q in [(-2.35, 0.3), (-1.45, -0.2), (-1.7, -1.55), (-2.5, -1.6), (-2.62, -0.9)]])
                 + m.stroke([("M", *rk(-2.42, 0.42)), ("Q", *rk(-2.6, -0.3), *rk(-2.64, -1.1))], "#5a5e64", 0.014, 0.6)
                 + m.stroke([("M", *rk(-2.66, -1.45)), ("Q", *rk(-2.6, -1.7), *rk(-2.3, -1.7))], "#000000", 0.03, 0.6)
                 + m.screw(*rk(-2.05, -0.75), 0.06, 30))
    p["grip"] = reshaped(p["grip"], lambda x: x, lambda y: y if y >= 0 else y * BOOT)
    # the hump of the frame that shrouds the hammer: its sides come up around the hammer's body,
    # the spur's tip stands over its top
    p["shroud"] = d + (m.curve([("M", -2.42, 0.95), ("Q", -2.5, 1.45, -2.25, 1.68), ("Q", -2.0, 1.8, -1.62, 1.7),
                                ("L", -1.3, 1.52), ("L", -1.6, 1.3), ("L", -2.3, 1.1)], "url(#ss)", EDGE, 0.015)
                       + m.curve([("M", -2.3, 1.62), ("Q", -2.05, 1.75, -1.7, 1.66), ("L", -1.72, 1.6), ("Q", -2.05, 1.68, -2.27, 1.55)],
                                 "#1b1d21", None)
                       + m.stroke([("M", -2.44, 1.2), ("Q", -2.4, 1.6, -2.1, 1.73)], "#ffffff", 0.014, 0.7)
                       + m.pin(-2.0, 1.45, 0.04))
    return p


def guns(m):
    """make_art's table row: the drawing, each part's extent, the round's kind (none: a revolver)."""
    return {"snub": (lambda: draw(m), art_bounds.extents(draw(m)), None)}
