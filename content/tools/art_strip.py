"""The parts a field strip lays on the bench that the guns' own art does not draw on its own: the
barrel seen alone, recoil springs and guide rods, slide stops, pins, bolt carriers, bolts, gas tubes.
Each is drawn in its own object's frame (its middle at the origin, the muzzle to the right), in the
same materials and light as the guns, one file each: content/art/GUN/strip-PART.svg. make_art.py
puts them in its table of pieces and writes them with the rest."""
import make_art as a

S = 100  # SVG units per world unit, as make_art.S


def barrel(length, bore, chamber, hood=0.0, lug=False, material="blued"):
    """A barrel out of its gun: the chamber's thicker block at the rear (with a pistol's hood over
    it), the tube, the crown at the muzzle, and a pistol's link or locking lug under the chamber."""
    x0, x1 = -length / 2, length / 2
    r = bore / 2
    out = a.rect(x0 + chamber, -r, x1, r, f"url(#{material})", 0.02, "#0d0e10", 0.012)
    out += a.rect(x0, -r * 1.35, x0 + chamber, r * 1.35, f"url(#{material})", 0.03, "#0d0e10", 0.012)
    if hood:
        out += a.rect(x0, r * 1.1, x0 + hood, r * 1.55, f"url(#{material})", 0.02, "#0d0e10", 0.01)
        out += a.edge(x0 + 0.03, x0 + hood - 0.03, r * 1.55)
    if lug:
        out += a.poly([(x0 + chamber * 0.2, -r * 1.35), (x0 + chamber * 0.45, -r * 2.3), (x0 + chamber * 0.8, -r * 2.3),
                       (x0 + chamber, -r * 1.35)], f"url(#{material})", "#0d0e10", 0.012)
        out += a.pin(x0 + chamber * 0.62, -r * 1.9, r * 0.28)
    out += a.edge(x0 + chamber + 0.03, x1 - 0.04, r * 0.92)
    out += a.rect(x1 - 0.05, -r * 0.9, x1, r * 0.9, "#6d7580", 0.01, "#0d0e10", 0.006)  # the crown
    return out


def spring(length, high, coils, color="#8a9099"):
    """A coil spring seen from the side: its turns as slanted strokes, darker behind."""
    x0 = -length / 2
    step = length / coils
    out = ""
    for i in range(coils):
        x = x0 + i * step
        out += a.line(x + step * 0.5, high / 2, x + step, -high / 2, "#3a3f47", 0.03)
        out += a.line(x, -high / 2, x + step * 0.5, high / 2, color, 0.035)
    return out


def rod(length, thick, head, head_high, material="blued"):
    """A guide rod, a pin or a gas piston's rod: a round bar with a head at the rear."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0 + head, -thick / 2, x1, thick / 2, f"url(#{material})", thick / 2, "#0d0e10", 0.01)
    out += a.rect(x0, -head_high / 2, x0 + head, head_high / 2, f"url(#{material})", 0.02, "#0d0e10", 0.01)
    return out + a.edge(x0 + head + 0.02, x1 - 0.02, thick * 0.35, opacity=0.6)


def lever(length, high, pin_at, material="blued"):
    """A slide stop or takedown lever: the paddle at the rear, the arm, its pin through the frame."""
    x0, x1 = -length / 2, length / 2
    out = a.curve([("M", x0, -high * 0.2), ("L", x0, high / 2), ("L", x0 + length * 0.35, high / 2),
                   ("Q", x1, high * 0.2, x1, -high * 0.1), ("L", x1 - 0.05, -high / 2), ("L", x0 + length * 0.3, -high * 0.2)],
                  f"url(#{material})", "#0d0e10", 0.012)
    out += a.serrations(x0 + 0.05, x0 + length * 0.3, -high * 0.1, high * 0.4, 5)
    return out + a.pin(x0 + length * pin_at, 0, high * 0.22)


def takedown_pin(length, thick):
    """A push pin: the head, the shaft with its detent groove."""
    out = rod(length, thick, length * 0.22, thick * 1.9)
    return out + a.line(length * 0.2, -thick / 2, length * 0.2, thick / 2, "#0d0e10", 0.015)


def carrier(length, high, key=True, handle=0.0, material="park"):
    """A bolt carrier: its body with the ribs of its bearing surfaces, the gas key on top (AR) or
    the piston's stem at the front and the charging handle (AK)."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0, -high / 2, x1, high / 2, f"url(#{material})", 0.04, "#0d0e10", 0.014)
    out += a.rect(x0 + 0.08, -high * 0.12, x1 - 0.08, high * 0.08, "#23252a", 0.02, None, opacity=0.6)
    if key:
        out += a.rect(-length * 0.1, high / 2 - 0.02, length * 0.25, high / 2 + high * 0.28, f"url(#{material})", 0.02, "#0d0e10", 0.01)
        out += a.screw(-length * 0.02, high / 2 + high * 0.14, high * 0.07) + a.screw(length * 0.16, high / 2 + high * 0.14, high * 0.07)
    if handle:
        out += a.rect(x1 - 0.05, -high * 0.2, x1 + handle, high * 0.25, f"url(#{material})", 0.05, "#0d0e10", 0.012)
    return out + a.edge(x0 + 0.05, x1 - 0.05, high / 2 - 0.02)


