"""The lever-action rifle's drawing (content/guns/lever.json): a carbine of the Marlin 336 pattern
in .30-30, a 20-inch round barrel over a full-length tube magazine held by two bands, a walnut
pistol-grip stock and fore-end, a blued receiver with its ejection port open on the right side and
the loading gate below it, an exposed hammer and the lever whose loop takes the fingers. Drawn in
the scene's frame like every gun of make_art.py (70 mm a world unit), whose helpers it uses: make_art
passes itself in (`a`), so neither module imports the other at load."""

# The side port's window in the receiver: what is behind it (the bolt, the round, the carrier)
# shows through.
PORT = (0.1, 0.12, 1.12, 0.43)


def evenodd(a, outer, hole, fill, stroke="#0d0e10", width=0.02):
    """A closed outline with a window cut out of it."""
    d = "M" + " L".join(a.pt(x, y) for x, y in outer) + " Z M" + " L".join(a.pt(x, y) for x, y in hole) + " Z"
    return (f'<path d="{d}" fill="{fill}" fill-rule="evenodd" stroke="{stroke}" stroke-width="{width * a.S:.1f}"'
            ' stroke-linejoin="round"/>')


def lever_parts(a):
    p = {}
    x0, y0, x1, y1 = PORT
    # The stock: the pistol grip behind the lever's loop, the comb falling to the heel, a black
    # butt plate with its two screws and a grip cap.
    stock = [("M", -1.02, 0.42), ("Q", -1.5, 0.32, -2.1, 0.14), ("L", -4.92, -0.28), ("L", -5.05, -0.32), ("L", -4.9, -2.12),
             ("Q", -4.6, -2.05, -3.9, -1.72), ("Q", -3.0, -1.32, -2.45, -1.38), ("Q", -2.05, -1.46, -1.8, -1.42),
             ("Q", -1.55, -1.0, -1.45, -0.7), ("Q", -1.25, -0.42, -1.0, -0.3)]
    p["stock"] = (a.curve(stock, "url(#walnut)", "#24130a")
                  + a.streaks([(-2.2, 0.1), (-4.85, -0.33), (-4.75, -2.0), (-3.9, -1.65), (-2.5, -1.3)], 11, -9)
                  + a.streaks([(-1.1, 0.35), (-2.1, 0.1), (-2.4, -1.28), (-1.85, -1.35), (-1.1, -0.35)], 5, -60, seed=3)
                  + a.stroke([("M", -1.1, 0.38), ("Q", -1.5, 0.29, -2.1, 0.12), ("L", -4.85, -0.27)], "#d08a55", 0.016, 0.55)
                  # the butt plate, hard rubber, and its screws
                  + a.poly([(-4.92, -0.28), (-5.08, -0.31), (-4.94, -2.16), (-4.88, -2.12)], "#15171a", "#050506", 0.015)
                  + a.screw(-4.98, -0.55, 0.04) + a.screw(-4.93, -1.85, 0.04, angle=70)
                  # the grip cap and the checkering on the grip
                  + a.poly([(-2.45, -1.38), (-1.8, -1.42), (-1.78, -1.5), (-2.42, -1.46)], "url(#blued)", "#0d0e10", 0.012)
                  + a.checkered([(-1.36, -0.5), (-1.58, -0.92), (-2.02, -0.96), (-1.82, -0.5)], step=0.07)
                  + a.line(-1.02, 0.42, -1.0, -0.3, "#0b0c0e", 0.03, 0.8))
    # The receiver's inside, seen through the port.
    p["well"] = (a.rect(x0 - 0.02, y0 - 0.02, x1 + 0.02, y1 + 0.02, "#0a0b0d", 0, None)
                 + a.rect(x0, y0, x1, y0 + 0.08, "#16181c", 0, None) + a.line(x0, y1 - 0.03, x1, y1 - 0.03, "#2a2e35", 0.02, 0.7))
    outer = [(-1.05, 0.42), (-0.95, 0.5), (1.6, 0.5), (1.62, 0.1), (1.6, -0.3), (1.3, -0.32), (-0.2, -0.32), (-0.9, -0.34),
             (-1.02, -0.3)]
    hole = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    p["receiver"] = (evenodd(a, outer, hole, "url(#blued)")
                     + evenodd(a, outer, hole, "url(#shade)", None, 0) 
                     + a.edge(-0.92, 1.58, 0.48, "#dfe6ee", 0.016, 0.75)
                     + a.line(-0.95, 0.46, -1.35, 0.4, "#9aa4b0", 0.012, 0.5)  # the upper tang's edge
                     + a.rect(x0 - 0.03, y0 - 0.03, x1 + 0.03, y0, "#0b0c0e", 0, None, opacity=0.7)  # the port's lower lip
                     + a.line(x0, y1 + 0.01, x1, y1 + 0.01, "#c8d0da", 0.012, 0.6)
                     # the scope-mount screws on the flat top, the hammer screw, the lever and the trigger-plate screws
                     + a.screw(-0.55, 0.44, 0.03) + a.screw(1.35, 0.44, 0.03, angle=80)
                     + a.screw(-0.85, 0.12, 0.05, angle=60) + a.screw(1.2, -0.28, 0.055) + a.screw(-0.6, -0.22, 0.04, angle=10)
                     + a.pin(1.45, 0.3, 0.035) + a.pin(-0.3, 0.0, 0.035)
                     + a.line(-0.95, -0.28, 1.55, -0.28, "#0b0c0e", 0.012, 0.6)
                     + a.rect(1.55, -0.25, 1.62, 0.45, "url(#blued-side)", 0.01, "#0d0e10", 0.01))
    p["barrel"] = (a.poly([(1.6, 0.39), (8.95, 0.36), (8.95, 0.12), (1.6, 0.09)], "url(#blued)", "#0d0e10", 0.018)
                   + a.edge(1.65, 8.9, 0.37, "#c8d0da", 0.014, 0.65)
                   # the semi-buckhorn rear sight and its elevator, the hooded front sight on its ramp
                   + a.poly([(3.85, 0.38), (4.15, 0.38), (4.13, 0.5), (4.06, 0.47), (4.0, 0.43), (3.94, 0.47), (3.87, 0.5)],
                            "url(#blued)", "#0d0e10", 0.012)
                   + a.poly([(8.5, 0.36), (8.85, 0.36), (8.83, 0.46), (8.58, 0.44)], "url(#blued)", "#0d0e10", 0.012)
                   + a.rect(8.66, 0.44, 8.76, 0.58, "url(#blued)", 0.02, "#0d0e10", 0.01)
                   + a.circle(8.95, 0.24, 0.07, "url(#bore)", "#30343a", 0.008)
                   + a.pin(8.68, 0.4, 0.02))
    p["tube"] = (a.rect(1.6, -0.16, 8.35, 0.06, "url(#blued)", 0.0, "#0d0e10", 0.015)
                 + a.edge(1.65, 8.3, 0.04, "#aab4c0", 0.012, 0.5)
                 # the tube's cap and its screw, and the front band holding barrel and tube
                 + a.rect(8.35, -0.17, 8.48, 0.07, "url(#blued)", 0.02, "#0d0e10", 0.012) + a.screw(8.42, -0.05, 0.03, angle=90)
                 + a.rect(8.05, -0.19, 8.22, 0.4, "url(#blued)", 0.03, "#0d0e10", 0.015) + a.screw(8.13, 0.1, 0.03))
    fore = [("M", 1.62, 0.35), ("L", 4.7, 0.33), ("Q", 4.9, 0.1, 4.72, -0.2), ("L", 1.62, -0.24)]
    p["handguard"] = (a.curve(fore, "url(#walnut)", "#24130a")
                      + a.streaks([(1.66, 0.31), (4.65, 0.29), (4.75, 0.08), (4.65, -0.17), (1.66, -0.2)], 6, 0, seed=5)
                      + a.line(1.66, 0.31, 4.62, 0.3, "#d08a55", 0.014, 0.55)
                      # the fore-end's cap band and its screw
                      + a.rect(4.7, -0.22, 4.9, 0.38, "url(#blued)", 0.03, "#0d0e10", 0.015) + a.screw(4.8, 0.08, 0.035))
    # The trigger blade in the lower tang.
    p["trigger"] = a.curve([("M", 0.02, -0.3), ("L", 0.15, -0.3), ("Q", 0.18, -0.55, 0.06, -0.7), ("Q", 0.06, -0.5, 0.02, -0.3)],
                           "url(#blued)", "#0a0b0d", 0.012)
    # The lever: its arm under the receiver from the pivot, the guard round the trigger and the
    # loop behind it that the fingers take, ending on the latch under the grip.
    outer = [("M", 1.32, -0.2), ("Q", 1.38, -0.36, 1.2, -0.42), ("L", 0.62, -0.42), ("Q", 0.58, -0.85, 0.2, -0.92),
             ("L", -0.35, -0.92), ("Q", -0.5, -0.9, -0.6, -0.78), ("Q", -0.9, -1.25, -1.3, -1.22), ("Q", -1.62, -1.15, -1.6, -0.8),
             ("Q", -1.58, -0.55, -1.38, -0.44), ("L", -1.0, -0.36), ("L", -0.95, -0.3), ("L", 1.05, -0.3), ("Q", 1.2, -0.2, 1.32, -0.2)]
    guard = [("M", 0.5, -0.42), ("Q", 0.48, -0.78, 0.18, -0.8), ("L", -0.3, -0.8), ("Q", -0.42, -0.62, -0.42, -0.42)]
    loop = [("M", -0.62, -0.48), ("Q", -0.72, -0.62, -0.75, -0.72), ("Q", -0.95, -1.1, -1.28, -1.1), ("Q", -1.5, -1.05, -1.48, -0.8),
            ("Q", -1.45, -0.6, -1.3, -0.52)]
    def d(cmds):
        return " ".join(c[0] + " ".join(a.pt(c[i], c[i + 1]) for i in range(1, len(c), 2)) for c in cmds) + " Z"
    p["slide"] = (f'<path d="{d(outer)} {d(guard)} {d(loop)}" fill="url(#blued)" fill-rule="evenodd" stroke="#0a0b0d"'
                  f' stroke-width="{0.018 * a.S:.1f}" stroke-linejoin="round"/>'
                  + a.stroke([("M", 0.6, -0.45), ("Q", 0.56, -0.86, 0.2, -0.9)], "#9aa4b0", 0.012, 0.6)
                  + a.stroke([("M", -0.62, -0.8), ("Q", -0.9, -1.2, -1.3, -1.2)], "#9aa4b0", 0.012, 0.5)
                  + a.pin(1.2, -0.28, 0.05) + a.pin(-1.45, -0.5, 0.03))
    # The bolt: a round steel bolt with the extractor on its face and the firing pin's slot, long
    # enough that its rear comes out over the wrist when it runs back.
    p["bolt"] = (a.rect(-1.0, 0.13, 1.1, 0.4, "url(#blued)", 0.04, "#0d0e10", 0.015)
                 + a.edge(-0.95, 1.05, 0.37, "#e6ecf2", 0.016, 0.8)
                 + a.rect(0.55, 0.2, 1.08, 0.27, "#15171a", 0.02, None, opacity=0.8)  # the extractor's slot
                 + a.rect(0.85, 0.3, 1.1, 0.36, "url(#blued)", 0.01, "#0d0e10", 0.008)  # the extractor
                 + a.line(-0.95, 0.26, 0.4, 0.26, "#0b0c0e", 0.015, 0.5)
                 + a.pin(-0.2, 0.2, 0.03) + a.rect(-1.0, 0.2, -0.85, 0.33, "#15171a", 0.02, None))
    # The carrier's cupped front, which takes the round from the tube and lifts it.
    p["carrier"] = (a.poly([(0.15, -0.13), (0.95, -0.13), (1.0, -0.2), (0.1, -0.22)], "url(#blued)", "#0d0e10", 0.012)
                    + a.edge(0.18, 0.92, -0.14, "#aab4c0", 0.01, 0.6))
    # The exposed hammer, drawn at full cock: its body, the spur's checkering and the screw.
    upright = [(-0.95, 0.04), (-0.75, 0.04), (-0.77, 0.3), (-0.8, 0.56), (-0.88, 0.7), (-1.0, 0.76), (-1.2, 0.78), (-1.26, 0.71),
               (-1.1, 0.63), (-0.97, 0.56), (-0.95, 0.3)]
    cocked = a.turned(upright, (-0.85, 0.12), 30)
    spur = a.turned([(-1.2, 0.73), (-1.13, 0.74), (-1.06, 0.72), (-0.99, 0.69)], (-0.85, 0.12), 30)
    p["hammer"] = (a.poly(cocked, "url(#blued)", "#0a0b0d", 0.015)
                   + "".join(a.line(x, y - 0.03, x, y + 0.03, "#0b0c0e", 0.01, 0.8) for x, y in spur)
                   + a.pin(-0.85, 0.12, 0.04))
    # The loading gate: a spring-steel flap let into the receiver's side, its open end forward.
    p["loading gate"] = (a.poly([(0.72, -0.19), (1.3, -0.19), (1.36, -0.08), (1.3, 0.03), (0.72, 0.03)], "url(#blued)", "#050607", 0.015)
                         + a.line(0.76, 0.0, 1.28, 0.0, "#aab4c0", 0.01, 0.6) + a.screw(0.8, -0.08, 0.03, angle=0)
                         + a.line(1.3, -0.17, 1.34, -0.08, "#050607", 0.02, 0.9))
    return p


EXTENTS = {
    "stock": (-5.1, -2.18, -0.98, 0.45),
    "well": (0.07, 0.09, 1.15, 0.46),
    "receiver": (-1.07, -0.36, 1.64, 0.52),
    "barrel": (1.58, 0.07, 9.03, 0.6),
    "tube": (1.58, -0.2, 8.5, 0.42),
    "handguard": (1.6, -0.26, 4.92, 0.4),
    "trigger": (0.0, -0.72, 0.2, -0.28),
    "slide": (-1.64, -1.26, 1.4, -0.18),
    "bolt": (-1.02, 0.11, 1.12, 0.42),
    "carrier": (0.08, -0.24, 1.02, -0.11),
    "hammer": (-1.55, -0.03, -0.68, 0.8),
    "loading gate": (0.7, -0.21, 1.38, 0.05),
}

# The menu picture's layers, back to front, as the scene's sorting orders stack them.
MENU_ORDER = ["stock", "well", "carrier", "bolt", "slide", "receiver", "barrel", "tube", "handguard", "hammer", "trigger",
              "loading gate"]
