"""The drawing of the Commander .45 (content/guns/commander.json): a stainless single-action pistol
of the 1911 pattern with the Commander's 4.25-inch barrel, its grip safety and its thumb safety
drawn as parts of their own, since both move. make_art.py registers it (guns())."""
import art_bounds

# Stainless steel, brushed: base, mid, highlight; the outlines and cuts a dark grey, not black.
STAINLESS = ("#656c74", "#a4abb3", "#e6eaee")
EDGE, CUT = "#2b2e33", "#3b4047"
SHORTER = 0.62  # the Commander's slide and frame against the Government's: 19 mm at 0.0327 units a mm


def stainless_defs():
    base, mid, hi = STAINLESS
    return ('<defs><linearGradient id="ss" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{hi}"/><stop offset="0.2" stop-color="{mid}"/>'
            f'<stop offset="0.7" stop-color="{base}"/><stop offset="1" stop-color="#4c5259"/></linearGradient>'
            '<linearGradient id="ss-side" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0" stop-color="{base}"/><stop offset="0.35" stop-color="{hi}"/>'
            f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{base}"/></linearGradient>'
            # the brushing: faint streaks along the slide
            '<linearGradient id="ss-brush" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.0"/><stop offset="0.3" stop-color="#ffffff" stop-opacity="0.18"/>'
            '<stop offset="0.34" stop-color="#ffffff" stop-opacity="0.0"/><stop offset="0.62" stop-color="#ffffff" stop-opacity="0.1"/>'
            '<stop offset="0.66" stop-color="#ffffff" stop-opacity="0.0"/></linearGradient></defs>')