def bolt(length, high, lugs=True, material="park"):
    """A rotating bolt: the body, its cam pin, the locking lugs at the face, the extractor."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0, -high / 2, x1 - high * 0.35, high / 2, f"url(#{material})", high * 0.2, "#0d0e10", 0.012)
    if lugs:
        for k in (-0.32, 0.0, 0.32):
            out += a.rect(x1 - high * 0.38, k * high - high * 0.11, x1, k * high + high * 0.11, f"url(#{material})", 0.01, "#0d0e10", 0.008)
    out += a.pin(x0 + length * 0.45, 0, high * 0.18)
    return out + a.edge(x0 + 0.03, x1 - high * 0.4, high * 0.4, opacity=0.6)


def cover(length, high, ribs=4, material="blued"):
    """A stamped top cover: its arched top and its ribs."""
    x0, x1 = -length / 2, length / 2
    out = a.curve([("M", x0, -high / 2), ("L", x0, high * 0.1), ("Q", x0 + 0.05, high / 2, x0 + 0.3, high / 2),
                   ("L", x1, high / 2), ("L", x1, -high / 2)], f"url(#{material})", "#0d0e10", 0.014)
    for i in range(ribs):
        x = x0 + length * (0.25 + 0.5 * i / max(1, ribs - 1))
        out += a.line(x, -high * 0.35, x, high * 0.35, "#0f1013", 0.05, 0.7)
    return out + a.edge(x0 + 0.3, x1 - 0.03, high / 2 - 0.02)


def tube(length, high, holes=3, material="blued", wood=None):
    """A gas tube with its handguard's upper half (AK) or a plain tube."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0, -high / 2, x1, high / 2, f"url(#{material})", high * 0.4, "#0d0e10", 0.012)
    if wood:
        out += a.rect(x0 + 0.25, -high * 0.62, x1 - 0.15, high * 0.55, f"url(#{wood})", high * 0.4, "#2e180b", 0.012)
        out += a.grain(x0 + 0.3, x1 - 0.2, -high * 0.4, high * 0.4, 4)
    for i in range(holes):
        out += a.circle(x0 + 0.12 + i * 0.1, 0, high * 0.1, "#0b0c0e", None)
    return out + a.edge(x0 + 0.05, x1 - 0.05, high / 2 - 0.02)


