"""Draws the autoloading 12-gauge field gun (content/guns/autoshot.json) with make_art.py's helpers
and materials: a long 26-inch barrel under a ventilated rib with its bead, a gloss walnut stock
and fore-end, the blued receiver with a little scroll on its side, the bolt handle in the port.
88 mm a world unit (1,168 mm overall), drawn in the scene's frame as make_art draws every gun."""


def parts(A):
    p = {}
    # --- the stock: a straight comb dropping to the heel, a gentle pistol grip with its cap, the
    # belly running back to the toe, a black rubber pad behind a white spacer line
    outline = [("M", -1.12, 1.0), ("L", -4.22, 0.74), ("L", -4.24, -0.9), ("Q", -3.2, -0.62, -2.15, -0.36),
               ("Q", -1.75, -0.28, -1.58, -0.62), ("L", -1.42, -0.8), ("L", -1.05, -0.72),
               ("Q", -0.92, -0.2, -0.9, 0.32), ("L", -1.12, 0.36)]
    p["stock"] = (A.curve(outline, "url(#walnut)", "#24130a")
                  # the lower band in shade and the light along the comb
                  + A.curve([("M", -4.2, -0.5), ("Q", -3.2, -0.35, -2.15, -0.12), ("L", -2.15, -0.36), ("Q", -3.2, -0.62, -4.22, -0.88)],
                            "#2a150a", None, 0, 0.3)
                  + A.streaks([(-4.15, 0.68), (-2.2, 0.86), (-2.2, -0.3), (-4.15, -0.82)], 17, -5, opacity=0.28)
                  + A.streaks([(-4.1, 0.6), (-2.4, 0.8), (-2.4, -0.2), (-4.1, -0.7)], 6, -9, "#a8663a", 0.18, seed=9)
                  + A.streaks([(-2.2, 0.86), (-1.2, 0.95), (-1.15, 0.3), (-2.2, -0.3)], 5, -12, seed=4)
                  + A.line(-4.15, 0.72, -1.2, 0.98, "#d08a55", 0.016, 0.6)
                  # the grip's checkering and its cap
                  + A.checkered([(-1.02, 0.2), (-1.5, 0.3), (-1.62, -0.45), (-1.14, -0.62)], 0.08, "#24130a", 0.55)
                  + A.poly([(-1.42, -0.8), (-1.05, -0.72), (-1.06, -0.64), (-1.44, -0.72)], "url(#poly)", "#050506", 0.01)
                  + A.pin(-1.25, -0.73, 0.025)
                  # the recoil pad, its white spacer and its screws
                  + A.poly([(-4.22, 0.76), (-4.4, 0.77), (-4.44, -0.93), (-4.24, -0.92)], "#1c1d1f", "#000", 0.012)
                  + A.line(-4.25, 0.74, -4.27, -0.9, "#e8e4da", 0.02, 0.9)
                  + "".join(A.line(-4.42, 0.6 - 0.12 * i, -4.3, 0.6 - 0.12 * i, "#000", 0.012, 0.55) for i in range(13))
                  + A.pin(-4.34, 0.5, 0.022) + A.pin(-4.36, -0.62, 0.022))
    # --- the barrel, tapering to the muzzle, under its ventilated rib and bead
    barrel = A.poly([(1.45, 0.69), (8.97, 0.75), (8.97, 0.97), (1.45, 1.03)], "url(#blued)", "#0a0b0d", 0.015)
    rib = A.rect(1.6, 1.07, 8.92, 1.12, "url(#blued)", 0.01, "#0a0b0d", 0.01) + A.edge(1.62, 8.9, 1.115, "#c8d0da", 0.01, 0.7)
    posts = "".join(A.rect(1.75 + 0.32 * i, 1.0 - 0.0008 * i * 8, 1.83 + 0.32 * i, 1.08, "url(#blued)", 0.0, "#0a0b0d", 0.006)
                    for i in range(22))
    p["barrel"] = (barrel + posts + rib
                   + A.edge(1.5, 8.92, 1.0, "#c8d0da", 0.012, 0.55)
                   + A.line(1.5, 0.74, 8.92, 0.78, "#0b0c0e", 0.02, 0.5)
                   # the bead at the muzzle and the mid bead, the muzzle's face
                   + A.circle(8.84, 1.15, 0.04, "#f3efe2", "#5a5448", 0.008) + A.circle(5.9, 1.14, 0.025, "#d9d2bd", "#5a5448", 0.006)
                   + A.rect(8.92, 0.76, 8.99, 0.96, "url(#blued-side)", 0.01, "#0a0b0d", 0.008))
    # --- the magazine tube's cap, knurled, holding the fore-end on, and the barrel's hanger ring
    p["tube"] = (A.rect(5.28, 0.3, 5.82, 0.66, "url(#blued)", 0.06, "#0a0b0d", 0.015)
                 + "".join(A.line(5.36 + 0.05 * i, 0.33, 5.36 + 0.05 * i, 0.63, "#0d0e10", 0.014, 0.7) for i in range(8))
                 + A.edge(5.32, 5.78, 0.63, "#c8d0da", 0.012, 0.6)
                 + A.rect(5.82, 0.36, 5.88, 0.6, "#15171a", 0.02, "#000", 0.006)
                 + A.rect(5.3, 0.64, 5.62, 0.76, "url(#blued)", 0.03, "#0a0b0d", 0.01))
    # --- the fore-end: gloss walnut under the barrel from the receiver to the cap, its checkering
    p["handguard"] = (A.curve([("M", 1.52, 0.8), ("L", 5.1, 0.8), ("Q", 5.3, 0.78, 5.32, 0.58), ("L", 5.32, 0.3),
                               ("Q", 5.28, 0.1, 5.0, 0.08), ("L", 2.2, 0.05), ("Q", 1.7, 0.08, 1.52, 0.3)], "url(#walnut)", "#24130a")
                      + A.curve([("M", 1.6, 0.28), ("Q", 1.8, 0.1, 2.2, 0.08), ("L", 5.0, 0.1), ("Q", 5.26, 0.14, 5.3, 0.3)],
                                "#2a150a", None, 0, 0.45)
                      + A.streaks([(1.7, 0.76), (5.2, 0.76), (5.25, 0.2), (1.7, 0.15)], 6, 0, seed=2)
                      + A.checkered([(2.3, 0.66), (4.5, 0.66), (4.5, 0.2), (2.3, 0.18)], 0.08, "#24130a", 0.55)
                      + A.line(2.3, 0.68, 4.5, 0.68, "#3a1f0e", 0.012, 0.7) + A.line(2.3, 0.17, 4.5, 0.18, "#3a1f0e", 0.012, 0.7)
                      + A.line(1.6, 0.77, 5.1, 0.77, "#d08a55", 0.014, 0.65))
    # --- the receiver: the trigger plate and guard below, the port with the bolt in it, the
    # loading port underneath, the carrier release, the crossbolt safety, pins and a scroll
    p["receiver"] = (
        A.curve([("M", -0.42, 0.3), ("Q", -0.48, -0.4, 0.15, -0.44), ("L", 0.45, -0.44), ("Q", 0.64, -0.2, 0.64, 0.3), ("L", 0.57, 0.3),
                 ("Q", 0.57, -0.37, 0.15, -0.38), ("Q", -0.36, -0.36, -0.35, 0.3)], "url(#anod)", "#050506", 0.012)
        + A.rect(-0.95, 0.14, 0.5, 0.34, "url(#anod)", 0.03, "#050506", 0.012)
        + A.curve([("M", 1.55, 0.3), ("L", 1.55, 1.07), ("Q", 1.55, 1.14, 1.45, 1.14), ("L", -0.7, 1.14), ("Q", -1.05, 1.12, -1.15, 0.92),
                   ("L", -1.15, 0.36), ("L", -0.5, 0.3)], "url(#blued)", "#0a0b0d")
        + A.rect(-1.1, 0.3, 1.5, 0.55, "url(#shade)", 0, None)
        + A.edge(-0.7, 1.45, 1.125, "#dfe6ee", 0.014, 0.85)
        + A.rect(0.05, 0.66, 1.2, 1.02, "#0b0c0e", 0.03, "#000", 0.01)  # the ejection port
        + A.rect(0.2, 0.28, 1.4, 0.36, "#0e0f11", 0.02, "#000", 0.008)  # the loading port's mouth below
        + A.circle(1.33, 0.5, 0.07, "url(#pin)", "#0a0b0d", 0.01) + A.circle(1.33, 0.5, 0.03, "#23262b", None)
        + A.circle(-0.66, 0.22, 0.05, "#8a2020", "#300", 0.008)  # the safety, red ring showing: off
        + A.pin(-0.75, 0.45, 0.035) + A.pin(0.3, 0.45, 0.035)
        # the scroll on its flat, lightly cut
        + A.stroke([("M", -0.95, 0.75), ("Q", -0.75, 0.95, -0.5, 0.8), ("Q", -0.3, 0.65, -0.1, 0.85)], "#9aa4b0", 0.01, 0.45)
        + A.stroke([("M", -0.9, 0.6), ("Q", -0.65, 0.5, -0.45, 0.62), ("Q", -0.2, 0.75, -0.05, 0.6)], "#9aa4b0", 0.01, 0.35)
        + A.stroke([("M", -0.6, 0.88), ("Q", -0.55, 0.98, -0.45, 0.95)], "#9aa4b0", 0.008, 0.4)
        + A.line(-1.1, 0.36, 1.5, 0.36, "#0a0b0d", 0.012, 0.7))
    p["trigger"] = A.curve([("M", -0.06, 0.3), ("L", 0.06, 0.3), ("Q", 0.12, -0.1, 0.24, -0.3), ("Q", 0.02, -0.22, -0.06, 0.1)],
                           "url(#blued)", "#0a0b0d", 0.012)
    # --- the bolt seen in the port, its handle standing out at the front
    p["slide"] = (A.rect(0.1, 0.7, 1.15, 0.98, "url(#blued)", 0.03, "#0a0b0d", 0.012)
                  + A.edge(0.15, 1.1, 0.96, "#e8eef4", 0.012, 0.9)
                  + A.rect(0.2, 0.76, 0.6, 0.9, "#16181b", 0.02, None)
                  + A.curve([("M", 0.95, 0.72), ("L", 1.32, 0.72), ("Q", 1.46, 0.72, 1.46, 0.82), ("Q", 1.46, 0.93, 1.32, 0.93),
                             ("L", 0.95, 0.9)], "url(#blued)", "#0a0b0d", 0.015)
                  + A.circle(1.38, 0.82, 0.05, "url(#pin)", "#0a0b0d", 0.008))
    return p
