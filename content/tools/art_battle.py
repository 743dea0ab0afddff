"""Draws the roller-delayed 7.62x51 battle rifle (content/guns/battle.json) with make_art.py's
helpers and materials: a stamped phosphated receiver running forward into the cocking tube over
the barrel, the drum rear sight and the hooded front post, a slim ventilated handguard, a slotted
flash hider, the fixed polymer stock and raked grip, the straight 20-round magazine and its
paddle. 73 mm a world unit (1,025 mm overall), drawn in the scene's frame as make_art draws guns."""
import math


def parts(A):
    p = {}
    # --- the fixed stock: a straight comb, the butt dropping to the toe, a moulded recess, the
    # ribbed rubber pad, the metal cap where it meets the receiver, its sling loop
    p["stock"] = (A.curve([("M", -1.62, 1.24), ("L", -4.62, 1.14), ("Q", -4.68, 1.14, -4.68, 1.06), ("L", -4.68, -0.4),
                           ("Q", -4.66, -0.46, -4.6, -0.46), ("L", -4.3, -0.44), ("Q", -2.8, 0.08, -1.9, 0.38), ("L", -1.62, 0.44)],
                          "url(#poly)", "#050506")
                  + A.edge(-4.55, -1.7, 1.19, "#6a6e74", 0.016, 0.7)
                  + A.curve([("M", -2.05, 1.02), ("L", -4.35, 0.95), ("L", -4.35, -0.15), ("Q", -3.2, 0.2, -2.05, 0.55)],
                            "#121315", "#000", 0.01, 0.9)
                  + A.stroke([("M", -4.33, -0.13), ("Q", -3.2, 0.22, -2.07, 0.57)], "#4a4d52", 0.012, 0.6)
                  + A.stroke([("M", -2.07, 1.0), ("L", -4.33, 0.93)], "#000", 0.02, 0.5)
                  + A.stipple([(-2.2, 0.95), (-4.25, 0.89), (-4.25, 0.0), (-2.2, 0.5)], 0.09, "#000", 0.25)
                  + A.rect(-4.84, -0.5, -4.66, 1.18, "#1c1d1f", 0.05, "#000", 0.012)
                  + "".join(A.line(-4.82, -0.38 + 0.1 * i, -4.68, -0.38 + 0.1 * i, "#000", 0.014, 0.6) for i in range(15))
                  + A.rect(-1.78, 0.42, -1.58, 1.26, "url(#park-side)", 0.02, "#0b0c0a", 0.012)
                  + A.circle(-4.45, -0.22, 0.07, "#0c0d0e", "#4a4d52", 0.01) + A.pin(-1.68, 0.84, 0.035))
    # --- the stamped receiver: its welded seam and pressed rib, the port, the claw-mount notches,
    # the drum sight at the rear, the push pins of the stock and the lower, the trunnion's rivets
    p["receiver"] = (
        A.rect(-1.6, 0.42, 2.7, 1.28, "url(#park)", 0.03, "#0b0c0a")
        + A.rect(-1.6, 0.42, 2.7, 0.7, "url(#shade)", 0, None)
        + A.edge(-1.55, 2.65, 1.265, "#b8bcae", 0.014, 0.7)
        + A.line(-1.55, 0.62, 2.65, 0.62, "#20211c", 0.025, 0.7) + A.line(-1.55, 0.655, 2.65, 0.655, "#7e8274", 0.01, 0.5)
        + A.rect(0.5, 0.8, 1.95, 1.16, "#0b0c0e", 0.03, "#000", 0.01)
        + A.rect(-0.9, 1.2, -0.65, 1.28, "#1b1c18", 0.0, None) + A.rect(0.2, 1.2, 0.45, 1.28, "#1b1c18", 0.0, None)
        # the drum sight on its base
        + A.rect(-1.5, 1.26, -0.95, 1.36, "url(#park)", 0.02, "#0b0c0a", 0.01)
        + A.circle(-1.22, 1.5, 0.19, "url(#park)", "#0b0c0a", 0.015)
        + "".join(A.line(-1.22 + 0.17 * math.cos(k * 0.785), 1.5 + 0.17 * math.sin(k * 0.785),
                         -1.22 + 0.19 * math.cos(k * 0.785), 1.5 + 0.19 * math.sin(k * 0.785),
                         "#0b0c0a", 0.02, 0.8) for k in range(8))
        + A.circle(-1.22, 1.5, 0.06, "#0b0c0e", "#6d7064", 0.01) + A.edge(-1.36, -1.1, 1.66, "#b8bcae", 0.012, 0.6)
        + A.pin(-1.45, 0.55, 0.04) + A.pin(-1.45, 1.12, 0.04) + A.pin(2.45, 0.5, 0.035) + A.pin(2.45, 1.12, 0.035)
        + A.pin(2.25, 0.5, 0.03) + A.pin(2.25, 1.12, 0.03)
        # the lower: the polymer trigger housing, its integral guard and push pins
        + A.curve([("M", -1.5, 0.44), ("L", 0.55, 0.44), ("L", 0.55, 0.18), ("Q", 0.62, -0.5, 0.2, -0.52), ("L", -0.45, -0.52),
                   ("Q", -0.6, -0.52, -0.62, -0.3), ("L", -0.6, 0.0), ("L", -1.5, 0.05)], "url(#poly)", "#050506", 0.015)
        + A.curve([("M", -0.45, 0.02), ("L", 0.38, 0.02), ("Q", 0.46, -0.38, 0.18, -0.4), ("L", -0.38, -0.4), ("Q", -0.48, -0.38, -0.48, -0.2)],
                  "#0b0b0c", "#000", 0.01)
        # the magazine well's flare under the receiver
        + A.poly([(0.62, 0.44), (1.7, 0.44), (1.64, 0.3), (0.68, 0.3)], "url(#park)", "#0b0c0a", 0.012)
        + A.line(0.7, 0.33, 1.62, 0.33, "#7e8274", 0.01, 0.5)
        + A.pin(-1.25, 0.28, 0.04) + A.pin(0.35, 0.3, 0.04)
        + A.circle(-1.05, 0.2, 0.03, "#e8e4da", None) + A.circle(-0.72, 0.36, 0.03, "#c03028", None)
        + A.circle(-0.62, 0.05, 0.03, "#c03028", None))
    # --- the barrel past the handguard, the front sight's block and hood, the slotted flash hider
    p["barrel"] = (A.rect(5.6, 0.62, 8.35, 0.84, "url(#park)", 0.0, "#0b0c0a", 0.012)
                   + A.edge(5.65, 8.3, 0.82, "#b8bcae", 0.012, 0.6)
                   # the cocking tube over it, its slot, the front sight on its end
                   + A.rect(2.6, 1.0, 6.7, 1.32, "url(#park)", 0.1, "#0b0c0a", 0.015)
                   + A.edge(2.7, 6.6, 1.3, "#b8bcae", 0.012, 0.7)
                   + A.rect(3.2, 1.12, 5.65, 1.19, "#0b0c0e", 0.03, None)
                   + A.rect(6.3, 0.56, 6.78, 1.36, "url(#park)", 0.04, "#0b0c0a", 0.015)
                   + A.curve([("M", 6.38, 1.34), ("L", 6.38, 1.5), ("Q", 6.55, 1.72, 6.72, 1.5), ("L", 6.72, 1.34)], "url(#park)", "#0b0c0a", 0.015)
                   + A.curve([("M", 6.46, 1.36), ("L", 6.46, 1.48), ("Q", 6.55, 1.6, 6.64, 1.48), ("L", 6.64, 1.36)], "#0b0c0e", None)
                   + A.rect(6.53, 1.36, 6.57, 1.52, "#2a2b26", 0.0, None)
                   + A.pin(6.42, 0.7, 0.03) + A.pin(6.66, 0.7, 0.03)
                   + A.rect(8.3, 0.56, 9.3, 0.9, "url(#park)", 0.04, "#0b0c0a", 0.015)
                   + "".join(A.rect(8.5 + 0.18 * i, 0.6, 8.6 + 0.18 * i, 0.86, "#0b0c0e", 0.02, None) for i in range(4))
                   + A.edge(8.34, 9.26, 0.88, "#b8bcae", 0.012, 0.6)
                   + A.rect(9.27, 0.6, 9.32, 0.86, "#0b0c0e", 0.0, None))
    # --- the slim ventilated handguard
    p["handguard"] = (A.curve([("M", 2.66, 1.02), ("L", 5.6, 1.02), ("Q", 5.78, 0.98, 5.8, 0.78), ("L", 5.8, 0.46),
                               ("Q", 5.76, 0.28, 5.55, 0.26), ("L", 2.66, 0.22)], "url(#poly)", "#050506")
                      + "".join(A.rect(3.0 + 0.42 * i, 0.5, 3.28 + 0.42 * i, 0.74, "#0b0b0c", 0.1, "#000", 0.008) for i in range(6))
                      + A.line(2.72, 0.98, 5.55, 0.98, "#5a5e64", 0.014, 0.6)
                      + A.line(2.72, 0.36, 5.55, 0.38, "#000", 0.02, 0.45))
    # --- the raked pistol grip, finger-textured
    p["grip"] = (A.curve([("M", -1.3, 0.06), ("L", -0.62, 0.06), ("Q", -0.66, -0.5, -0.98, -1.45), ("Q", -1.08, -1.6, -1.35, -1.58),
                          ("L", -1.58, -1.5), ("Q", -1.6, -0.6, -1.3, 0.06)], "url(#poly-side)", "#050506")
                 + A.stipple([(-1.25, -0.05), (-0.72, -0.05), (-1.0, -1.35), (-1.48, -1.4)], 0.08, "#000", 0.3)
                 + A.stroke([("M", -1.25, 0.0), ("Q", -1.52, -0.6, -1.5, -1.45)], "#5a5e64", 0.014, 0.55)
                 + A.rect(-1.6, -1.6, -1.02, -1.5, "#151618", 0.04, "#000", 0.01))
    p["trigger"] = A.curve([("M", -0.16, 0.04), ("L", -0.04, 0.04), ("Q", 0.04, -0.2, 0.14, -0.34), ("Q", -0.06, -0.3, -0.16, -0.05)],
                           "url(#blued)", "#0a0b0d", 0.012)
    # the selector's lever on the housing, drawn pointing back, on its round boss
    p["selector"] = (A.circle(-0.9, 0.22, 0.09, "url(#poly)", "#050506", 0.012)
                     + A.poly([(-0.9, 0.26), (-1.32, 0.25), (-1.34, 0.19), (-0.9, 0.18)], "url(#park)", "#050506", 0.012)
                     + A.pin(-0.9, 0.22, 0.04))
    # the bolt carrier and its head in the port
    p["bolt"] = (A.rect(0.52, 0.84, 1.95, 1.12, "url(#blued)", 0.03, "#0a0b0d", 0.012)
                 + A.edge(0.56, 1.9, 1.1, "#dfe6ee", 0.012, 0.9)
                 + A.rect(1.55, 0.88, 1.93, 1.08, "url(#blued-side)", 0.02, "#0a0b0d", 0.008)
                 + A.circle(1.6, 0.98, 0.035, "url(#pin)", "#0a0b0d", 0.006) + A.rect(0.62, 0.9, 1.1, 1.06, "#16181b", 0.02, None))
    # the cocking handle folded out at the front of the tube
    p["slide"] = (A.rect(5.18, 1.16, 5.52, 1.34, "url(#park)", 0.03, "#0b0c0a", 0.012)
                  + A.poly([(5.3, 1.3), (5.46, 1.3), (5.62, 1.62), (5.5, 1.66)], "url(#park)", "#0b0c0a", 0.012)
                  + A.circle(5.57, 1.65, 0.07, "url(#poly)", "#050506", 0.01) + A.pin(5.34, 1.25, 0.03))
    # --- the straight aluminium magazine: its pressed ribs, its floor plate; the paddle behind it
    p["magazine"] = (A.poly([(0.72, 0.42), (1.58, 0.42), (1.62, -1.72), (0.78, -1.72)], "url(#anod-side)", "#0b0c0e", 0.018)
                     + "".join(A.line(0.9 + 0.17 * i, 0.25, 0.92 + 0.17 * i, -1.6, "#0e0f11", 0.03, 0.7) for i in range(4))
                     + "".join(A.line(0.93 + 0.17 * i, 0.25, 0.95 + 0.17 * i, -1.6, "#7a808a", 0.01, 0.5) for i in range(4))
                     + A.poly([(0.78, 0.3), (0.92, 0.3), (0.96, -1.7), (0.8, -1.7)], "#0b0c0e", None, 0, 0.35)
                     + A.line(1.5, 0.28, 1.54, -1.68, "#c8d0da", 0.012, 0.45)
                     + A.pin(1.1, -1.2, 0.025) + A.pin(1.1, -0.4, 0.025)
                     + A.rect(0.74, -1.86, 1.66, -1.7, "url(#anod)", 0.03, "#0b0c0e", 0.012)
                     + A.edge(0.78, 1.62, -1.72, "#9aa4b0", 0.01, 0.6))
    p["mag button"] = (A.poly([(0.36, 0.3), (0.56, 0.3), (0.6, -0.12), (0.4, -0.14)], "url(#park)", "#0b0c0a", 0.012)
                       + A.line(0.42, -0.08, 0.56, -0.08, "#0b0c0a", 0.012, 0.8))
    return p