def fore_end(length, high, grooves=9, material="poly"):
    """A pump's fore-end or a shotgun's fore-end off its tube: grooved for the hand."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0, -high / 2, x1, high / 2, f"url(#{material})", high * 0.3, "#0b0c0e", 0.014)
    for i in range(grooves):
        x = x0 + length * (0.12 + 0.76 * i / max(1, grooves - 1))
        out += a.line(x, -high * 0.35, x, high * 0.35, "#0b0c0e", 0.035, 0.8)
    return out


def cap(length, high, material="blued"):
    """A magazine cap: knurled round nut with its sling swivel."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0, -high / 2, x1, high / 2, f"url(#{material})", 0.05, "#0d0e10", 0.012)
    out += a.serrations(x0 + 0.05, x1 - 0.05, -high * 0.4, high * 0.4, 6, opacity=0.6)
    return out + a.circle(x1 - 0.05, -high / 2 - 0.06, 0.06, "none", "#7d8794", 0.02)


def cylinder(length, high):
    """A revolver's cylinder and crane out of the frame: the fluted cylinder, the crane's arm forward."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0 + length * 0.55, -high * 0.42, x1, -high * 0.25, "url(#blued)", 0.02, "#0d0e10", 0.01)  # crane arm
    out += a.rect(x0, -high / 2, x0 + length * 0.62, high / 2, "url(#blued)", 0.08, "#0d0e10", 0.014)
    for k in (-0.25, 0.05, 0.32):
        out += a.rect(x0 + 0.08, k * high - 0.03, x0 + length * 0.55, k * high + 0.03, "#15171a", 0.03, None, opacity=0.8)
    return out + a.edge(x0 + 0.05, x0 + length * 0.6, high / 2 - 0.02)


def without(gun, part, *taken):
    """A part of the gun's own drawing with what comes off it taken out (the frame without its
    slide stop), in the frame of the part's object as the gun's art has it."""
    drawing = a.GUNS[gun][0]()[part]
    for t in taken:
        if t not in drawing:
            raise SystemExit(f"art_strip.py: {gun}'s {part} no longer draws the part taken off it; update art_strip.py")
        drawing = drawing.replace(t, "")
    return drawing


def pistol_slide_stop():
    """The 1911's slide stop as the frame draws it (taken out of the frame's drawing for the strip)."""
    return (a.curve([("M", -0.2, 0.55), ("L", 0.9, 0.6), ("Q", 1.05, 0.65, 0.95, 0.78), ("L", -0.1, 0.75)],
                    "url(#blued)", "#0a0b0d", 0.012) + a.pin(0.85, 0.62, 0.045)
            + a.serrations(-0.15, 0.1, 0.6, 0.73, 3, "#0c0d0f", 0.7))


def moved(svg, at):
    """A drawing in the gun's frame moved so that the point `at` is its middle."""
    return f'<g transform="translate({-at[0] * S:.1f} {at[1] * S:.1f})">{svg}</g>'


def at(svg, x, y):
    """A drawing of its own frame put at (x, y) of the gun's frame."""
    return f'<g transform="translate({x * S:.1f} {-y * S:.1f})">{svg}</g>'


def ak47_cover():
    """The AK's ribbed top cover as the receiver draws it."""
    return (a.curve([("M", -2.4, 1.05), ("L", -2.4, 1.12), ("Q", -2.3, 1.25, -2.0, 1.25), ("L", 2.9, 1.25), ("L", 3.05, 1.05)],
                    "url(#blued)", "#0d0e10")
            + a.ribs(-1.6, 2.6, 1.08, 1.24, 9) + a.edge(-2.1, 2.85, 1.23))


def ak47_gas_tube():
    """The AK's gas tube with its upper handguard, as the barrel draws them."""
    return (a.rect(3.5, 0.72, 6.1, 0.92, "url(#blued)", 0.05)
            + a.curve([("M", 3.55, 0.7), ("L", 5.55, 0.7), ("Q", 5.7, 0.86, 5.55, 1.02), ("L", 3.55, 1.02)], "url(#walnut)", "#24130a")
            + a.streaks([(3.6, 0.74), (5.5, 0.74), (5.6, 0.86), (5.5, 0.98), (3.6, 0.98)], 3, 0) + a.edge(3.6, 5.5, 1.0, "#d08a55", 0.012, 0.6))


