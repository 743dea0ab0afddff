"""The over-under's drawing: a 12-gauge boxlock over-under with 28-inch barrels (make_art.py
registers it in its GUNS table). 80 mm a world unit, origin at the trigger: 1,156 mm overall,
711 mm of barrel from the breech face at x 0.85 to the muzzles at x 9.75, a coin-finished
receiver with scroll engraving and the hinge pin's trunnion, a walnut pistol-grip stock and
schnabel fore-end with checkering, a ventilated top rib and side ribs, a gold trigger, the top
lever, the tang safety and the barrel selector on the tang.

`gun(a)` takes make_art itself (the helpers, `a.rect`, `a.curve`, ...), so that this module
imports nothing of make_art's and make_art can import it."""

# The coin-finished receiver: a bright, slightly warm steel grey, light from the top left.
SILVER_DEFS = ('<defs><linearGradient id="ou-silver" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#f2f4f6"/>'
               '<stop offset="0.2" stop-color="#c3c8ce"/><stop offset="0.7" stop-color="#8d939b"/><stop offset="1" stop-color="#5d636b"/>'
               '</linearGradient><radialGradient id="ou-trunnion" cx="40%" cy="35%" r="65%"><stop offset="0" stop-color="#f4f6f8"/>'
               '<stop offset="0.5" stop-color="#a9afb7"/><stop offset="1" stop-color="#5a6068"/></radialGradient></defs>')
HINGE = (1.95, 0.38)


def scroll(a, x, y, r, turn=1, opacity=0.55):
    """One curl of the receiver's scroll engraving: a spiral of fine dark cuts with a bright edge."""
    c = (f'<path d="M{a.pt(x - r, y)} Q{a.pt(x - r, y + r * turn)} {a.pt(x, y + r * turn)} Q{a.pt(x + r, y + r * turn)} '
         f'{a.pt(x + r, y)} Q{a.pt(x + r, y - r * 0.7 * turn)} {a.pt(x + r * 0.2, y - r * 0.6 * turn)} '
         f'Q{a.pt(x - r * 0.35, y - r * 0.45 * turn)} {a.pt(x - r * 0.3, y + r * 0.1 * turn)}" stroke="#3c4148" '
         f'stroke-width="1.1" fill="none" opacity="{opacity}"/>')
    return c + a.line(x - r * 0.9, y + r * 0.15 * turn, x - r * 0.3, y + r * 0.8 * turn, "#f7f9fb", 0.008, opacity * 0.8)


def leaves(a, x0, x1, y, n, opacity=0.5):
    """A run of small engraved leaves along a border."""
    step = (x1 - x0) / n
    return "".join(f'<path d="M{a.pt(x0 + i * step, y)} Q{a.pt(x0 + (i + 0.5) * step, y + 0.06)} {a.pt(x0 + (i + 1) * step, y)}" '
                   f'stroke="#3c4148" stroke-width="0.9" fill="none" opacity="{opacity}"/>' for i in range(n))


