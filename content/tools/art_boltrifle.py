"""The bolt-action rifle's drawing, for make_art.py: a turn-bolt .308 sporter of the Remington 700
pattern with a 3-9x40 scope, drawn in its scene's frame (content/guns/boltrifle.json) at 62 mm a
world unit, the bore 0.8 above the trigger. make_art.py registers it with guns(make_art) and draws
its files like any gun's. Every part that moves is its own file: the bolt, its handle, the cocking
piece, the trigger and the safety."""
import math

BORE = 0.8


def guns(m):
    """make_art's GUNS entry of this gun: {file: (drawing, extents, round kind)}."""
    return {"boltrifle": (lambda: drawing(m), {
        "stock": (-5.78, -1.36, 5.72, 0.84),
        "barrel": (1.68, 0.55, 11.62, 1.05),
        "trigger guard": (-0.66, -0.42, 2.1, 0.3),
        "trigger": (-0.08, -0.2, 0.26, 0.4),
        "selector": (-2.32, 0.36, -2.08, 0.64),
        "bolt": (-2.08, 0.62, 1.74, 0.98),
        "slide": (-2.1, 0.22, -1.38, 0.96),
        "action": (-2.66, 0.38, 1.8, 1.12),
        "cocking piece": (-2.34, 0.68, -2.0, 0.92),
        "scope": (-2.38, 1.02, 3.52, 2.16),
    }, "rifle")}


def bolt_steel(m):
    """The bolt's polished steel, brighter than the blued receiver, and its engine-turned swirls."""
    return ('<defs><linearGradient id="bolt-steel" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#f2f5f8"/><stop offset="0.3" stop-color="#b9c1ca"/>'
            '<stop offset="0.7" stop-color="#6d757e"/><stop offset="1" stop-color="#3c4248"/></linearGradient></defs>')