def ak47_carrier():
    """The AK's bolt carrier out of the receiver: the carrier, its long piston forward and the
    charging handle on its right, as the gun draws the handle."""
    body = at(carrier(2.0, 0.26, key=False, material="blued"), 1.5, 0.96)
    piston = a.rect(2.5, 0.9, 4.3, 1.0, "url(#blued)", 0.04, "#0d0e10", 0.01) + a.rect(4.3, 0.88, 4.45, 1.02, "url(#blued)", 0.02)
    return piston + body + a.GUNS["ak47"][0]()["slide"]


def rect_rod(x0, y, x1):
    """A thin round rod along x: an ejector rod."""
    return a.rect(x0, y - 0.05, x1, y + 0.05, "url(#blued)", 0.05, "#0d0e10", 0.01) + a.circle(x1, y, 0.07, "url(#pin)", "#0d0e10")


def smg_cover():
    """The SMG's ribbed top cover with its cocking knob's slot, as the receiver draws it."""
    return (a.curve([("M", -2.9, 1.25), ("L", -2.9, 1.38), ("Q", -2.85, 1.46, -2.7, 1.46), ("L", 3.6, 1.46), ("L", 3.75, 1.25)],
                    "url(#park)", "#111210", 0.015)
            + a.ribs(-2.6, -0.8, 1.28, 1.44, 6, "#1a1b17", "#6d7064") + a.ribs(2.2, 3.4, 1.28, 1.44, 4, "#1a1b17", "#6d7064")
            + a.rect(-0.6, 1.4, 2.1, 1.46, "#0b0c0a", 0.02, None))


def ar15_upper_receiver():
    """The AR-15's upper receiver as its receiver draws it: the upper with its forward assist, the
    flat-top rail, the case deflector and the light along its top."""
    return (a.rect(-2.45, 0.55, 2.85, 1.32, "url(#anod)", 0.03)
            + a.rect(-2.45, 0.55, 2.85, 0.8, "url(#shade)", 0, None)
            + a.curve([("M", -0.95, 1.05), ("L", -0.4, 1.12), ("Q", -0.25, 1.0, -0.4, 0.88), ("L", -0.95, 0.92)], "url(#anod)", "#050506", 0.012)
            + a.circle(-0.38, 1.0, 0.09, "url(#pin)", "#050506")
            + a.rect(-2.3, 1.32, 2.8, 1.45, "url(#anod)", 0.01)
            + "".join(a.rect(-2.25 + i * 0.2, 1.45, -2.15 + i * 0.2, 1.52, "url(#anod)", 0.0, "#050506", 0.008) for i in range(26)))


def ar15_deflector():
    """The case deflector behind the AR-15's port, as its receiver draws it."""
    return a.curve([("M", -0.02, 0.75), ("Q", -0.12, 0.95, -0.02, 1.15), ("L", 0.15, 1.15), ("L", 0.15, 0.75)], "url(#anod)", "#050506", 0.01)


def ar15_top_light():
    """The light along the top of the AR-15's upper."""
    return a.edge(-2.3, 2.75, 1.3, "#8a929c", 0.012, 0.5)


def ar15_rear_pin():
    return a.pin(-2.25, 0.7, 0.05)


def ar15_upper():
    """The whole upper that pivots open about its front pin (its dust cover open): the upper receiver,
    the carry handle, the handguard and the barrel, as the gun draws them."""
    d = a.GUNS["ar15"][0]()
    return (d["barrel"] + d["handguard"] + ar15_upper_receiver() + ar15_deflector() + ar15_top_light() + d["carry handle"])


AR_UPPER_AT = (2.98, 1.34)


def striker_lever():
    """The striker pistol's takedown lever as its frame draws it."""
    return a.rect(0.55, 0.6, 0.9, 0.74, "url(#blued)", 0.02, "#0a0b0d", 0.01)


def semi_fore_end():
    """The semi-automatic shotgun's polymer fore-end round its tube, as its tube draws it."""
    return (a.curve([("M", 3.0, 0.7), ("L", 6.1, 0.7), ("Q", 6.3, 0.7, 6.35, 0.5), ("L", 6.35, 0.1), ("Q", 6.3, -0.05, 6.1, -0.05),
                     ("L", 3.0, -0.05), ("Q", 2.9, 0.3, 3.0, 0.7)], "url(#poly)", "#050506")
            + a.checkered([(3.6, 0.55), (5.7, 0.55), (5.7, 0.08), (3.6, 0.08)], 0.09, "#000", 0.45)
            + a.line(3.1, 0.66, 6.1, 0.66, "#6a6e74", 0.014, 0.6))