def gun(a):
    p = {}
    walnut, outline = "url(#walnut)", "#24130a"

    # the stock: straight comb from the tang back to the heel, a pistol grip with its cap, the
    # butt's black rubber pad, grain along the stock, checkering on the grip
    stock = [("M", -0.5, 1.13), ("L", -1.55, 1.0), ("Q", -1.75, 0.94, -1.9, 0.9), ("L", -4.55, 0.66), ("Q", -4.6, 0.66, -4.6, 0.6),
             ("L", -4.62, -1.02), ("L", -4.5, -1.06), ("Q", -3.0, -0.62, -2.05, -0.34), ("Q", -1.65, -0.28, -1.45, -0.46),
             ("L", -1.18, -0.64), ("L", -0.78, -0.6), ("Q", -0.72, -0.2, -0.55, 0.08)]
    p["stock"] = (a.curve(stock, walnut, outline)
                  + a.streaks([(-1.9, 0.86), (-4.5, 0.62), (-4.55, -0.98), (-2.05, -0.3)], 11, -9, seed=3)
                  + a.streaks([(-0.6, 1.06), (-1.5, 0.96), (-1.45, -0.42), (-0.8, -0.55)], 6, -64, seed=5)
                  # the light along the comb, the shade under the butt
                  + a.stroke([("M", -0.6, 1.1), ("L", -1.55, 0.97), ("Q", -1.75, 0.91, -1.9, 0.87), ("L", -4.5, 0.63)], "#d08a55", 0.015, 0.6)
                  + a.stroke([("M", -4.45, -1.0), ("Q", -3.0, -0.58, -2.1, -0.32)], "#000", 0.035, 0.35)
                  # the grip's checkered panel, bordered
                  + a.checkered([(-0.72, 0.92), (-1.32, 0.82), (-1.4, -0.3), (-0.88, -0.42)], 0.08, "#1c0d05", 0.55)
                  + a.stroke([("M", -0.72, 0.92), ("L", -1.32, 0.82), ("L", -1.4, -0.3), ("L", -0.88, -0.42), ("L", -0.72, 0.92)],
                             "#2a1609", 0.012, 0.7)
                  # the grip cap and the butt pad with its spacer line and screws
                  + a.curve([("M", -1.47, -0.46), ("L", -1.2, -0.66), ("L", -0.77, -0.62), ("L", -0.8, -0.55), ("L", -1.19, -0.57),
                             ("L", -1.42, -0.41)], "#15171a", "#000", 0.01)
                  + a.rect(-4.74, -1.07, -4.6, 0.68, "#1c1d1f", 0.04, "#000", 0.012)
                  + a.line(-4.6, -1.03, -4.6, 0.65, "#e8e2d2", 0.016, 0.7)
                  + "".join(a.line(-4.73, -0.95 + 0.11 * i, -4.62, -0.95 + 0.11 * i, "#000", 0.012, 0.55) for i in range(15))
                  + a.pin(-4.68, 0.42, 0.025) + a.pin(-4.68, -0.8, 0.025))

    # the receiver: the standing breech and its fences, the top tang running back over the wrist,
    # the action bar under the barrels to the knuckle round the hinge pin
    body = [("M", -0.55, 0.08), ("L", 1.95, 0.08), ("Q", 2.28, 0.1, 2.28, 0.38), ("Q", 2.26, 0.55, 2.1, 0.57), ("L", 0.85, 0.57),
            ("L", 0.85, 1.2), ("Q", 0.82, 1.29, 0.7, 1.3), ("L", -0.35, 1.3), ("Q", -0.55, 1.27, -0.7, 1.22), ("L", -1.55, 1.13),
            ("L", -1.55, 1.05), ("L", -0.62, 1.1), ("Q", -0.68, 0.6, -0.55, 0.08)]
    p["receiver"] = (SILVER_DEFS + a.curve(body, "url(#ou-silver)", "#2c3036", 0.02)
                     + a.rect(-0.5, 0.08, 2.2, 0.3, "url(#shade)", 0, None)
                     # the sculpted side panel and its engraved border
                     + a.curve([("M", -0.42, 0.2), ("L", 0.72, 0.2), ("L", 0.72, 1.12), ("L", -0.3, 1.14), ("Q", -0.5, 0.7, -0.42, 0.2)],
                               "none", "#5a6068", 0.01)
                     + scroll(a, 0.05, 0.75, 0.2) + scroll(a, 0.42, 0.48, 0.15, -1) + scroll(a, -0.18, 0.4, 0.12, -1)
                     + scroll(a, 0.45, 0.95, 0.11) + scroll(a, 1.35, 0.33, 0.12)
                     + leaves(a, -0.35, 0.7, 1.17, 9) + leaves(a, 0.95, 1.7, 0.13, 6)
                     # the fences' rounded shoulders at the breech, the lug slot along the bar
                     + a.curve([("M", 0.6, 1.28), ("Q", 0.84, 1.26, 0.84, 1.0), ("L", 0.84, 0.62), ("Q", 0.7, 0.9, 0.6, 1.28)],
                               "#6f757d", None, opacity=0.6)
                     + a.line(0.95, 0.44, 1.75, 0.44, "#3a3f46", 0.02, 0.7) + a.line(0.95, 0.47, 1.75, 0.47, "#f2f4f6", 0.01, 0.6)
                     # the hinge pin's trunnion and the trigger plate's pins
                     + a.circle(HINGE[0], HINGE[1], 0.2, "url(#ou-trunnion)", "#2c3036", 0.012)
                     + a.circle(HINGE[0], HINGE[1], 0.13, "none", "#4a5058", 0.01)
                     + a.pin(-0.3, 0.2, 0.035) + a.pin(0.6, 0.2, 0.035)
                     + a.edge(-0.3, 0.7, 1.29, "#ffffff", 0.016, 0.8) + a.edge(0.9, 1.95, 0.56, "#ffffff", 0.01, 0.5)
                     + a.line(-1.5, 1.12, -0.7, 1.21, "#ffffff", 0.01, 0.7))

    # the trigger guard's bow, blued, and the gold trigger turning about its pin
    p["trigger guard"] = (a.curve([("M", 0.62, 0.1), ("Q", 0.62, -0.62, -0.05, -0.64), ("Q", -0.55, -0.64, -0.7, -0.2), ("L", -0.62, -0.16),
                                   ("Q", -0.48, -0.54, -0.05, -0.55), ("Q", 0.52, -0.54, 0.52, 0.1)], "url(#blued)", "#0a0b0d", 0.012)
                          + a.stroke([("M", 0.6, -0.1), ("Q", 0.56, -0.6, -0.05, -0.62)], "#9aa4b0", 0.01, 0.6))
    p["trigger"] = (a.curve([("M", -0.1, 0.08), ("L", 0.06, 0.08), ("Q", 0.12, -0.2, 0.2, -0.46), ("Q", 0.1, -0.5, 0.04, -0.44),
                             ("Q", -0.04, -0.2, -0.1, 0.0)], "url(#brass)", "#5a4015", 0.012)
                    + a.stroke([("M", 0.02, 0.02), ("Q", 0.08, -0.2, 0.14, -0.42)], "#fff2c0", 0.01, 0.7) + a.pin(-0.02, 0.05, 0.03))

    # the barrels: the monoblock at the breech, two tubes tapering to the muzzles, the
    # ventilated top rib with its posts and beads, the side rib between the tubes, the chokes
    x0, x1, joint = 0.85, 9.75, 1.75
    def tube(y_lo0, y_hi0, y_lo1, y_hi1):
        return a.poly([(joint, y_lo0), (x1, y_lo1), (x1, y_hi1), (joint, y_hi0)], "url(#blued)", "#0a0b0d", 0.015)
    barrels = (a.rect(x0, 0.56, joint + 0.02, 1.22, "url(#blued)", 0.02, "#0a0b0d")
               + a.rect(x0, 0.56, joint, 0.7, "url(#shade)", 0, None)
               + tube(0.56, 0.89, 0.62, 0.87) + tube(0.89, 1.22, 0.87, 1.12)
               # each tube's roundness: a light band high on it, a shade low
               + a.line(joint, 0.82, x1 - 0.05, 0.82, "#9aa4b0", 0.02, 0.45) + a.line(joint, 1.15, x1 - 0.05, 1.07, "#c8d0da", 0.02, 0.5)
               + a.line(joint, 0.8, x1 - 0.05, 0.8, "#eef2f6", 0.006, 0.5) + a.line(joint, 1.17, x1 - 0.05, 1.09, "#eef2f6", 0.006, 0.6)
               + a.line(joint, 0.6, x1 - 0.05, 0.65, "#000", 0.02, 0.35) + a.line(joint, 0.93, x1 - 0.05, 0.9, "#000", 0.02, 0.3)
               # the side rib between the tubes, ventilated ahead of the fore-end
               + a.poly([(joint, 0.86), (x1 - 0.15, 0.85), (x1 - 0.15, 0.9), (joint, 0.92)], "#2b2f35", "#0a0b0d", 0.008)
               + "".join(a.rect(5.85 + 0.42 * i, 0.865, 6.1 + 0.42 * i, 0.895, "#08090b", 0.01, None) for i in range(9))
               # the top rib: a flat plate on posts, its gaps open to what is behind
               + a.poly([(x0 + 0.05, 1.3), (x1 - 0.05, 1.2), (x1 - 0.05, 1.24), (x0 + 0.05, 1.35)], "url(#blued)", "#0a0b0d", 0.01)
               + "".join(a.rect(x, 1.22 - (x - x0) * 0.011, x + 0.07, 1.31 - (x - x0) * 0.0112, "#2b2f35", 0, None)
                         for x in [x0 + 0.25 + 0.3 * i for i in range(30)])
               + a.line(x0 + 0.05, 1.35, x1 - 0.05, 1.24, "#dfe6ee", 0.012, 0.8)
               + "".join(a.line(x, 1.318 - (x - x0) * 0.0112, x + 0.04, 1.318 - (x - x0) * 0.0112, "#0a0b0d", 0.008, 0.6)
                         for x in [x0 + 0.2 + 0.12 * i for i in range(70)])
               # the beads: a mid bead and the white front bead
               + a.circle(5.6, 1.285, 0.025, "#c9993f", "#5a4015", 0.005) + a.circle(x1 - 0.1, 1.265, 0.04, "#f4f1e8", "#6a6458", 0.006)
               # the chokes' seams and the muzzles' faces
               + a.line(x1 - 0.32, 0.64, x1 - 0.32, 0.86, "#0a0b0d", 0.012, 0.7) + a.line(x1 - 0.32, 0.89, x1 - 0.32, 1.11, "#0a0b0d", 0.012, 0.7)
               + a.rect(x1 - 0.04, 0.62, x1 + 0.02, 0.87, "url(#blued-side)", 0.01, "#0a0b0d", 0.006)
               + a.rect(x1 - 0.04, 0.88, x1 + 0.02, 1.12, "url(#blued-side)", 0.01, "#0a0b0d", 0.006)
               # the monoblock's joint, the ejector's seam and the hinge hook under it
               + a.line(joint, 0.58, joint, 1.2, "#0a0b0d", 0.014, 0.8) + a.line(joint + 0.02, 0.6, joint + 0.02, 1.18, "#7d8794", 0.008, 0.5)
               # each chamber's ejector in the monoblock's side, its seam and retaining pin; the
               # breech face's chamfer catching the light
               + "".join(a.rect(x0 + 0.03, y - 0.1, x0 + 0.34, y + 0.1, "url(#blued-side)", 0.03, "#050506", 0.01)
                         + a.line(x0 + 0.06, y + 0.07, x0 + 0.31, y + 0.07, "#9aa4b0", 0.008, 0.6)
                         + a.pin(x0 + 0.44, y, 0.025) for y in (0.725, 1.055))
               + a.line(x0 + 0.02, 0.89, joint - 0.02, 0.89, "#050506", 0.012, 0.8)
               + a.line(x0 + 0.012, 0.6, x0 + 0.012, 1.19, "#c8d0da", 0.01, 0.55)
               + a.rect(x0 + 0.5, 0.6, joint - 0.05, 0.86, "url(#shade)", 0.02, None, opacity=0.6)
               + a.edge(x0 + 0.05, joint, 1.2, "#dfe6ee", 0.012, 0.7))
    p["slide"] = barrels

    # the schnabel fore-end round the lower tube: walnut, checkered, its iron at the rear and the
    # latch under it
    fore = [("M", 2.3, 0.74), ("L", 5.45, 0.74), ("Q", 5.62, 0.74, 5.66, 0.62), ("Q", 5.6, 0.5, 5.5, 0.44),
            ("Q", 5.4, 0.34, 5.1, 0.33), ("L", 2.6, 0.26), ("Q", 2.35, 0.28, 2.3, 0.4)]
    p["fore-end"] = (a.curve(fore, walnut, outline)
                     + a.streaks([(2.4, 0.7), (5.4, 0.7), (5.4, 0.38), (2.6, 0.3)], 5, -1, seed=7)
                     + a.checkered([(2.85, 0.68), (4.95, 0.68), (4.95, 0.39), (2.85, 0.33)], 0.08, "#1c0d05", 0.55)
                     + a.line(2.4, 0.715, 5.45, 0.715, "#d08a55", 0.014, 0.6)
                     + a.rect(2.16, 0.3, 2.36, 0.74, "url(#blued-side)", 0.03, "#0a0b0d", 0.01)
                     + a.rect(3.7, 0.24, 4.25, 0.3, "#15171a", 0.02, "#000", 0.008) + a.pin(3.75, 0.27, 0.018))

    # the top lever over the tang, pushed across by the thumb: its spindle at the front, the
    # thumbpiece at the rear, serrated
    p["top lever"] = (a.curve([("M", 0.62, 1.29), ("L", 0.62, 1.36), ("Q", 0.3, 1.39, -0.05, 1.37), ("Q", -0.25, 1.44, -0.3, 1.4),
                               ("L", -0.3, 1.3), ("Q", 0.1, 1.31, 0.62, 1.29)], "url(#blued)", "#0a0b0d", 0.012)
                      + a.serrations(-0.27, -0.08, 1.32, 1.39, 5, "#0c0d0f", 0.8)
                      + a.line(0.6, 1.355, -0.05, 1.36, "#c8d0da", 0.01, 0.7) + a.circle(0.5, 1.32, 0.025, "#0a0b0d", None))
    # the tang safety: a serrated slider, forward to fire
    p["selector"] = (a.rect(-1.21, 1.15, -0.89, 1.29, "url(#blued)", 0.04, "#0a0b0d", 0.01)
                     + a.serrations(-1.17, -0.93, 1.18, 1.27, 6, "#0c0d0f", 0.8) + a.edge(-1.18, -0.92, 1.28, "#c8d0da", 0.01, 0.6))
    # the barrel selector: a gold button whose arrow points at the barrel a pull fires first
    p["barrel selector"] = (a.circle(-0.6, 1.25, 0.085, "url(#brass)", "#5a4015", 0.01)
                            + a.poly([(-0.6, 1.31), (-0.65, 1.22), (-0.55, 1.22)], "#2a1d08", None))
    return p


# Each part's world extent (x0, y0, x1, y1).
EXTENTS = {
    "stock": (-4.76, -1.09, -0.5, 1.15),
    "receiver": (-1.57, 0.06, 2.3, 1.32),
    "trigger guard": (-0.72, -0.66, 0.64, 0.12),
    "trigger": (-0.12, -0.5, 0.22, 0.1),
    "slide": (0.83, 0.54, 9.79, 1.37),
    "fore-end": (2.14, 0.22, 5.68, 0.76),
    "top lever": (-0.32, 1.27, 0.64, 1.45),
    "selector": (-1.23, 1.13, -0.87, 1.31),
    "barrel selector": (-0.7, 1.15, -0.5, 1.35),
}


def register(a):
    """make_art's GUNS entry: the drawing, the extents and the kind of its rounds."""
    return (lambda: gun(a)), EXTENTS, "shell"
