"""The field strip's own parts for the Commander .45, the Compact 9mm, the Snub .38, the Auto Shotgun,
the Battle Rifle and the Carbine: what their guns' own drawings do not draw on their own (barrels
seen alone, springs and guide rods, slide stops, pins, the gas piston, the trigger housing, the barrel band), and the
stand-ins drawn without what comes off them. Drawn as art_strip.py draws the first guns' parts;
art_strip.py takes them from parts() and STAND_INS."""
import art_commander
import art_strip as s
import make_art as a


def commander_slide_stop():
    """The Commander's stainless slide stop as its frame draws it."""
    return (a.curve([("M", -0.2, 0.55), ("L", 0.9, 0.6), ("Q", 1.05, 0.65, 0.95, 0.78), ("L", -0.1, 0.75)],
                    "url(#ss)", art_commander.EDGE, 0.012) + a.pin(0.85, 0.62, 0.045)
            + a.serrations(-0.15, 0.1, 0.6, 0.73, 3, art_commander.CUT, 0.7))


def piston(length, high):
    """The gas shotgun's piston and its seal ring off the magazine tube: a short steel sleeve, the
    black rubber ring ahead of it."""
    x0, x1 = -length / 2, length / 2
    out = a.rect(x0, -high / 2, x1 - 0.12, high / 2, "url(#blued)", 0.04, "#0a0b0d", 0.012)
    out += a.rect(x1 - 0.1, -high * 0.42, x1, high * 0.42, "#141517", 0.03, "#000", 0.008)
    for k in range(3):
        out += a.line(x0 + 0.1 + k * 0.08, -high * 0.4, x0 + 0.1 + k * 0.08, high * 0.4, "#0d0e10", 0.02, 0.7)
    return out + a.edge(x0 + 0.03, x1 - 0.15, high / 2 - 0.02)


def battle_stock_pins():
    """The two pins through the rear of the Battle Rifle's receiver that hold its stock on, as the
    receiver draws them."""
    return a.pin(-1.45, 0.55, 0.04) + a.pin(-1.45, 1.12, 0.04)


def battle_housing():
    """The Battle Rifle's polymer trigger housing with its integral guard, as its receiver draws it."""
    return (a.curve([("M", -1.5, 0.44), ("L", 0.55, 0.44), ("L", 0.55, 0.18), ("Q", 0.62, -0.5, 0.2, -0.52), ("L", -0.45, -0.52),
                     ("Q", -0.6, -0.52, -0.62, -0.3), ("L", -0.6, 0.0), ("L", -1.5, 0.05)], "url(#poly)", "#050506", 0.015)
            + a.curve([("M", -0.45, 0.02), ("L", 0.38, 0.02), ("Q", 0.46, -0.38, 0.18, -0.4), ("L", -0.38, -0.4), ("Q", -0.48, -0.38, -0.48, -0.2)],
                      "#0b0b0c", "#000", 0.01))


def battle_push_pins():
    """The push pins that hold the trigger housing in the receiver, and the selector's marks on the
    housing beside them."""
    return (a.pin(-1.25, 0.28, 0.04) + a.pin(0.35, 0.3, 0.04)
            + a.circle(-1.05, 0.2, 0.03, "#e8e4da", None) + a.circle(-0.72, 0.36, 0.03, "#c03028", None)
            + a.circle(-0.62, 0.05, 0.03, "#c03028", None))


def battle_housing_group():
    """The trigger group as it comes off the receiver: the grip, the housing and its pins, the
    trigger and the selector in it, as the gun draws them."""
    d = a.GUNS["battle"][0]()
    return d["grip"] + battle_housing() + battle_push_pins() + d["trigger"] + d["selector"]


BATTLE_PINS_AT = (-1.45, 0.835)
BATTLE_HOUSING_AT = (-0.5, -0.58)  # the middle of the trigger housing and the grip together


