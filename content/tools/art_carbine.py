"""Draws the .30 selective-fire carbine (content/guns/carbine.json) with make_art.py's helpers and
materials: a slim one-piece walnut stock with a straight wrist, its oiler slot and checkered butt
plate, the wooden handguard over the barrel, the barrel band with its bayonet lug, the winged
front sight, the round-topped receiver with the bolt on top, the operating slide along the right
with its handle, the curved 30-round magazine. 65 mm a world unit (904 mm overall), drawn in the
scene's frame as make_art draws every gun."""


def parts(A):
    p = {}
    # --- the stock, one piece from the butt to the band, cut for the magazine
    outline = [("M", -0.9, 0.95), ("L", -4.98, 0.72), ("L", -5.0, -1.12), ("Q", -3.2, -0.62, -1.6, 0.04),
               ("L", -0.55, 0.0), ("L", 1.05, 0.02), ("L", 1.12, 0.3), ("L", 1.78, 0.3), ("L", 1.9, 0.1),
               ("L", 4.1, 0.28), ("Q", 4.5, 0.32, 4.72, 0.45), ("L", 4.72, 0.72), ("L", 2.0, 0.6), ("L", -0.9, 0.55)]
    p["stock"] = (A.curve(outline, "url(#walnut)", "#24130a")
                  + A.curve([("M", -4.97, -0.8), ("Q", -3.2, -0.42, -1.7, 0.08), ("Q", -3.2, -0.6, -4.99, -1.1)],
                            "#2a150a", None, 0, 0.35)
                  + A.streaks([(-4.9, 0.66), (-1.6, 0.88), (-1.6, 0.1), (-4.9, -1.02)], 16, -7, opacity=0.28, seed=3)
                  + A.streaks([(-4.8, 0.58), (-2.0, 0.8), (-2.0, 0.0), (-4.8, -0.9)], 6, -10, "#a8663a", 0.18, seed=11)
                  + A.streaks([(2.0, 0.55), (4.5, 0.65), (4.5, 0.35), (2.0, 0.15)], 4, 2, seed=5)
                  + A.line(-4.9, 0.7, -1.0, 0.93, "#d08a55", 0.016, 0.6)
                  # the oiler and sling slot through the butt, its escutcheon
                  + A.rect(-3.75, -0.2, -3.2, 0.02, "#120a05", 0.11, "#000", 0.01)
                  + A.stroke([("M", -3.72, -0.17), ("L", -3.23, -0.17)], "#a8663a", 0.01, 0.5)
                  # the checkered steel butt plate and its screws
                  + A.poly([(-4.98, 0.74), (-5.1, 0.75), (-5.12, -1.15), (-5.0, -1.14)], "url(#park-side)", "#0b0c0a", 0.012)
                  + "".join(A.line(-5.1, 0.6 - 0.12 * i, -5.0, 0.6 - 0.12 * i, "#0b0c0a", 0.01, 0.6) for i in range(15))
                  + A.pin(-5.06, 0.45, 0.022) + A.pin(-5.08, -0.85, 0.022)
                  # the recoil plate's screw at the wrist
                  + A.screw(-1.2, 0.3, 0.045))
    # --- the receiver: round-topped, the rear sight on its tang, the bolt's opening on top
    p["receiver"] = (A.curve([("M", -0.95, 0.55), ("L", -0.95, 0.88), ("Q", -0.9, 1.06, -0.6, 1.06), ("L", 1.95, 1.06),
                              ("L", 2.05, 0.55)], "url(#park)", "#0b0c0a")
                     + A.rect(-0.9, 0.55, 2.0, 0.72, "url(#shade)", 0, None)
                     + A.edge(-0.6, 1.9, 1.05, "#b8bcae", 0.014, 0.75)
                     + A.rect(0.2, 0.88, 1.7, 1.07, "#0b0c0e", 0.02, "#000", 0.01)
                     # the adjustable aperture sight: its base, the windage knob, the leaf
                     + A.rect(-0.82, 1.05, -0.22, 1.14, "url(#park)", 0.02, "#0b0c0a", 0.01)
                     + A.poly([(-0.7, 1.14), (-0.35, 1.14), (-0.42, 1.36), (-0.62, 1.36)], "url(#park)", "#0b0c0a", 0.012)
                     + A.circle(-0.52, 1.28, 0.04, "#0b0c0e", "#6d7064", 0.008)
                     + A.circle(-0.18, 1.1, 0.05, "url(#pin)", "#0b0c0a", 0.008)
                     + A.pin(-0.7, 0.7, 0.035) + A.pin(1.8, 0.68, 0.035))
    # --- the handguard over the barrel, from the receiver to the band
    p["handguard"] = (A.curve([("M", 2.0, 0.72), ("L", 2.05, 1.02), ("Q", 2.2, 1.1, 2.5, 1.1), ("L", 4.3, 1.08), ("L", 4.4, 0.72)],
                              "url(#walnut)", "#24130a")
                      + A.streaks([(2.1, 1.05), (4.3, 1.04), (4.3, 0.76), (2.1, 0.76)], 3, 0, seed=7)
                      + A.line(2.3, 1.06, 4.3, 1.05, "#d08a55", 0.014, 0.6))
    # --- the barrel, the band with its lug and swivel, the winged front sight
    p["barrel"] = (A.rect(4.4, 0.66, 8.9, 0.9, "url(#park)", 0.02, "#0b0c0a", 0.012)
                   + A.edge(4.45, 8.85, 0.88, "#b8bcae", 0.012, 0.6)
                   + A.rect(4.34, 0.26, 4.74, 1.14, "url(#park)", 0.05, "#0b0c0a", 0.015)
                   + A.edge(4.38, 4.7, 1.12, "#b8bcae", 0.012, 0.7) + A.pin(4.54, 0.95, 0.03)
                   + A.rect(4.5, 0.1, 5.45, 0.3, "url(#park)", 0.04, "#0b0c0a", 0.012)  # the bayonet lug
                   + A.circle(4.55, 0.1, 0.08, "none", "#2a2b26", 0.03)  # the sling swivel
                   + A.rect(8.45, 0.86, 8.88, 0.98, "url(#park)", 0.02, "#0b0c0a", 0.01)
                   + A.poly([(8.48, 0.96), (8.55, 0.96), (8.58, 1.28), (8.5, 1.28)], "url(#park)", "#0b0c0a", 0.01)
                   + A.poly([(8.78, 0.96), (8.85, 0.96), (8.85, 1.28), (8.76, 1.28)], "url(#park)", "#0b0c0a", 0.01)
                   + A.rect(8.64, 0.96, 8.7, 1.2, "#1b1c18", 0.0, None)
                   + A.rect(8.87, 0.68, 8.92, 0.88, "#0b0c0e", 0.0, None))
    # --- the trigger guard, with the safety and the magazine catch at its front
    p["trigger guard"] = (A.curve([("M", -0.55, 0.05), ("Q", -0.6, -0.55, 0.1, -0.58), ("L", 0.45, -0.58), ("Q", 0.7, -0.4, 0.72, 0.05),
                                   ("L", 0.6, 0.05), ("Q", 0.58, -0.46, 0.15, -0.46), ("Q", -0.45, -0.44, -0.44, 0.05)],
                                  "url(#park)", "#0b0c0a", 0.012)
                          + A.rect(-0.6, -0.02, 1.0, 0.1, "url(#park)", 0.02, "#0b0c0a", 0.01)
                          + A.circle(0.5, -0.0, 0.04, "url(#pin)", "#0b0c0a", 0.006))
    p["trigger"] = A.curve([("M", -0.06, 0.1), ("L", 0.06, 0.1), ("Q", 0.12, -0.18, 0.22, -0.32), ("Q", 0.0, -0.26, -0.06, -0.04)],
                           "url(#blued)", "#0a0b0d", 0.012)
    # the selector: a small lever on the receiver's side, drawn on semi
    p["selector"] = (A.circle(-0.45, 0.62, 0.06, "url(#park)", "#0b0c0a", 0.01)
                     + A.poly([(-0.45, 0.65), (-0.12, 0.64), (-0.1, 0.6), (-0.45, 0.59)], "url(#park)", "#0b0c0a", 0.01)
                     + A.pin(-0.45, 0.62, 0.025))
    # the round bolt seen on top of the receiver
    p["bolt"] = (A.rect(0.22, 0.9, 1.68, 1.06, "url(#blued)", 0.07, "#0a0b0d", 0.01)
                 + A.edge(0.28, 1.62, 1.04, "#e8eef4", 0.012, 0.9) + A.circle(0.6, 0.98, 0.05, "url(#pin)", "#0a0b0d", 0.006))
    # the operating slide along the right side, its handle at the rear
    p["slide"] = (A.rect(1.9, 0.62, 4.05, 0.72, "url(#park)", 0.02, "#0b0c0a", 0.01)
                  + A.edge(1.95, 4.0, 0.715, "#b8bcae", 0.01, 0.6)
                  + A.curve([("M", 1.95, 0.58), ("L", 2.3, 0.58), ("Q", 2.42, 0.7, 2.3, 0.86), ("L", 1.95, 0.86)], "url(#park)", "#0b0c0a", 0.012)
                  + "".join(A.line(2.0 + 0.06 * i, 0.62, 2.0 + 0.06 * i, 0.82, "#0b0c0a", 0.01, 0.7) for i in range(4)))
    # --- the curved 30-round magazine
    p["magazine"] = (A.curve([("M", 1.12, 0.32), ("L", 1.78, 0.32), ("Q", 1.9, -1.0, 2.35, -2.0), ("L", 1.72, -2.22),
                              ("Q", 1.22, -1.1, 1.12, 0.32)], "url(#blued-side)", "#0b0c0e", 0.018)
                     + A.stroke([("M", 1.44, 0.2), ("Q", 1.55, -1.05, 2.02, -2.05)], "#121417", 0.03, 0.8)
                     + A.stroke([("M", 1.41, 0.2), ("Q", 1.52, -1.05, 1.99, -2.05)], "#8d97a3", 0.011, 0.5)
                     + A.stroke([("M", 1.75, 0.25), ("Q", 1.86, -1.0, 2.3, -1.95)], "#c8d0da", 0.012, 0.45)
                     + A.poly([(2.35, -2.0), (2.42, -2.1), (1.76, -2.34), (1.72, -2.22)], "url(#blued)", "#0b0c0e", 0.012))
    p["mag button"] = A.rect(0.68, -0.1, 0.9, 0.06, "url(#park)", 0.03, "#0b0c0a", 0.01) + A.pin(0.79, -0.02, 0.03)
    return p