AK_CARRIER_AT = (2.45, 1.0)
PISTOL_STOP_AT = (0.42, 0.665)  # the middle of the slide stop the frame draws; its strip step sits there


# Each gun's parts: piece name -> (drawing, [width, height] of its file in world units).
def _parts():
    return {
        "pistol": {
            "strip slide stop": (moved(pistol_slide_stop(), PISTOL_STOP_AT), [1.35, 0.4]),
            "strip recoil spring": (spring(3.2, 0.3, 22), [3.3, 0.36]),
            "strip guide rod": (rod(3.3, 0.1, 0.35, 0.32), [3.4, 0.4]),
            "strip barrel": (barrel(3.9, 0.42, 1.0, hood=0.9, lug=True), [4.0, 0.9]),
        },
        "striker": {
            "strip takedown lever": (moved(striker_lever(), (0.725, 0.67)), [0.45, 0.22]),
            "strip recoil spring": (spring(3.0, 0.26, 20, "#9aa0a8"), [3.1, 0.32]),
            "strip guide rod": (rod(3.1, 0.09, 0.3, 0.3, material="poly"), [3.2, 0.36]),
            "strip barrel": (barrel(3.4, 0.4, 0.95, hood=0.85, lug=False), [3.5, 0.74]),
        },
        "revolver": {
            "strip yoke screw": (a.screw(0, 0, 0.1, 60), [0.24, 0.24]),
            # the crane's arm in front of the cylinder, its hinge barrel and the ejector rod through it
            "strip crane": (a.rect(0.72, -0.62, 1.12, -0.3, "url(#blued)", 0.05, "#0d0e10", 0.012)
                            + rect_rod(0.9, -0.46, 2.0), [4.4, 1.4]),
        },
        "smg": {
            # the cover comes off with the cocking knob on it
            "strip top cover": (moved(smg_cover() + a.GUNS["smg"][0]()["slide"], (0.42, 1.45)), [6.9, 0.8]),
            "strip recoil spring": (spring(2.4, 0.24, 16), [2.5, 0.3]),
        },
        "ar15": {
            "strip upper": (moved(ar15_upper(), AR_UPPER_AT), [11.3, 1.9]),
            "strip takedown pin": (a.pin(0, 0, 0.07) + a.line(-0.04, 0, 0.04, 0, "#0c0d0e", 0.02), [0.18, 0.18]),
            "strip bolt": (bolt(0.7, 0.2), [0.8, 0.28]),
        },
        "pump": {"strip magazine cap": (cap(0.34, 0.44), [0.42, 0.62])},
        "shotgun": {
            "strip magazine cap": (cap(0.34, 0.44, material="anod"), [0.42, 0.62]),
            "strip fore-end": (moved(semi_fore_end(), (4.67, 0.33)), [3.5, 0.85]),
        },
        "ak47": {
            "strip dust cover": (moved(ak47_cover(), (0.32, 1.15)), [5.7, 0.4]),
            "strip recoil spring": (spring(3.0, 0.16, 20), [3.1, 0.22]),
            "strip guide rod": (rod(3.2, 0.06, 0.3, 0.2), [3.3, 0.24]),
            "strip bolt carrier": (moved(ak47_carrier(), AK_CARRIER_AT), [4.3, 0.5]),
            "strip bolt": (bolt(0.9, 0.2, material="blued"), [1.0, 0.28]),
            "strip gas tube": (moved(ak47_gas_tube(), (4.8, 0.86)), [2.8, 0.5]),
        },
    }