def draw(m):
    curve, rect, circle, line, pin, screw, serrations, edge, stroke, poly = (
        m.curve, m.rect, m.circle, m.line, m.pin, m.screw, m.serrations, m.edge, m.stroke, m.poly)
    checkered, checkering, turned, turned_cmds = m.checkered, m.checkering, m.turned, m.turned_cmds
    C, R = m.PISTOL_GRIP_TOP, m.PISTOL_GRIP_ROT
    d = stainless_defs()
    f = SHORTER

    def up(points):  # upright grip coordinates (x across the grip, y along it) to the scene's
        return turned([(C[0] + x, C[1] + y) for x, y in points], C, R)

    def up_cmds(cmds):
        return turned_cmds([(c[0], *[v + (C[0] if i % 2 == 0 else C[1]) for i, v in enumerate(c[1:])]) for c in cmds], C, R)

    p = {}
    p["frame"] = d + (curve([("M", -2.15, 0.75), ("L", 3.3 - f, 0.75), ("L", 3.3 - f, 0.3), ("Q", 3.3 - f, 0.24, 3.2 - f, 0.24),
                             ("L", 1.05, 0.24), ("L", 0.95, 0.3), ("L", -0.55, 0.3), ("L", -2.1, 0.3), ("Q", -2.2, 0.5, -2.15, 0.75)],
                            "url(#ss)", EDGE, 0.02)
                      + rect(-2.1, 0.26, 3.3 - f, 0.42, "url(#shade)", 0, None)
                      + rect(2.4 - f, 0.28, 3.3 - f, 0.72, "url(#ss)", 0.05, EDGE, 0.012)  # recoil spring plug housing
                      + circle(3.25 - f, 0.5, 0.12, "url(#bore)", EDGE, 0.01)
                      # the plunger tube between the thumb safety and the slide stop
                      + rect(-1.45, 0.6, -0.75, 0.7, "url(#ss)", 0.05, EDGE, 0.01)
                      # the slide stop lever with its grooves, its pin through the frame
                      + curve([("M", -0.2, 0.55), ("L", 0.9, 0.6), ("Q", 1.05, 0.65, 0.95, 0.78), ("L", -0.1, 0.75)],
                              "url(#ss)", EDGE, 0.012) + pin(0.85, 0.62, 0.045)
                      + serrations(-0.15, 0.1, 0.6, 0.73, 3, CUT, 0.7)
                      + pin(-0.55, 0.42, 0.04) + pin(1.8, 0.45, 0.04) + edge(-2.0, 3.2 - f, 0.73, "#f4f6f8", 0.012, 0.6)
                      + line(1.1, 0.27, 3.2 - f, 0.27, "#e6eaee", 0.012, 0.45))
    foot = -2.62
    panel = [(0.58, -0.12), (0.58, foot + 0.22), (-0.5, foot + 0.22), (-0.5, -0.12)]
    mainspring = [(-0.74, -0.62), (-0.5, -0.62), (-0.5, foot + 0.04), (-0.74, foot + 0.04)]
    p["grip"] = d + (curve([("M", *up([(0.72, 0.15)])[0]), ("L", *up([(0.72, foot + 0.06)])[0]),
                            ("Q", *up([(0.72, foot)])[0], *up([(0.62, foot)])[0]), ("L", *up([(-0.68, foot)])[0]),
                            ("Q", *up([(-0.74, foot)])[0], *up([(-0.74, foot + 0.06)])[0]), ("L", *up([(-0.74, -0.2)])[0]),
                            ("L", -2.0, 0.35), ("L", -0.55, 0.35)], "url(#ss-side)", EDGE, 0.02)
                     + line(*up([(0.66, 0.0)])[0], *up([(0.66, foot + 0.1)])[0], "#f0f3f6", 0.014, 0.6)
                     # the checkered mainspring housing with its pin at the foot
                     + poly(up(mainspring), "url(#ss-side)", EDGE, 0.012)
                     + checkered(up([(-0.72, -0.64), (-0.52, -0.64), (-0.52, foot + 0.06), (-0.72, foot + 0.06)]), 0.05, CUT, 0.7)
                     + pin(*up([(-0.62, foot + 0.14)])[0], 0.035)
                     # black checkered panels, each with its two screws in smooth bosses
                     + poly(up(panel), "url(#poly-side)", "#050506", 0.015)
                     + checkered(up([(0.53, -0.17), (0.53, foot + 0.27), (-0.45, foot + 0.27), (-0.45, -0.17)]), 0.07, "#000000", 0.7)
                     + "".join(circle(*up([(0.04, y)])[0], 0.14, "url(#poly)", "#050506", 0.01) for y in (-0.5, foot + 0.62))
                     + line(*up([(0.52, -0.16)])[0], *up([(0.52, foot + 0.28)])[0], "#6a6e74", 0.012, 0.6)
                     + screw(*up([(0.04, -0.5)])[0], 0.06, 50) + screw(*up([(0.04, foot + 0.62)])[0], 0.06, 110))
    # the grip safety: the beavertail out under the hammer and the tongue down the back strap,
    # turning about its pin at the top; the hand squeezes the tongue in
    p["grip safety"] = d + (curve([("M", -2.1, 0.76), ("Q", -2.5, 0.78, -2.8, 0.64), ("Q", -2.95, 0.55, -2.82, 0.46),
                                   ("Q", -2.5, 0.36, *up([(-0.78, -0.08)])[0]), ("Q", *up([(-0.88, -0.38)])[0], *up([(-0.76, -0.7)])[0]),
                                   ("L", *up([(-0.6, -0.66)])[0]), ("L", -2.0, 0.3), ("L", -2.0, 0.76)], "url(#ss)", EDGE, 0.012)
                            # the memory bump at its foot, where the web of the hand presses
                            + curve([("M", *up([(-0.79, -0.34)])[0]), ("Q", *up([(-0.9, -0.5)])[0], *up([(-0.77, -0.68)])[0]),
                                     ("L", *up([(-0.7, -0.66)])[0]), ("L", *up([(-0.72, -0.34)])[0])], "url(#ss-side)", EDGE, 0.01)
                            + stroke([("M", *up([(-0.8, -0.38)])[0]), ("Q", *up([(-0.87, -0.5)])[0], *up([(-0.78, -0.64)])[0])],
                                     "#ffffff", 0.01, 0.6)
                            + stroke([("M", -2.15, 0.74), ("Q", -2.5, 0.76, -2.78, 0.62)], "#ffffff", 0.012, 0.75)
                            + pin(-2.05, 0.62, 0.04))
    # the thumb safety: its lever forward of the pin, its paddle up for SAFE, down to fire
    p["selector"] = d + (curve([("M", -2.05, 0.55), ("Q", -2.13, 0.62, -2.05, 0.7), ("L", -1.55, 0.72), ("L", -1.32, 0.78),
                                ("Q", -1.22, 0.74, -1.3, 0.66), ("L", -1.6, 0.55)], "url(#ss)", EDGE, 0.012)
                         + serrations(-1.42, -1.3, 0.68, 0.76, 3, CUT, 0.8) + pin(-1.9, 0.62, 0.045)
                         + edge(-2.0, -1.4, 0.71, "#ffffff", 0.01, 0.6))
    p["trigger guard"] = d + (curve([("M", -0.78, -0.35), ("Q", -0.7, -0.6, -0.4, -0.6), ("L", 0.85, -0.6), ("Q", 1.0, -0.6, 1.0, -0.45),
                                     ("L", 1.0, 0.3), ("L", 0.88, 0.3), ("L", 0.88, -0.42), ("Q", 0.88, -0.48, 0.82, -0.48),
                                     ("L", -0.38, -0.48), ("Q", -0.58, -0.48, -0.66, -0.3)], "url(#ss)", EDGE, 0.012)
                              + line(-0.4, -0.58, 0.85, -0.58, EDGE, 0.01, 0.6)
                              + line(0.98, -0.4, 0.98, 0.25, "#f0f3f6", 0.01, 0.5))
    # a long skeletonised trigger: the shoe with its three holes and its grooves
    p["trigger"] = (curve([("M", -0.2, 0.3), ("L", 0.28, 0.3), ("Q", 0.3, 0.0, 0.26, -0.1), ("L", -0.2, -0.1),
                           ("Q", -0.22, 0.1, -0.2, 0.3)], "url(#poly-side)", "#050506", 0.012)
                    + "".join(circle(-0.08 + 0.12 * i, 0.2, 0.035, "#0b0c0e", "#3a3d42", 0.006) for i in range(3))
                    + serrations(-0.12, 0.22, -0.05, 0.1, 7, "#2e3136", 0.75)
                    + line(0.26, 0.25, 0.25, -0.05, "#8a8e94", 0.01, 0.5))
    p["slide"] = d + (
        curve([("M", -2.25, 0.72), ("L", -2.25, 1.55), ("Q", -2.2, 1.68, -2.05, 1.68), ("L", 3.85 - f, 1.68),
               ("Q", 4.0 - f, 1.68, 4.0 - f, 1.5), ("L", 4.0 - f, 0.72)], "url(#ss)", EDGE, 0.02)
        + rect(-2.2, 0.8, 3.95 - f, 1.62, "url(#ss-brush)", 0, None)
        + rect(-2.25, 0.72, 4.0 - f, 0.95, "url(#shade)", 0, None)
        # rear serrations, cut square: each a dark groove with a lit lip
        + serrations(-2.05, -1.25, 0.85, 1.55, 9, CUT, 0.9)
        + serrations(-2.0, -1.2, 0.85, 1.55, 9, "#f4f6f8", 0.45)
        + rect(0.55, 1.3, 1.85, 1.66, "#0b0c0e", 0.03, "#000", 0.01)  # ejection port, lowered and flared
        + line(0.57, 1.32, 1.83, 1.32, "#c8cdd3", 0.012, 0.5)
        + rect(1.85, 1.42, 2.25, 1.48, CUT, 0.01, None)  # extractor
        # the low combat sights, the rear with its notch, the front with a white dot
        + poly([(-2.15, 1.68), (-2.15, 1.84), (-2.05, 1.84), (-2.03, 1.78), (-1.93, 1.78), (-1.91, 1.84), (-1.8, 1.84), (-1.75, 1.68)],
               "url(#poly)", "#050506", 0.012)
        + poly([(3.55 - f, 1.68), (3.6 - f, 1.82), (3.76 - f, 1.82), (3.8 - f, 1.68)], "url(#ss)", EDGE, 0.012)
        + circle(3.68 - f, 1.76, 0.03, "#f0f0e8", None)
        + edge(-2.1, 3.85 - f, 1.66, "#ffffff", 0.018, 0.85) + line(-2.2, 1.2, 3.9 - f, 1.2, "#8a9199", 0.01, 0.5)
        + "".join(line(-1.1, y, 3.8 - f, y, "#ffffff", 0.008, 0.12) for y in (1.0, 1.1, 1.38, 1.48))
        # the barrel bushing at the muzzle
        + rect(3.6 - f, 0.9, 4.0 - f, 1.5, "url(#ss-side)", 0.06, EDGE, 0.012)
        + circle(4.0 - f, 1.2, 0.1, "url(#bore)", None))
    # a skeletonised ring hammer
    p["hammer"] = d + (curve([("M", -2.1, 1.45), ("L", -2.15, 1.85), ("Q", -2.45, 2.05, -2.62, 1.9), ("L", -2.45, 1.75),
                              ("Q", -2.35, 1.55, -2.35, 1.4), ("Q", -2.25, 1.3, -2.1, 1.45)], "url(#ss)", EDGE, 0.015)
                       + circle(-2.35, 1.8, 0.07, "#1b1d21", EDGE, 0.01)
                       + serrations(-2.55, -2.3, 1.86, 1.96, 4, CUT, 0.8) + pin(-2.2, 1.5, 0.045))
    tube = [(0.48, 0.25), (0.48, foot), (-0.48, foot), (-0.48, 0.17)]
    p["magazine"] = d + (poly(up(tube), "url(#ss-side)", EDGE, 0.015)
                         + line(*up([(0.4, 0.1)])[0], *up([(0.4, foot + 0.05)])[0], "#ffffff", 0.012, 0.5)
                         + "".join(circle(*up([(-0.2, -0.25 - 0.3 * i)])[0], 0.05, "#0b0c0e", "#a4abb3", 0.008) for i in range(7))
                         + curve(up_cmds([("M", -0.42, 0.17), ("L", 0.42, 0.25), ("L", 0.42, 0.35), ("Q", 0.0, 0.37, -0.42, 0.27)]),
                                 "url(#ss)", EDGE, 0.01)
                         # a black polymer bumper pad at the foot
                         + curve(up_cmds([("M", 0.52, foot + 0.02), ("L", -0.54, foot + 0.02), ("L", -0.54, foot - 0.16),
                                          ("L", 0.45, foot - 0.16), ("Q", 0.56, foot - 0.1, 0.52, foot + 0.02)]),
                                 "url(#poly)", "#050506", 0.012))
    p["mag button"] = d + circle(-0.95, 0.2, 0.13, "url(#ss-side)", EDGE, 0.012) + checkering(-1.05, 0.1, -0.85, 0.3, 0.05, CUT, 0.5)
    return p


def guns(m):
    """make_art's table row: the drawing, each part's extent, the round's kind."""
    return {"commander": (lambda: draw(m), art_bounds.extents(draw(m)), "pistol")}