def carbine_band():
    """The carbine's barrel band with its bayonet lug and sling swivel, as its barrel draws them."""
    return (a.rect(4.34, 0.26, 4.74, 1.14, "url(#park)", 0.05, "#0b0c0a", 0.015)
            + a.edge(4.38, 4.7, 1.12, "#b8bcae", 0.012, 0.7) + a.pin(4.54, 0.95, 0.03)
            + a.rect(4.5, 0.1, 5.45, 0.3, "url(#park)", 0.04, "#0b0c0a", 0.012)
            + a.circle(4.55, 0.1, 0.08, "none", "#2a2b26", 0.03))


CARBINE_BAND_AT = (4.9, 0.58)


def _ss(svg):
    """A stainless part: the Commander's steel gradients with it."""
    return art_commander.stainless_defs() + svg


def parts():
    """Each gun's strip parts: piece name -> (drawing in its own frame, [width, height] of its file)."""
    return {
        "commander": {
            "strip slide stop": (_ss(s.moved(commander_slide_stop(), s.PISTOL_STOP_AT)), [1.35, 0.4]),
            "strip recoil spring": (spring_of(2.4, 0.3, 17), [2.5, 0.36]),
            "strip guide rod": (s.rod(2.5, 0.1, 0.35, 0.32), [2.6, 0.4]),
            "strip barrel": (_ss(s.barrel(3.3, 0.42, 1.0, hood=0.9, lug=True, material="ss")), [3.4, 0.9]),
        },
        "compact9": {
            "strip takedown lever": (s.moved(s.striker_lever(), (0.725, 0.67)), [0.45, 0.22]),
            "strip recoil spring": (spring_of(2.5, 0.26, 17, "#9aa0a8"), [2.6, 0.32]),
            "strip guide rod": (s.rod(2.6, 0.09, 0.3, 0.3, material="poly"), [2.7, 0.36]),
            "strip barrel": (s.barrel(2.9, 0.4, 0.95, hood=0.85, lug=False), [3.0, 0.74]),
        },
        "snub": {
            "strip yoke screw": (a.screw(0, 0, 0.09, 60), [0.22, 0.22]),
            # the crane's arm in front of the cylinder, and the short ejector rod through it
            "strip crane": (_ss((a.rect(0.72, -0.62, 1.12, -0.3, "url(#blued)", 0.05, "#0d0e10", 0.012)
                                 + s.rect_rod(0.9, -0.46, 1.55)).replace("url(#blued)", "url(#ss)")
                                .replace('stroke="#0d0e10"', f'stroke="{art_commander.EDGE}"')), [3.2, 1.4]),
        },
        "autoshot": {
            "strip piston": (piston(0.9, 0.3), [1.0, 0.36]),
        },
        "battle": {
            # drawn a little larger than the receiver draws their heads, to be seen on the bench
            "strip locking pins": (s.moved(a.pin(-1.45, 0.55, 0.07) + a.pin(-1.45, 1.12, 0.07), BATTLE_PINS_AT), [0.2, 0.8]),
            # the housing comes off with the grip on it
            "strip trigger housing": (s.moved(battle_housing_group(), BATTLE_HOUSING_AT), [2.4, 2.2]),
        },
        "carbine": {
            "strip barrel band": (s.moved(carbine_band(), CARBINE_BAND_AT), [1.2, 1.2]),
            "strip recoil spring": (spring_of(1.8, 0.16, 14), [1.9, 0.22]),
            "strip guide rod": (s.rod(1.9, 0.05, 0.2, 0.14), [2.0, 0.2]),
        },
    }


def spring_of(length, high, coils, color="#8a9099"):
    return s.spring(length, high, coils, color)


# Each gun's stand-ins: piece name -> (the gun's part, the drawings taken out of it).
STAND_INS = {
    "commander": {"strip frame": ("frame", (commander_slide_stop,))},
    "compact9": {"strip frame": ("frame", (s.striker_lever,))},
    "battle": {"strip receiver": ("receiver", (battle_stock_pins, battle_housing, battle_push_pins))},
    "carbine": {"strip bare barrel": ("barrel", (carbine_band,))},
}