# Each gun's stand-ins: piece name -> (the gun's part, the drawings taken out of it).
STAND_INS = {
    "pistol": {"strip frame": ("frame", (pistol_slide_stop,))},
    "striker": {"strip frame": ("frame", (striker_lever,))},
    "ar15": {"strip lower": ("receiver", (ar15_upper_receiver, ar15_deflector, ar15_top_light, ar15_rear_pin))},
    "smg": {"strip receiver": ("receiver", (smg_cover,))},
    "shotgun": {"strip tube": ("tube", (semi_fore_end,))},
    "ak47": {"strip receiver": ("receiver", (ak47_cover,)), "strip bare barrel": ("barrel", (ak47_gas_tube,))},
}


def pieces(gun, table):
    """The strip parts of one gun, as make_art's table of pieces has them (drawn in their own frame),
    and the stand-ins drawn in the gun's frame over the part they stand for (its entry in `table`)."""
    import art_strip_actions  # the bolt, break and lever guns' parts (it draws with this module's moved)
    out = {}
    import art_strip_more  # the later guns' parts, in a module of their own
    for name, (svg, (w, h)) in {**_parts(), **art_strip_more.parts(), **art_strip_actions.parts()}.get(gun, {}).items():
        out[name] = {"art": f"{gun}/{a.file_name(name)}", "size": [w, h],
                     "view": (round(-w * 50, 1), round(-h * 50, 1), round(w * 100, 1), round(h * 100, 1)), "svg": svg}
    for name, (part, taken) in {**STAND_INS, **art_strip_more.STAND_INS, **art_strip_actions.STAND_INS}.get(gun, {}).items():
        (x, y), (w, h) = table[part]["at"], table[part]["size"]
        if table[part]["rot"]:
            raise SystemExit(f"art_strip.py: {gun}'s {part} is turned; a stand-in is drawn for an upright part")
        out[name] = {"art": f"{gun}/{a.file_name(name)}", "size": [w, h], "svg": without(gun, part, *(t() for t in taken)),
                     "view": (round(x * S - w * 50, 1), round(-y * S - h * 50, 1), round(w * S, 1), round(h * S, 1))}
    return out


def strip_icon():
    """The STRIP control's face, over the HUD's disc: a slide lifted off its frame, a barrel between."""
    s = ('<rect x="20" y="26" width="60" height="14" rx="3" fill="#f2f2f2"/>'
         '<rect x="30" y="46" width="44" height="7" rx="3" fill="#f2f2f2"/>'
         '<path d="M20 62 L80 62 L80 70 L44 70 L40 80 L28 80 L30 70 L20 70 Z" fill="#f2f2f2"/>')
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">{a.HUD_BG}{s}</svg>\n'


def mat():
    """The bench mat the parts are laid out on: dark green rubber with a faint grid, a lighter rim,
    the light from the top left falling off towards the lower right."""
    w, h = 2600, 1400
    grid = "".join(f'<path d="M{x} 40 L{x} {h - 40}" stroke="#3e5049" stroke-width="3" opacity="0.5"/>' for x in range(140, w - 40, 100))
    grid += "".join(f'<path d="M40 {y} L{w - 40} {y}" stroke="#3e5049" stroke-width="3" opacity="0.5"/>' for y in range(100, h - 40, 100))
    body = ('<defs><linearGradient id="mat" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0" stop-color="#3b4c45"/>'
            '<stop offset="0.6" stop-color="#2d3b36"/><stop offset="1" stop-color="#222d29"/></linearGradient>'
            '<radialGradient id="mat-light" cx="35%" cy="25%" r="70%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.10"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="#1b2320"/>'
            f'<rect x="30" y="30" width="{w - 60}" height="{h - 60}" rx="24" fill="url(#mat)" stroke="#56675f" stroke-width="6"/>'
            + grid + f'<rect x="30" y="30" width="{w - 60}" height="{h - 60}" rx="24" fill="url(#mat-light)"/>')
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">{body}</svg>\n'


def write_all(out, write):
    """Writes the STRIP control's face and the bench mat (the parts' files go with the pieces)."""
    write(out / "hud" / "strip.svg", strip_icon())
    write(out / "scene" / "strip-mat.svg", mat())