def drawing(m):
    p = {}
    walnut, dark_wood = "url(#walnut)", "#24130a"

    # --- the one-piece walnut stock: a raised comb, a capped pistol grip, a long forend to past
    # the barrel's middle; behind the action, its inletting; a black recoil pad with its spacer
    outline = [("M", -1.76, 0.52), ("L", -2.05, 0.6), ("Q", -2.6, 0.64, -3.3, 0.76), ("L", -5.42, 0.68),
               ("L", -5.58, -1.28), ("Q", -4.6, -1.02, -3.05, -0.48), ("Q", -2.3, -0.22, -1.88, -0.55),
               ("L", -1.62, -1.02), ("Q", -1.35, -1.2, -1.0, -1.06), ("Q", -0.78, -0.5, -0.62, 0.12),
               ("L", 2.2, 0.14), ("Q", 4.0, 0.24, 5.55, 0.44), ("L", 5.6, 0.76), ("L", 1.76, 0.64), ("L", 1.76, 0.52)]
    butt_hull = [(-5.4, 0.64), (-3.3, 0.72), (-3.05, -0.44), (-5.55, -1.24)]
    fore_hull = [(1.9, 0.6), (5.5, 0.72), (5.5, 0.46), (2.2, 0.18)]
    grip_hull = [(-1.95, -0.5), (-1.1, -0.05), (-0.85, -0.75), (-1.6, -1.0)]
    p["stock"] = (
        # the action's far wall and the magazine's mouth, seen through the port when the bolt is back
        m.rect(0.3, 0.6, 1.6, 1.02, "#141518", 0.04, "#000", 0.01)
        + m.rect(0.3, 0.6, 1.6, 0.7, "#08090a", 0.02, None)
        + m.line(0.34, 0.99, 1.56, 0.99, "#3a3f47", 0.02, 0.8)
        + m.curve(outline, walnut, dark_wood)
        # the round of the wood in shade towards its lower edge
        + m.curve(outline, "url(#shade)", None, opacity=0.55)
        + m.streaks(butt_hull, 22, -3, seed=2) + m.streaks(butt_hull, 9, -9, "#c98a55", 0.18, seed=3)
        + m.streaks(fore_hull, 10, 2, seed=5) + m.streaks(grip_hull, 8, -62, seed=7)
        # light along the grip's front and the wrist's top
        + m.stroke([("M", -0.66, 0.08), ("Q", -0.8, -0.5, -1.02, -1.0)], "#c98a55", 0.018, 0.5)
        # the comb's rounded top in light, the belly and the forend's lower edge in shade
        + m.stroke([("M", -2.1, 0.58), ("Q", -2.6, 0.62, -3.3, 0.73), ("L", -5.35, 0.65)], "#c98a55", 0.02, 0.6)
        + m.stroke([("M", -5.5, -1.22), ("Q", -4.6, -0.98, -3.1, -0.47)], "#1a0d06", 0.04, 0.5)
        + m.stroke([("M", 2.3, 0.18), ("Q", 4.0, 0.28, 5.45, 0.47)], "#1a0d06", 0.035, 0.5)
        + m.stroke([("M", 1.9, 0.62), ("L", 5.5, 0.73)], "#c98a55", 0.015, 0.55)
        # cut checkering on the grip and the forend, each panel with its border
        + m.checkered(grip_hull, 0.07, "#1a0d06", 0.55)
        + m.poly(grip_hull, "none", "#1a0d06", 0.015, 0.7)
        + m.checkered([(2.5, 0.55), (4.3, 0.62), (4.3, 0.34), (2.5, 0.24)], 0.07, "#1a0d06", 0.55)
        + m.poly([(2.5, 0.55), (4.3, 0.62), (4.3, 0.34), (2.5, 0.24)], "none", "#1a0d06", 0.015, 0.7)
        # the grip cap, black with a white line
        + m.curve([("M", -1.62, -1.02), ("Q", -1.35, -1.2, -1.0, -1.06), ("L", -1.03, -0.98), ("Q", -1.35, -1.1, -1.58, -0.95)],
                  "url(#poly)", "#050505", 0.01)
        + m.stroke([("M", -1.58, -0.95), ("Q", -1.35, -1.1, -1.03, -0.98)], "#e8e8e0", 0.012, 0.8)
        # the black forend tip
        + m.poly([(5.1, 0.4), (5.55, 0.44), (5.6, 0.76), (5.1, 0.745)], "url(#poly)", "#050505", 0.015)
        + m.line(5.1, 0.41, 5.1, 0.74, "#e8e8e0", 0.012, 0.7)
        # the recoil pad and its white spacer
        + m.poly([(-5.42, 0.68), (-5.58, -1.28), (-5.76, -1.27), (-5.6, 0.7)], "url(#poly-side)", "#050505", 0.015)
        + m.line(-5.43, 0.66, -5.59, -1.26, "#e8e8e0", 0.018, 0.85)
        + "".join(m.line(-5.62 - 0.003 * i, 0.55 - i * 0.18, -5.74 - 0.003 * i, 0.55 - i * 0.18 - 0.01, "#0a0a0a", 0.012, 0.7)
                  for i in range(10))
        # sling swivel studs
        + m.rect(-4.7, -0.98, -4.58, -0.86, "url(#blued)", 0.02, "#0d0e10", 0.01) + m.circle(-4.64, -1.02, 0.06, "none", "#2a2e34", 0.018)
        + m.rect(4.6, 0.24, 4.72, 0.32, "url(#blued)", 0.02, "#0d0e10", 0.01) + m.circle(4.66, 0.2, 0.06, "none", "#2a2e34", 0.018)
        # the action screws' escutcheons
        + m.screw(-1.7, 0.46, 0.045, 80))

    # --- the barrel: a sporter contour from 0.48 at the breech to 0.28 at the crowned muzzle
    r0, r1 = 0.235, 0.14
    p["barrel"] = (
        m.poly([(1.72, BORE + r0), (11.55, BORE + r1), (11.55, BORE - r1), (1.72, BORE - r0)], "url(#blued)", "#0d0e10", 0.015)
        + m.poly([(1.72, BORE - r0 * 0.2), (11.55, BORE - r1 * 0.2), (11.55, BORE - r1), (1.72, BORE - r0)], "url(#shade)", None)
        + m.line(1.8, BORE + r0 - 0.04, 11.5, BORE + r1 - 0.03, "#c8d0da", 0.014, 0.7)
        + m.line(1.8, BORE + r0 - 0.09, 11.5, BORE + r1 - 0.06, "#5a626c", 0.01, 0.5)
        # the barrel's shoulder at the receiver and the recessed crown
        + m.rect(1.72, BORE - r0 - 0.005, 1.82, BORE + r0 + 0.005, "url(#blued-side)", 0.01, "#0d0e10", 0.01)
        + m.rect(11.5, BORE - r1, 11.6, BORE + r1, "url(#blued-side)", 0.015, "#0d0e10", 0.01)
        + m.line(11.58, BORE - r1 + 0.03, 11.58, BORE + r1 - 0.03, "#c8d0da", 0.01, 0.6))

    # --- the receiver: a round steel action, the ejection port cut through its right side (the
    # bolt seen in it), the bolt's raceway at the rear, scope bases on top, the recoil lug below
    top, bot = 1.08, 0.52
    port = (0.35, 0.63, 1.55, 1.0)
    outer = f"M{m.pt(-1.76, bot)} L{m.pt(-1.76, top)} L{m.pt(1.76, top)} L{m.pt(1.76, bot)} Z"
    hole = (f" M{m.pt(port[0] + 0.06, port[1])} L{m.pt(port[2] - 0.06, port[1])} Q{m.pt(port[2], port[1])} {m.pt(port[2], port[1] + 0.06)}"
            f" L{m.pt(port[2], port[3] - 0.06)} Q{m.pt(port[2], port[3])} {m.pt(port[2] - 0.06, port[3])}"
            f" L{m.pt(port[0] + 0.06, port[3])} Q{m.pt(port[0], port[3])} {m.pt(port[0], port[3] - 0.06)}"
            f" L{m.pt(port[0], port[1] + 0.06)} Q{m.pt(port[0], port[1])} {m.pt(port[0] + 0.06, port[1])} Z")
    p["action"] = (
        m.rect(1.5, 0.38, 1.76, 0.54, "url(#blued)", 0.015, "#0d0e10", 0.012)  # the recoil lug
        + f'<path d="{outer}{hole}" fill="url(#blued)" fill-rule="evenodd" stroke="#0d0e10" stroke-width="2" stroke-linejoin="round"/>'
        + f'<path d="{outer}{hole}" fill="url(#shade)" fill-rule="evenodd" opacity="0.6"/>'
        # the port's edges: lit below, shaded above, as a cut through a tube
        + m.line(port[0] + 0.05, port[1] + 0.01, port[2] - 0.05, port[1] + 0.01, "#9aa4b0", 0.015, 0.8)
        + m.line(port[0] + 0.05, port[3] - 0.01, port[2] - 0.05, port[3] - 0.01, "#0a0b0d", 0.025, 0.9)
        + m.edge(-1.7, 1.7, top - 0.03, "#dfe6ee", 0.015, 0.75)
        + m.line(-1.7, 0.56, 1.7, 0.56, "#0a0b0d", 0.015, 0.6)
        # the round body's light and shade: a bright band high up, a dark one under the middle
        + m.line(-1.7, 0.99, 1.7, 0.99, "#9aa4b0", 0.02, 0.35)
        + m.line(-1.7, 0.66, port[0] - 0.02, 0.66, "#0a0b0d", 0.05, 0.35)
        + m.line(port[2] + 0.02, 0.66, 1.7, 0.66, "#0a0b0d", 0.05, 0.35)
        # the step from the body to the thicker receiver ring, and the ring's lit front edge
        + m.line(1.62, 0.54, 1.62, 1.06, "#0a0b0d", 0.014, 0.7) + m.line(1.66, 0.56, 1.66, 1.04, "#c8d0da", 0.01, 0.5)
        # the tang running back from the bridge along the top of the wrist, with its screw
        + m.curve([("M", -1.76, 0.52), ("L", -1.76, 0.66), ("L", -2.05, 0.62), ("Q", -2.5, 0.6, -2.62, 0.56), ("L", -2.58, 0.52)],
                  "url(#blued)", "#0d0e10", 0.012)
        + m.line(-1.8, 0.64, -2.5, 0.58, "#c8d0da", 0.01, 0.5) + m.screw(-2.45, 0.55, 0.03, 20)
        # the notch the handle's root turns down into
        + m.poly([(-1.72, 0.6), (-1.44, 0.6), (-1.4, 0.74), (-1.72, 0.74)], "#15171a", "#000", 0.008, 0.7)
        + m.line(-1.44, 0.61, -1.41, 0.73, "#7d8794", 0.01, 0.6)
        # the bridge's machining lines
        + m.stroke([("M", -1.55, 0.62), ("L", -0.95, 0.62)], "#b8c0ca", 0.008, 0.4)
        + m.stroke([("M", -1.55, 0.6), ("L", -1.15, 0.6)], "#b8c0ca", 0.008, 0.35)
        # the scope bases, each with its screws
        + m.rect(-1.45, top - 0.02, -0.65, top + 0.04, "url(#blued)", 0.01, "#0d0e10", 0.01)
        + m.rect(0.85, top - 0.02, 1.65, top + 0.04, "url(#blued)", 0.01, "#0d0e10", 0.01)
        + m.pin(-1.35, 0.98, 0.035) + m.pin(-0.75, 0.98, 0.035) + m.pin(1.05, 0.98, 0.035) + m.pin(1.55, 0.98, 0.035)
        # the receiver ring's and the bridge's marks
        + m.line(-0.9, 0.6, -0.9, 1.04, "#101215", 0.012, 0.6) + m.line(1.62, 0.6, 1.62, 1.04, "#101215", 0.012, 0.6))

    # --- the hinged floor plate and the trigger guard, one blued part under the magazine
    p["trigger guard"] = (
        m.curve([("M", -0.6, 0.16), ("Q", -0.62, -0.38, 0.1, -0.38), ("L", 0.5, -0.36), ("Q", 0.72, -0.3, 0.72, 0.08),
                 ("L", 0.62, 0.1), ("Q", 0.6, -0.24, 0.45, -0.26), ("L", 0.1, -0.27), ("Q", -0.5, -0.27, -0.48, 0.16)],
                "url(#blued)", "#0d0e10", 0.015)
        + m.rect(-0.62, 0.12, 2.08, 0.26, "url(#blued)", 0.03, "#0d0e10", 0.015)
        + m.edge(-0.55, 2.0, 0.245, "#c8d0da", 0.012, 0.7)
        + m.line(0.85, 0.13, 0.85, 0.25, "#0a0b0d", 0.012, 0.8)  # the floor plate's hinge seam
        + m.pin(0.62, 0.19, 0.03) + m.screw(1.9, 0.19, 0.045, 100) + m.screw(-0.45, 0.19, 0.04, 60)
        + m.rect(0.52, 0.0, 0.66, 0.1, "url(#pin)", 0.02, "#0d0e10", 0.008))  # the floor plate's release

    # --- the trigger: a smooth curved blade on its pivot
    p["trigger"] = (m.curve([("M", -0.05, 0.38), ("L", 0.07, 0.38), ("Q", 0.09, 0.02, 0.24, -0.17), ("Q", 0.02, -0.12, -0.05, 0.22)],
                            "url(#blued)", "#0a0b0d", 0.012)
                    + m.stroke([("M", 0.0, 0.34), ("Q", 0.02, 0.02, 0.16, -0.12)], "#9aa4b0", 0.01, 0.6)
                    + m.pin(0.01, 0.35, 0.025))

    # --- the safety: a small checkered lever at the right of the tang, pushed forward to fire
    p["selector"] = (m.poly([(-2.24, 0.4), (-2.16, 0.4), (-2.13, 0.62), (-2.27, 0.62)], "url(#blued)", "#0a0b0d", 0.012)
                     + m.serrations(-2.25, -2.15, 0.5, 0.6, 4, "#0a0b0d", 0.7) + m.pin(-2.2, 0.44, 0.03))

    # --- the bolt: a polished body with its extractor and the gas port, the blued shroud behind;
    # the handle and the cocking piece are parts of their own
    br = 0.145
    p["bolt"] = (
        bolt_steel(m)
        + m.rect(-1.76, BORE - br, 1.72, BORE + br, "url(#bolt-steel)", 0.04, "#2a2e34", 0.012)
        # engine-turned swirls along the body
        + "".join(m.circle(-1.6 + 0.16 * i, BORE + 0.02 * ((i % 2) * 2 - 1), 0.07, "none", "#ffffff", 0.008) for i in range(21))
        + m.line(-1.7, BORE + br - 0.025, 1.68, BORE + br - 0.025, "#ffffff", 0.014, 0.8)
        + m.rect(1.2, BORE - 0.03, 1.68, BORE + 0.05, "#8a929b", 0.015, "#2a2e34", 0.01)  # the extractor
        + m.circle(1.05, BORE + 0.06, 0.025, "#1a1c20", "#0a0b0d", 0.006)  # the gas port
        + m.rect(1.68, BORE - br + 0.01, 1.74, BORE + br - 0.01, "#4a5058", 0.01, "#15171a", 0.008)  # its face
        + m.curve([("M", -1.76, BORE + 0.17), ("L", -1.95, BORE + 0.14), ("Q", -2.06, BORE + 0.12, -2.06, BORE),
                   ("Q", -2.06, BORE - 0.12, -1.95, BORE - 0.14), ("L", -1.76, BORE - 0.17)], "url(#blued)", "#0d0e10", 0.012)
        + m.line(-1.8, BORE + 0.12, -1.98, BORE + 0.1, "#c8d0da", 0.012, 0.7))

    # --- the handle: its root turns in the bolt's rear, the stem swept back and down to a round knob
    root = (-1.55, BORE)
    knob = (-1.9, BORE - 0.4)
    stem = [(root[0] + 0.07, root[1] - 0.02), (knob[0] + 0.06, knob[1] + 0.05), (knob[0] - 0.05, knob[1] + 0.09),
            (root[0] - 0.08, root[1] + 0.03)]
    p["slide"] = (
        bolt_steel(m)
        + m.circle(root[0], root[1], 0.13, "url(#bolt-steel)", "#2a2e34", 0.012)
        + m.poly(stem, "url(#blued-side)", "#0a0b0d", 0.012)
        + m.line(root[0] - 0.05, root[1] + 0.01, knob[0] - 0.02, knob[1] + 0.09, "#c8d0da", 0.012, 0.7)
        + '<defs><radialGradient id="knob" cx="35%" cy="30%" r="70%"><stop offset="0" stop-color="#e4e9ef"/>'
          '<stop offset="0.35" stop-color="#6d757e"/><stop offset="1" stop-color="#17191c"/></radialGradient></defs>'
        + m.circle(knob[0], knob[1], 0.15, "url(#knob)", "#0a0b0d", 0.012)
        + m.circle(knob[0] - 0.05, knob[1] + 0.05, 0.035, "#ffffff", None)
        + m.circle(root[0], root[1], 0.05, "url(#pin)", "#0d0e10", 0.008))

    # --- the cocking piece behind the shroud; forward, it shows the striker has fallen
    p["cocking piece"] = (m.rect(-2.3, BORE - 0.1, -2.02, BORE + 0.1, "url(#blued)", 0.03, "#0a0b0d", 0.012)
                          + m.rect(-2.32, BORE - 0.06, -2.26, BORE + 0.06, "#8a3a2a", 0.01, "#2a0d06", 0.008)
                          + m.edge(-2.28, -2.05, BORE + 0.085, "#c8d0da", 0.012, 0.7))

    # --- the scope: a 1-inch tube with its eyepiece, power ring, turrets and the 40 mm objective
    # bell, matt black anodised, held in two rings on the bases
    ax = 1.62
    tr = 0.205
    lens = ('<defs><radialGradient id="glass" cx="40%" cy="35%" r="65%"><stop offset="0" stop-color="#9fd2ff"/>'
            '<stop offset="0.5" stop-color="#2a4d7a"/><stop offset="1" stop-color="#0a1220"/></radialGradient></defs>')
    def ring(x):
        return (m.rect(x - 0.12, 1.06, x + 0.12, ax - tr, "url(#anod)", 0.02, "#050506", 0.012)
                + m.rect(x - 0.14, ax - tr - 0.05, x + 0.14, ax + tr + 0.05, "url(#anod)", 0.04, "#050506", 0.014)
                + m.line(x - 0.14, ax, x + 0.14, ax, "#050506", 0.012, 0.8)
                + m.screw(x - 0.07, ax + tr + 0.005, 0.03, 0) + m.screw(x + 0.07, ax + tr + 0.005, 0.03, 0)
                + m.screw(x, 1.14, 0.035, 90))
    p["scope"] = (
        lens
        + m.rect(-1.3, ax - tr, 2.5, ax + tr, "url(#anod)", 0.0, "#050506", 0.014)
        # the eyepiece: a bell from the tube to the ocular, and its rubber ring
        + m.poly([(-1.3, ax + tr), (-1.55, ax + 0.3), (-2.28, ax + 0.33), (-2.28, ax - 0.33), (-1.55, ax - 0.3), (-1.3, ax - tr)],
                 "url(#anod)", "#050506", 0.014)
        + m.rect(-2.3, ax - 0.34, -2.18, ax + 0.34, "url(#poly)", 0.03, "#050506", 0.012)
        + m.ribs(-1.52, -1.3, ax - 0.28, ax + 0.28, 5, "#050506", "#5a606a")  # the power ring
        + m.rect(-2.34, ax - 0.28, -2.3, ax + 0.28, "url(#glass)", 0.01, None)
        # the saddle with the elevation turret on top and the windage turret facing us
        + m.rect(0.2, ax - 0.25, 0.9, ax + 0.25, "url(#anod)", 0.06, "#050506", 0.014)
        + m.rect(0.36, ax + 0.25, 0.74, ax + 0.5, "url(#anod)", 0.03, "#050506", 0.012)
        + m.serrations(0.38, 0.72, ax + 0.28, ax + 0.48, 9, "#050506", 0.8)
        + m.circle(0.55, ax, 0.17, "url(#anod)", "#050506", 0.012)
        + "".join(m.line(0.55 + 0.12 * math.cos(math.radians(a)), ax + 0.12 * math.sin(math.radians(a)),
                         0.55 + 0.165 * math.cos(math.radians(a)), ax + 0.165 * math.sin(math.radians(a)), "#050506", 0.012, 0.8)
                  for a in range(0, 360, 20))
        + m.circle(0.55, ax, 0.06, "url(#pin)", "#050506", 0.008)
        # the objective bell and its lens
        + m.poly([(2.5, ax + tr), (2.85, ax + 0.42), (3.45, ax + 0.42), (3.45, ax - 0.42), (2.85, ax - 0.42), (2.5, ax - tr)],
                 "url(#anod)", "#050506", 0.014)
        + m.rect(3.43, ax - 0.4, 3.5, ax + 0.4, "url(#glass)", 0.02, "#050506", 0.01)
        + m.line(3.465, ax + 0.3, 3.465, ax + 0.1, "#e0f0ff", 0.015, 0.8)
        # the light along the top of the tube and bells
        + m.line(-1.28, ax + tr - 0.03, 2.48, ax + tr - 0.03, "#8a929c", 0.014, 0.6)
        + m.line(2.87, ax + 0.39, 3.42, ax + 0.39, "#8a929c", 0.014, 0.6)
        + m.line(-2.26, ax + 0.3, -1.57, ax + 0.27, "#8a929c", 0.014, 0.6)
        + ring(-0.85) + ring(1.25))
    return p
