#!/usr/bin/env python3
"""Writes the gun scenes of content/scenes/ from one description per weapon family.

The scenes share a layout: the model under "parts" (pivot, cartridge, muzzle effects), the
sounds under "sounds", the HUD and options menu under "Canvas", the trigger (tag "tr") with the
weapon controller, the part that is racked (tag "slide") and, for magazine-fed guns, the
magazine (tag "magazin"). Run it after changing a family; the JSON it writes is committed.

Each part's renderer names its SVG artwork in content/art/ (written by make_art.py) with the
size of the art's box; the flash, smoke and cases draw their particles with effect and
cartridge art, and a backdrop and a floor go behind the gun. ART=0 in the environment writes
the flat shapes instead (coloured boxes and dots), as small test scenes have them.
"""
import json
import math
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import gun_files  # noqa: E402
import make_art  # noqa: E402
import scene_break  # noqa: E402
import scene_lever  # noqa: E402
import scene_bolt  # noqa: E402
from scene_objects import obj  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "scenes"

METAL, DARK, WOOD, BRASS, COPPER = "#3b4048", "#23272e", "#7a4a26", "#c9a23a", "#b0663a"

ART = os.environ.get("ART", "1") != "0"
PIECES = {gun: table for gun, (table, _) in make_art.pieces().items()}
ROUNDS = make_art.ROUNDS
FLOOR_Y = -3.9  # world height of the bench top the cases land on, under the default view
FIT_ASPECT = 1.7778  # the gun is framed for 16:9; squarer screens keep that width and see more above and below
MAG_OUT_MARGIN = 0.3  # a dropped magazine's lower edge above the bottom of the view
MAG_GRIP_CLEARANCE = 0.05  # a magazine dropped out of a grip: its top this far below the grip's drawing


def drawn(g):
    """Each drawn part's extent in the scene (x0, y0, x1, y1): make_art's, for the guns it draws;
    for a gun it does not, the boxes its file gives the body, the slide and the magazine."""
    gun = g["file"][:-len(".json")]
    if gun in make_art.GUNS:
        out = dict(make_art.GUNS[gun][1])
        out.update(make_art.ATTACHMENTS.get(gun, (None, {}))[1])
        return out
    def around(at, size, rot=0):
        w, h = (math.hypot(*size),) * 2 if rot else size
        return (at[0] - w / 2, at[1] - h / 2, at[0] + w / 2, at[1] + h / 2)
    out = {p["name"]: around(p["at"], p["size"], p.get("rot")) for p in g["body"]}
    out["slide"] = around(g["slide"]["at"], g["slide"]["size"], g["slide"].get("rot"))
    if "magazine" in g:
        out["magazine"] = around(g["magazine"], g["magSize"], g.get("magRot"))
    if "cylinder" in g:
        out["lrc1_bure"] = around(g["cylinder"], [2.6, 1.1])
    if "launcher" in g:
        out["launcher barrel"] = around(g["launcher"]["barrel"], [3.3, 0.6])
    return out


def view(g):
    """Where the camera looks and its half height: the gun, flash included, centred across the
    screen and filling most of its width; the bench top stays at the same share of the height."""
    extents = list(drawn(g).values())
    left, right = min(e[0] for e in extents), g["muzzle"][0] + 0.6
    bottom, top = min(e[1] for e in extents), max(e[3] for e in extents)
    size = g.get("viewSize", 5.0)
    return [round((left + right) / 2, 2), round((bottom + top) / 2 + 0.1 * size, 2)], size


def floor_y(g):
    at, size = view(g)
    return round(at[1] + FLOOR_Y * size / 5.0, 3)


def with_art(renderer, gun, part):
    """The renderer drawing a part's art over its box instead of a flat shape (when ART is on)."""
    if not ART:
        return renderer
    info = PIECES.get(gun, {}).get(part)
    if info is None:  # a gun make_art does not draw: its flat shape
        return renderer
    if not (make_art.ART / info["art"]).is_file():
        sys.exit(f"{gun}: the art of {part!r}, content/art/{info['art']}, is missing: run make_art.py")
    return dict(renderer, art=info["art"], size=info["size"])


def with_local_art(renderer, file, size):
    return dict(renderer, art=file, size=size) if ART else renderer


def scenery(g):
    """The range wall behind the gun and the bench top in front of its lower edge, both scaled
    with the view, large enough for every screen shape (make_art's scenery size, 100 art
    pixels a unit of the default view)."""
    at, size = view(g)
    k = size / 5.0
    fy = floor_y(g)
    wide, high, floor_high = (round(n / 100 * k, 3) for n in (make_art.SCENERY_W, make_art.SCENERY_H, make_art.FLOOR_H))
    return [obj("backdrop", [at[0], at[1], 5], components=[dict(sprite([wide, high], "#ffffff", "box", -100),
                                                                 art="scene/backdrop.svg")]),
            obj("floor", [at[0], round(fy - floor_high / 2, 3), 5], components=[dict(sprite([wide, floor_high], "#ffffff", "box", -50),
                                                                              art="scene/floor.svg")])]


def effects(g):
    """How each family's flash, smoke and cases move (the particle simulation's fields)."""
    family = g["family"]
    big = g.get("bigFlash", family in ("rifle", "ar15", "shotgun", "pump"))
    flash = {"lifetime": 0.034, "petals": 7 if big else 6, "startSize": 1.5 if big else 0.8, "endSize": 1.8 if big else 1.0,
             "startAlpha": 1.0, "endAlpha": 0.6, "seed": 11}
    smoke = {"lifetime": 1.1, "velocity": [1.3, 0.5], "spread": 0.9, "gravity": -1.0, "drag": 1.6,
             "startSize": 0.6 if big else 0.4, "endSize": 1.8 if big else 1.1, "startAlpha": 0.55, "endAlpha": 0.0, "seed": 12}
    throw = g.get("throw", [0.6, 3.2])
    kind = g.get("caseKind") or {"rifle": "rifle", "ar15": "rifle", "pistol": "pistol"}.get(family, "shell")
    cases = {"lifetime": 6.0, "velocity": throw, "spread": 0.45, "gravity": 18.0, "drag": 0.1, "spin": 5400.0,
             "spinSpread": 1800.0, "hasFloor": True, "bounciness": 0.33, "friction": 0.55,
             "startSize": ROUNDS[kind][1][0], "endSize": ROUNDS[kind][1][0], "startAlpha": 1.0, "endAlpha": 1.0, "seed": 13}
    flash["blend"] = "additive"
    # The particle is the case's centre: it lies on the bench when half its height is above it.
    cases["floorHeight"] = round(floor_y(g) + ROUNDS[kind][1][1] / 2, 3)
    return flash, smoke, cases


def particle_look(system, file, size, order):
    """The particles' look: a renderer on the system's object, its art stretched to each
    particle's size at `size`'s aspect (flat dots when ART is off)."""
    if not ART or not size:
        return [system]
    return [system, {"type": "SpriteRenderer", "art": file, "size": size, "color": "#ffffff", "sortingOrder": order}]


def sprite(size, color, shape="box", order=0):
    return {"type": "SpriteRenderer", "shape": shape, "size": size, "color": color, "sortingOrder": order}


def box(size):
    return {"type": "BoxCollider", "size": [size[0], size[1], 1]}


def touch(collider, art_object=None):
    """Where a part answers a finger: the part's drawn art (its own object's and its children's,
    or `art_object`'s), so the touch follows the picture as it is drawn, moves and turns, and a
    part drawn over it takes the press. The box given is only the flat shapes' stand-in (ART=0)."""
    if not ART:
        return collider
    out = {"type": collider["type"], "shape": "art"}
    if art_object:
        out["artObject"] = art_object
    return out


def sound(name, duration, layers, room=None, peak=0.0, seed=0):
    """An audio source whose clip the engine synthesises from `layers` (see engine/audio/AudioClip.h)."""
    if room and room is SMALL_ROOM:
        duration = round(duration + room["time"] * 0.6, 3)  # room for the tail to die away
    clip = {"name": name, "duration": duration}
    if peak:
        clip["peak"] = peak
    if seed:
        clip["seed"] = seed
    clip["layers"] = list(layers)
    if room:
        clip["room"] = room
    return obj(name, components=[{"type": "AudioSource", "clip": clip}])


def interface_sound(source):
    """A sound of the menus and buttons, which follows the interface's volume, not the effects'."""
    source["components"][0]["group"] = "interface"
    return source


def layer(source, **fields):
    return dict({"source": source}, **fields)


def modes(*partials):
    """Ringing partials of a struck part: (Hz, seconds to 1/e, gain)."""
    return [{"frequency": round(f, 1), "decay": d, "gain": g} for f, d, g in partials]


def strike(start, partials, gain=1.0, hardness=0.0003, cutoff=1200):
    """A hard contact: a very short noise burst that rings the part's partials."""
    return layer("white", start=start, decay=hardness, filter="highpass", cutoff=cutoff, gain=gain, modes=modes(*partials))


def tick(start, gain, cutoff=3000, decay=0.0006):
    """The bare contact noise of a strike, for its bite."""
    return layer("white", start=start, decay=decay, filter="highpass", cutoff=cutoff, gain=gain)


def thunk(start, frequency, decay, gain, end=None):
    """A dull low knock: a sine that sinks in pitch as it dies."""
    return layer("sine", start=start, frequency=round(frequency, 1), endFrequency=round(end or frequency * 0.6, 1), glide=decay * 2,
                 attack=0.0005, decay=decay, gain=gain)


def scrape(start, length, centre, gain, q=1.2):
    """Metal sliding on metal: band-passed noise that swells and stops."""
    return layer("white", start=start, attack=length * 0.3, hold=length * 0.4, decay=length * 0.3, envelope="linear",
                 filter="bandpass", cutoff=round(centre, 1), q=q, stages=2, gain=gain)


SMALL_ROOM = {"time": 0.25, "mix": 0.25, "damping": 5000, "predelay": 0.004}

# The report of each calibre: the muzzle blast's N-wave (its length sets how deep the first
# punch is), the bullet's supersonic crack for rifles, the blast's body (band-passed pink noise,
# most of its energy between 200 Hz and 2 kHz), a falling low boom, a revolver's ring, and the
# room. Deeper and longer from pistol to rifle to shotgun.
REPORTS = {
    "pistol": {"blast": 0.0028, "crack": None, "body": (850, 0.6, 0.004, 0.022), "boom": (150, 70, 0.035, 0.3),
               "ring": None, "room": (0.7, 0.9, 3500), "duration": 0.9, "seed": 11},
    "ak47": {"blast": 0.0035, "crack": (0.0004, 0.8), "body": (650, 0.5, 0.008, 0.04), "boom": (85, 38, 0.09, 0.45),
             "ring": None, "room": (1.3, 1.1, 3000), "duration": 1.6, "seed": 23},
    "ar15": {"blast": 0.0026, "crack": (0.0003, 0.9), "body": (1000, 0.55, 0.006, 0.032), "boom": (105, 48, 0.07, 0.35),
             "ring": None, "room": (1.1, 1.0, 3400), "duration": 1.4, "seed": 37},
    "12ga": {"blast": 0.0055, "crack": None, "body": (450, 0.5, 0.015, 0.06), "boom": (62, 30, 0.16, 0.6),
             "ring": None, "room": (1.7, 1.2, 2600), "duration": 2.1, "seed": 41},
    "38spl": {"blast": 0.0024, "crack": None, "body": (1100, 0.8, 0.003, 0.02), "boom": (130, 75, 0.03, 0.25),
              "ring": ((2350, 0.035, 0.5), (3480, 0.025, 0.35), (5150, 0.018, 0.2)), "room": (0.8, 0.8, 3800),
              "duration": 1.0, "seed": 53},
}
# 9 mm Parabellum: from a short service pistol a sharp, high, short crack of a report; from a
# submachine gun's longer barrel less blast, a rounder body and a longer tail.
REPORTS["9mm"] = {"blast": 0.0021, "crack": None, "body": (1200, 0.6, 0.003, 0.017), "boom": (180, 95, 0.025, 0.14),
                  "ring": None, "room": (0.55, 0.85, 3900), "duration": 0.8, "seed": 17}
REPORTS["9mm smg"] = {"blast": 0.0026, "crack": None, "body": (900, 0.55, 0.005, 0.03), "boom": (120, 55, 0.05, 0.36),
                      "ring": None, "room": (1.0, 1.0, 3300), "duration": 1.25, "seed": 29}
# The pump gun's 12 gauge from a shorter barrel: a touch more blast, a boom a little higher.
REPORTS["12ga pump"] = dict(REPORTS["12ga"], blast=0.0051, boom=(68, 33, 0.14, 0.6), body=(500, 0.5, 0.013, 0.055), seed=43)
# .45 ACP from a Commander's 4.25-inch barrel: a big slow bullet below the speed of sound, so a
# longer, deeper punch and a rounder body than the 9 mm, with less crack on top.
REPORTS["45acp"] = {"blast": 0.0032, "crack": None, "body": (700, 0.6, 0.005, 0.026), "boom": (120, 55, 0.045, 0.36),
                    "ring": None, "room": (0.8, 0.95, 3300), "duration": 1.0, "seed": 59}
# 9 mm from a compact's short barrel: more of the powder burns outside it, a sharper, higher crack.
REPORTS["9mm compact"] = {"blast": 0.0019, "crack": None, "body": (1350, 0.65, 0.0025, 0.015), "boom": (200, 105, 0.022, 0.12),
                          "ring": None, "room": (0.55, 0.85, 4000), "duration": 0.8, "seed": 19}
# .38 Special from a two-inch barrel: a loud short blast and the light frame's higher ring.
REPORTS["38spl snub"] = {"blast": 0.0022, "crack": None, "body": (1250, 0.8, 0.0028, 0.018), "boom": (140, 80, 0.028, 0.22),
                         "ring": ((2500, 0.03, 0.5), (3700, 0.022, 0.35), (5400, 0.016, 0.2)), "room": (0.8, 0.85, 3900),
                         "duration": 1.0, "seed": 57}
# The crack: (hold, decay, gain) of the burst of noise above 4 kHz at the start of each report.
# Gains set for about 15-20 % of each report's energy above 4 kHz (12-14 % for the shotguns).
SNAPS = {"pistol": (0.001, 0.004, 1.36), "ak47": (0.001, 0.005, 2.15), "ar15": (0.001, 0.005, 1.55), "12ga": (0.0015, 0.006, 2.55),
         "12ga pump": (0.0015, 0.006, 2.28), "38spl": (0.001, 0.004, 1.54), "9mm": (0.001, 0.004, 1.24),
         "9mm smg": (0.001, 0.005, 1.56)}
REPORTS["30-30"] = dict(scene_lever.REPORT)
SNAPS.update({"45acp": (0.001, 0.004, 1.4), "9mm compact": (0.001, 0.004, 1.32), "38spl snub": (0.001, 0.004, 1.6)})
for _calibre, _snap in SNAPS.items():
    REPORTS[_calibre]["snap"] = _snap
# The autoloading shotgun's 12 gauge from a long 26-inch barrel: the powder burns out in the bore,
# so the first punch is deeper and the boom lower and longer than the short guns', with a long
# roll off the room. The battle rifle's 7.62x51: a heavier charge than the AK-47's, a longer
# blast, the bullet's crack at the start, a lower body and a deep boom; the carbine's .30, a
# small case from a short barrel: a short blast, a thin crack (just supersonic), a higher body.
REPORTS["12ga auto"] = {"blast": 0.006, "crack": None, "body": (380, 0.5, 0.02, 0.075), "boom": (52, 24, 0.22, 0.7),
                        "ring": None, "room": (2.3, 1.3, 2200), "duration": 2.7, "seed": 47, "snap": (0.0015, 0.006, 3.3)}
REPORTS["7.62x51"] = {"blast": 0.0036, "crack": (0.0004, 0.95), "body": (480, 0.5, 0.012, 0.055), "boom": (68, 30, 0.14, 0.65),
                      "ring": None, "room": (1.6, 1.15, 2800), "duration": 1.9, "seed": 59, "snap": (0.001, 0.0055, 2.3)}
REPORTS["30 carbine"] = {"blast": 0.0027, "crack": (0.0003, 0.6), "body": (950, 0.55, 0.005, 0.028), "boom": (125, 60, 0.05, 0.3),
                         "ring": None, "room": (1.0, 1.0, 3500), "duration": 1.2, "seed": 67, "snap": (0.001, 0.0045, 1.45)}
CALIBRE = {"pistol": "pistol", "rifle": "ak47", "ar15": "ar15", "shotgun": "12ga", "pump": "12ga pump", "revolver": "38spl",
           "lever": "30-30"}
REPORTS[scene_break.CALIBRE], CALIBRE["break"] = scene_break.REPORT, scene_break.CALIBRE  # the over-under's 28-inch barrels


def report(calibre):
    r = REPORTS[calibre]
    layers = [layer("nwave", frequency=1 / r["blast"], gain=1.8)]
    if r["crack"]:
        length, gain = r["crack"]
        layers += [layer("nwave", frequency=1 / length, gain=gain), tick(0, gain * 0.6, cutoff=5000, decay=0.0008)]
    centre, q, hold, decay = r["body"]
    layers.append(layer("pink", attack=0.0002, hold=hold, decay=decay, filter="bandpass", cutoff=centre, q=q, gain=4.0))
    layers.append(layer("white", attack=0.0001, decay=0.003, filter="highpass", cutoff=2500, gain=0.35))
    # The crack every shot has: the blast's and the bullet's sharpest edge, all above 4 kHz.
    hold, decay, gain = r["snap"]
    layers.append(layer("white", attack=0.00005, hold=hold, decay=decay, filter="highpass", cutoff=4500, stages=2, gain=gain))
    start, end, boom_decay, gain = r["boom"]
    layers.append(layer("sine", frequency=start, endFrequency=end, glide=boom_decay * 1.5, attack=0.0008, decay=boom_decay,
                        gain=gain))
    if r["ring"]:
        layers.append(strike(0, r["ring"], gain=0.25, hardness=0.0004))
    time, mix, damping = r["room"]
    return sound("fire", r["duration"], layers, room={"time": time, "mix": mix, "damping": damping, "predelay": 0.012},
                 peak=0.9, seed=r["seed"])


def dry_click(heavy):
    """The hammer or striker falling on an empty chamber: one crisp strike, no blast."""
    f = 0.8 if heavy else 1.0
    return sound("no ammo", 0.045, [
        tick(0, 0.6), strike(0, ((2900 * f, 0.005, 1.0), (4700 * f, 0.0035, 0.6), (7100 * f, 0.002, 0.4))),
        thunk(0, 260 * f, 0.006, 0.25)], peak=0.35, seed=3)


# The moving part of each family: how heavy it sounds when pulled and let go (a pump and a
# revolver hammer are described on their own).
ACTIONS = {
    "pistol": {"pitch": 1.15, "travel": 0.05, "pull": 0.35, "release": 0.6},
    "rifle": {"pitch": 0.75, "travel": 0.08, "pull": 0.4, "release": 0.7},
    "ar15": {"pitch": 0.95, "travel": 0.07, "pull": 0.4, "release": 0.65},
    "shotgun": {"pitch": 0.85, "travel": 0.07, "pull": 0.4, "release": 0.7},
    # A light slide on a polymer frame: short and bright. An open bolt: a heavy mass thrown home.
    "striker": {"pitch": 1.3, "travel": 0.045, "pull": 0.32, "release": 0.55},
    "smg": {"pitch": 0.8, "travel": 0.09, "pull": 0.42, "release": 0.78},
}
# A Commander's steel slide, a little shorter than the service pistol's; a compact's short
# light slide, shorter and brighter than the striker's.
ACTIONS.update({"commander": {"pitch": 1.2, "travel": 0.046, "pull": 0.35, "release": 0.62},
                "compact": {"pitch": 1.38, "travel": 0.042, "pull": 0.3, "release": 0.52}})


# The autoloader's long bolt run back by its handle and slammed home; the battle rifle's heavy
# bolt group, deep and long; the carbine's light operating slide, short and bright.
ACTIONS.update({"autoloader": {"pitch": 0.8, "travel": 0.085, "pull": 0.42, "release": 0.75},
                "battle": {"pitch": 0.62, "travel": 0.1, "pull": 0.45, "release": 0.82},
                "carbine": {"pitch": 1.05, "travel": 0.06, "pull": 0.36, "release": 0.6}})


def action_sounds(family):
    """Slide or bolt pulled back and let go, a pump worked back and forward, or a hammer cocked and
    let down: two events, each a transient with a brief ring, the release the harder one."""
    if family == "pump":
        return [
            sound("rep pull", 0.22, [scrape(0, 0.09, 1800, 0.5, q=0.8), thunk(0.005, 220, 0.02, 0.3),
                                     strike(0.09, ((1700, 0.012, 1.0), (2600, 0.008, 0.6), (4100, 0.005, 0.3))),
                                     thunk(0.09, 160, 0.025, 0.6)], room=SMALL_ROOM, peak=0.5, seed=61),
            sound("rep release", 0.24, [scrape(0, 0.08, 2000, 0.4, q=0.8),
                                        strike(0.08, ((1900, 0.015, 1.0), (2950, 0.01, 0.7), (4600, 0.006, 0.4))),
                                        tick(0.08, 0.5), thunk(0.08, 140, 0.035, 0.8)], room=SMALL_ROOM, peak=0.65, seed=62),
        ]
    if family == "lever":
        return scene_lever.lever_sounds(sys.modules[__name__])
    if family == "revolver":
        return [
            sound("rep pull", 0.12, [strike(0, ((3300, 0.004, 1.0), (5200, 0.003, 0.5))), tick(0, 0.3),
                                     strike(0.045, ((2800, 0.006, 1.0), (4400, 0.004, 0.6), (6900, 0.0025, 0.3))),
                                     tick(0.045, 0.4)], peak=0.4, seed=71),
            # Let go, the hammer snaps forward onto the frame: harder than the cocking clicks.
            sound("rep release", 0.08, [strike(0, ((2500, 0.008, 1.0), (3900, 0.005, 0.6), (6100, 0.003, 0.3))), tick(0, 0.5),
                                        thunk(0, 300, 0.01, 0.4)], peak=0.5, seed=72),
        ]
    if family == "snub":
        # A small hammer under its shroud: a lighter, higher pair of cocking clicks and a quick snap.
        return [
            sound("rep pull", 0.1, [strike(0, ((3700, 0.003, 1.0), (5800, 0.0025, 0.5))), tick(0, 0.3),
                                    strike(0.038, ((3200, 0.005, 1.0), (5000, 0.0035, 0.6), (7600, 0.002, 0.3))),
                                    tick(0.038, 0.4)], peak=0.38, seed=73),
            sound("rep release", 0.07, [strike(0, ((2900, 0.006, 1.0), (4500, 0.004, 0.6), (6800, 0.0025, 0.3))), tick(0, 0.5),
                                        thunk(0, 340, 0.008, 0.35)], peak=0.48, seed=74),
        ]
    a = ACTIONS[family]
    p = a["pitch"]
    return [
        sound("rep pull", 0.08 + a["travel"] * 1.5, [
            scrape(0, a["travel"], 2600 * p, 0.35),
            strike(0, ((2200 * p, 0.004, 1.0), (3500 * p, 0.003, 0.5)), gain=0.5),
            strike(a["travel"], ((2500 * p, 0.005, 1.0), (3700 * p, 0.004, 0.6), (5600 * p, 0.003, 0.35))),
            thunk(a["travel"], 200 * p, 0.015, 0.4)], room=SMALL_ROOM, peak=a["pull"], seed=81),
        sound("rep release", 0.06 + a["travel"] * 1.5, [
            scrape(0, a["travel"] * 0.5, 3000 * p, 0.25),
            strike(a["travel"] * 0.5, ((2300 * p, 0.007, 1.0), (3400 * p, 0.005, 0.8), (5000 * p, 0.004, 0.5),
                                        (7200 * p, 0.003, 0.3))),
            tick(a["travel"] * 0.5, 0.6), thunk(a["travel"] * 0.5, 150 * p, 0.025, 0.9)],
              room=SMALL_ROOM, peak=a["release"], seed=82),
    ]


def jam_sound(family):
    """The gritty half-stroke: the slide or bolt driven onto a case or a second round stops short,
    brass grinding on steel and a dull stop with no latch ring; heard as a stovepipe or a double
    feed happens and as a rack with the magazine in grinds onto the two rounds again."""
    p = ACTIONS[family]["pitch"]
    grit = [tick(round(0.005 + 0.0067 * i + (0.0021 if i % 3 == 1 else 0), 4), 0.22 + 0.12 * (i % 2), cutoff=2000, decay=0.0009)
            for i in range(8)]
    return sound("jam", 0.16, [scrape(0, 0.06, 1600 * p, 0.45, q=0.9),
                               layer("pink", attack=0.004, hold=0.04, decay=0.02, filter="bandpass", cutoff=round(850 * p, 1), q=0.8,
                                     gain=0.7),
                               *grit, thunk(0.064, 150 * p, 0.02, 0.7),
                               strike(0.064, ((1250 * p, 0.004, 1.0), (2050 * p, 0.003, 0.4)), gain=0.35)],
                 room=SMALL_ROOM, peak=0.45, seed=85)


# How often a shot malfunctions with the option on: about one in 150 for the pistols and rifles
# (one in a few magazines), one in 400 for the revolver's few moving parts, and one in 300 for
# the shotguns, whose only malfunction is a dud shell (worse than modern ammunition, so that a
# player who shoots a few boxes meets one).
MALFUNCTION_CHANCE = {"pistol": 1 / 150, "rifle": 1 / 150, "ar15": 1 / 150, "revolver": 1 / 400, "shotgun": 1 / 300,
                      "pump": 1 / 300, "lever": 1 / 300}


def jam_parts(g, gun):
    """A magazine-fed gun's malfunctions drawn at its port, hidden until the gun is in one: the
    case caught upright (standing on the closing slide or bolt) and the two rounds at the chamber."""
    if not ART or "stovepipe" not in PIECES.get(gun, {}):
        return []
    x, y = g["port"]
    size = PIECES[gun]["stovepipe"]["size"]
    return [obj("stovepipe", [x, round(y + size[1] * 0.3, 3)], active=False,
                components=[with_art(sprite(size, BRASS, "rounded", 5), gun, "stovepipe")]),
            obj("double feed", [x, round(y - 0.04, 3)], active=False,
                components=[with_art(sprite(PIECES[gun]["double feed"]["size"], BRASS, "rounded", 3), gun, "double feed")])]


def case_drop(name, partials, impacts, seed):
    """A case meeting a hard floor: its impacts, each ringing bright."""
    layers = []
    for start, gain in impacts:
        layers += [strike(start, partials, gain=gain, hardness=0.00025, cutoff=2000), tick(start, gain * 0.3, cutoff=6000)]
    return sound(name, impacts[-1][0] + 0.12, layers, room=SMALL_ROOM, peak=0.35, seed=seed)


BRASS_RING_1 = ((3900, 0.014, 1.0), (5650, 0.009, 0.6), (8300, 0.005, 0.25))
BRASS_RING_2 = ((3350, 0.016, 1.0), (4950, 0.01, 0.7), (6400, 0.006, 0.35))
# A shotgun hull is plastic on a brass head: a duller, shorter ring.
HULL_RING_1 = ((1500, 0.008, 1.0), (3100, 0.006, 0.6), (4700, 0.004, 0.3))
HULL_RING_2 = ((1300, 0.009, 1.0), (2750, 0.006, 0.5), (4300, 0.004, 0.3))


BRASS_ON_BRASS = ((4700, 0.03, 1.0), (6900, 0.02, 0.7), (9800, 0.012, 0.35))
HULL_ON_HULL = ((2100, 0.01, 1.0), (3900, 0.007, 0.6), (5600, 0.005, 0.3))


def case_sounds(family):
    hull = family in ("shotgun", "pump")
    return [
        # One impact each: a case sounds once each time it meets the bench, so its bounces make
        # the settling rattle, the two rings alternating.
        case_drop("shell 1", HULL_RING_1 if hull else BRASS_RING_1, ((0, 1.0),), 91),
        case_drop("shell 2", HULL_RING_2 if hull else BRASS_RING_2, ((0, 1.0),), 92),
        # Coming down on a case already lying there: the two ring against each other, higher and
        # longer than on the bench.
        case_drop("shell on shell", HULL_ON_HULL if hull else BRASS_ON_BRASS, ((0, 1.0), (0.012, 0.45)), 94),
        # The case or round thrown out of the port: a light flick off the steel.
        sound("eject shell sound main", 0.12, [strike(0, ((4200, 0.012, 1.0), (6100, 0.008, 0.5)), gain=0.6),
                                               scrape(0, 0.02, 3500, 0.2)], peak=0.25, seed=93),
    ]


def selector_click(heavy):
    f = 0.65 if heavy else 1.0
    return sound("rate of fire", 0.05, [tick(0, 0.4), strike(0, ((3400 * f, 0.005, 1.0), (5300 * f, 0.0035, 0.5))),
                                         thunk(0, 400 * f, 0.006, 0.2)], peak=0.35, seed=101)


def stock_sounds():
    """A folding or sliding stock: the latch, then the stock swinging home against its stop."""
    return [
        sound("kundak open", 0.2, [strike(0, ((3000, 0.004, 1.0), (4800, 0.003, 0.5)), gain=0.5), scrape(0.01, 0.08, 1500, 0.3, q=0.7),
                                   strike(0.1, ((1400, 0.012, 1.0), (2300, 0.008, 0.6), (3700, 0.005, 0.3))),
                                   thunk(0.1, 170, 0.02, 0.6)], room=SMALL_ROOM, peak=0.45, seed=111),
        sound("kundak close", 0.2, [scrape(0, 0.08, 1500, 0.3, q=0.7),
                                    strike(0.09, ((1500, 0.012, 1.0), (2500, 0.008, 0.6), (3900, 0.005, 0.3))),
                                    thunk(0.09, 180, 0.02, 0.6), strike(0.11, ((3100, 0.004, 1.0), (4900, 0.003, 0.5)), gain=0.6)],
              room=SMALL_ROOM, peak=0.45, seed=112),
    ]


def magazine_sounds(f=1):
    """Out: the catch lets go and the magazine slides free. In: a click and a low thunk as it seats.
    `f` scales the ringing: above 1 for a light polymer magazine, below for a long steel one."""
    return [
        sound("mag out", 0.18, [strike(0, ((2700 * f, 0.005, 1.0), (4300 * f, 0.003, 0.5))), tick(0, 0.3),
                                scrape(0.01, 0.09, 1300 * f, 0.35, q=0.7)], room=SMALL_ROOM, peak=0.4, seed=121),
        sound("mag in", 0.16, [scrape(0, 0.04, 1200 * f, 0.25, q=0.7), thunk(0.045, 120 * f, 0.03, 1.0),
                               layer("pink", start=0.045, decay=0.006, filter="lowpass", cutoff=700, gain=0.8),
                               strike(0.05, ((2400 * f, 0.006, 1.0), (3800 * f, 0.004, 0.6), (5900 * f, 0.0025, 0.3))),
                               tick(0.05, 0.4)],
              room=SMALL_ROOM, peak=0.5, seed=122),
    ]


def sliding_stock_sounds():
    """A sliding wire stock: its rods hiss along their tubes, then the latch snaps into its notch;
    pulled out it ends on a harder stop than pushed in."""
    return [
        sound("kundak open", 0.22, [strike(0, ((3600, 0.003, 1.0), (5400, 0.002, 0.5)), gain=0.4),
                                    scrape(0.01, 0.12, 2600, 0.3, q=1.4),
                                    strike(0.13, ((2900, 0.006, 1.0), (4500, 0.004, 0.6), (6800, 0.003, 0.3))), tick(0.13, 0.5),
                                    thunk(0.13, 240, 0.012, 0.35)], room=SMALL_ROOM, peak=0.45, seed=113),
        sound("kundak close", 0.2, [scrape(0, 0.1, 2400, 0.3, q=1.4),
                                    strike(0.1, ((3100, 0.005, 1.0), (4700, 0.004, 0.5))), tick(0.1, 0.4),
                                    thunk(0.1, 260, 0.01, 0.25)], room=SMALL_ROOM, peak=0.4, seed=114),
    ]


def shell_in():
    """A shell pushed past the carrier into the tube against its spring."""
    return sound("ammo in", 0.14, [scrape(0, 0.04, 1100, 0.3, q=0.8), strike(0.04, ((1800, 0.008, 1.0), (2900, 0.005, 0.5))),
                                   thunk(0.04, 190, 0.02, 0.5)], room=SMALL_ROOM, peak=0.4, seed=131)


def common_sounds(family, extra=(), calibre=None, action=None):
    return obj("sounds", children=[
        report(calibre or CALIBRE[family]),
        dry_click(family in ("rifle", "shotgun", "pump")),
        *action_sounds(action or family),
        *case_sounds(family),
        # The HUD's buttons and toggles, at the interface's volume.
        interface_sound(sound("ui click", 0.03, [tick(0, 0.5, cutoff=1500, decay=0.0008),
                                                 strike(0, ((2100, 0.003, 1.0), (3300, 0.002, 0.4)), gain=0.5)], peak=0.2, seed=141)),
        *extra,
    ])


def clip(name, length, tracks=(), events=()):
    c = {"name": name, "length": length, "tracks": list(tracks)}
    if events:
        c["events"] = list(events)
    return c


def event(time, method):
    return {"time": time, "method": method}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


# The HUD, in the canvas's reference pixels (1280 x 720, origin bottom-left; a 4:3 screen shows
# the whole canvas scaled by 0.75, and each control's anchor keeps it as far from its own corner
# of the screen rather than of the canvas). The gun fills the middle band of the screen, so the
# controls keep to the corners, where the thumbs of a phone held sideways rest: the trigger's
# hand on the right (fire, reload, rate of fire, the shotgun's rack), the other on the left
# (zoom, options, back). Every control is at least 88 px across, 66 px on a 4:3 screen, and
# carries a symbol and a word.
HUD_FACE = "#4a525c"
HUD_LABEL = "#e8ecf0"
# Every word of the HUD has a dark rim, so it reads on the light wall, the bench's lit edge and
# a muzzle flash alike; labels are 24 px, 15 px on the smallest screens.
HUD_OUTLINE = "#0b0d10d0"
HUD_MUTED = "#aeb8c2"
LABEL_FONT = 24
# The bottom controls stand clear of the bench top (about 80 px up), where the cases come to rest.
FIRE_AT, FIRE_SIZE = [1150, 215], 150
RELOAD_AT = [870, 140]
RATE_AT = RACK_AT = [985, 222]  # under the tube, the launcher and the light, clear of them above a home bar; no gun has both
ZOOM_AT = [110, 150]
OPTIONS_AT = [70, 660]
BACK_AT = [180, 660]
CONTROL_SIZE = 88
BOTTOM_LEFT, BOTTOM_RIGHT, TOP_LEFT, TOP, TOP_RIGHT = [0, 0], [1, 0], [0, 1], [0.5, 1], [1, 1]
MENU_AT = [640, 360]
# With large text the words of the top corners and the marks under the stock need more room:
# the options button's word keeps off the screen's edge and off the back button's, and the
# lines under one another move apart.
LARGE_TEXT = {"options": [85, 660], "back": [225, 660], "status/rate status": [1180, 580],
              "status/slow mark": [640, 600], "status/safe mark": [640, 555]}
MENU_LARGE_TEXT = 1.15
# The left-handed layout mirrors the HUD across the screen, but for the fire hand's controls,
# which the mirror would put over a long gun's stock or a handgun's grip: they keep lower and
# nearer the corner, a handgun's reload above its fire button, clear of the grip, and the
# revolver's locked mode under its barrel.
# The condition readout's lines start at its left edge, so mirrored they would run under the top
# right corner's controls: it keeps left of them instead.
LEFT_HANDED = {
    False: {"status/FIRE": [100, 160], "status/rate button": [235, 140], "status/rack": [235, 140],
            "status/Reload": [385, 125], "status/condition": [740, 660]},
    True: {"status/FIRE": [100, 160], "status/Reload": [115, 360], "status/rate button": [760, 140],
           "status/condition": [740, 660]},
}
TOGGLE_SIZE = 88
MENU_PANEL = [620, 600]


def shown(path, keys):
    """A track of a child's active flag: (time, on) keys."""
    return {"path": path, "property": "active", "keys": [{"time": t, "on": on} for t, on in keys]}


def hud_word(text, size, **fields):
    """A text of the HUD, with its rim."""
    return dict({"type": "Text", "text": text, "fontSize": size, "color": HUD_LABEL, "outline": HUD_OUTLINE}, **fields)


def hud_label(text, size, font=LABEL_FONT):
    """A word under a control, which presses pass through."""
    return obj("label", [0, -size / 2 - 18], components=[hud_word(text, font)])


def anchor(point):
    return {"type": "Anchor", "point": point}


def hud_control(name, at, symbol, label, widget, corner, size=CONTROL_SIZE):
    """A round control whose picture is also the area a finger presses, with its word."""
    face = with_local_art(sprite([size, size], HUD_FACE, "circle", 10), f"hud/{symbol}.svg", [size, size])
    components = [face, widget] + ([anchor(corner)] if corner else [])
    return obj(name, at, components=components, children=[hud_label(label, size)])


def hud_text(name, at, text, size, corner, tag=None, active=True):
    return obj(name, at, tag=tag, active=active, components=[hud_word(text, size), anchor(corner)])


def button(calls=()):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = list(calls)
    return b


# The options menu's two columns: the words start at one x, the controls are centred on another.
OPTION_WORDS_X, OPTION_CONTROLS_X = -250, 196


def option_row(name, label, y, on=False):
    """A toggle of the options menu, its word on the left of the row."""
    toggle = {"type": "Toggle", "size": TOGGLE_SIZE}
    if on:
        toggle["isOn"] = True
    return [obj(name, [OPTION_CONTROLS_X, y], components=[toggle]),
            obj(name + " label", [OPTION_WORDS_X, y],
                components=[{"type": "Text", "text": label, "fontSize": 30, "color": HUD_LABEL, "alignment": "left"}])]


CHOICE_SIZE = [180, 80]


def choice_row(name, label, key, choices):
    """A row of the options menu that steps through its choices (OptionChoice): its word on the
    left, on the right a button showing the choice, which a press moves to the next one. `key` is
    the option's key in the store (game/core/PlayerOptions.h), `choices` its words in its order."""
    return obj(name, [OPTION_CONTROLS_X, 0], components=[
        sprite(CHOICE_SIZE, HUD_FACE, "rounded", 10), button(), {"type": "OptionChoice", "key": key, "choices": ",".join(choices)}],
        children=[obj("value", components=[{"type": "Text", "text": choices[0], "fontSize": 28, "color": HUD_LABEL}]),
                  obj("label", [OPTION_WORDS_X - OPTION_CONTROLS_X, 0],
                      components=[{"type": "Text", "text": label, "fontSize": 30, "color": HUD_LABEL, "alignment": "left"}])])


LEVELS = ["full", "low", "off"]
VOLUMES = ["100%", "75%", "50%", "25%", "off"]
# The options menu's pages after the first, each shown by its tab: the tab's word and the page's
# rows, top to bottom, at most five. A row is one line here: choice_row(object name, its word,
# the option's key in game/core/PlayerOptions.h, its choices), or any object or list of objects
# of one row (option_row's toggle and word), which the page moves to the row's height.
OPTION_PAGES = [
    ("COMFORT", [
        choice_row("Flash", "Muzzle flash", "flash brightness", LEVELS),
        choice_row("Motion", "Reduce motion", "reduce motion", ["no", "some", "all"]),
        choice_row("Effects volume", "Effects volume", "effects volume", VOLUMES),
        choice_row("Interface volume", "Interface volume", "interface volume", VOLUMES),
        choice_row("Vibration strength", "Vibration strength", "vibration strength", ["strong", "normal", "off"]),
    ]),
    ("LAYOUT", [
        choice_row("Left handed", "Left-handed", "left handed", ["off", "on"]),
        choice_row("Text size", "Text size", "text size", ["normal", "large"]),
    ]),
    # Malfunctions drawn at the shots and the condition readout on the HUD (both off by default;
    # Prebacaj and ConditionLine store and apply them).
    ("HANDLING", [
        option_row("Malfunctions", "Malfunctions", 0),
        option_row("Condition", "Condition", 0),
        option_row("X-ray", "X-ray", 0),  # XRay stores and applies it
    ]),
]
# The rows of a page after the first, from the top: as far apart as a finger needs.
PAGE_TOP, ROW_STEP, PAGE_ROWS = 135, 93, 5
# The tabs share the panel's top between its left edge and the close control.
TABS_LEFT, TABS_RIGHT, TAB_GAP, TAB_HIGH = -300, 196, 5, 88


def options_page(number, rows):
    """Page `number` (2, 3, ...) of the options menu: its rows laid out top to bottom."""
    assert len(rows) <= PAGE_ROWS, "page %d has %d rows; a page holds %d" % (number, len(rows), PAGE_ROWS)
    placed = []
    for i, row in enumerate(rows):
        y = PAGE_TOP - ROW_STEP * i
        for o in (row if isinstance(row, list) else [row]):
            o = dict(o)
            o["position"] = [o.get("position", [0, 0])[0], y]
            placed.append(o)
    return obj("page %d" % number, active=False, children=placed)


def options_tab(number, word, count):
    """The tab that shows page `number` (1 the first) of `count`, along the panel's top."""
    _, ph = MENU_PANEL
    width = min(150, (TABS_RIGHT - TABS_LEFT - TAB_GAP * (count - 1)) / count)
    x = TABS_LEFT + width / 2 + (width + TAB_GAP) * (number - 1)
    return obj("tab %d" % number, [round(x, 2), ph / 2 - 60], components=[sprite([round(width, 2), TAB_HIGH], HUD_FACE, "rounded", 10),
                                                                         button()],
               children=[obj("Text", components=[{"type": "Text", "text": word, "fontSize": 26 if width >= 140 else 21,
                                                   "color": HUD_LABEL}])])


def options_menu(extra_rows=()):
    """The options menu: its panel ("back") is shown and hidden by the clips "menu open" and
    "menu close" on the menu object; the panel keeps presses between its controls from the gun,
    and its close control shuts it, since the options button hides with the rest of the HUD. Its
    tabs along the top show its pages (OptionsPages): the first page is the panel's own rows."""
    pw, ph = MENU_PANEL
    grow = [0.6, 0.6, 1]
    open_clip = clip("menu open", 0.15, [shown("back", [(0, True)]),
                                         track("back", "scale", [(0, grow), (0.15, [1, 1, 1])])])
    close_clip = clip("menu close", 0.12, [track("back", "scale", [(0, [1, 1, 1]), (0.12, grow)]),
                                           shown("back", [(0, True), (0.12, False)])])
    close = obj("close", [pw / 2 - 60, ph / 2 - 60], components=[
        with_local_art(sprite([TOGGLE_SIZE, TOGGLE_SIZE], HUD_FACE, "circle", 10), "hud/close.svg", [TOGGLE_SIZE, TOGGLE_SIZE]),
        button([{"target": "Canvas/menu", "method": "ShowHideMenu"}])])
    panel = obj("back", active=False, components=[
        {"type": "SpriteRenderer", "shape": "box", "size": MENU_PANEL, "color": "#1c2026e8", "sortingOrder": 20},
        {"type": "Panel"}, {"type": "OptionsPages"}], children=[
        *option_row("Smoke", "Smoke", 140, on=True),
        *option_row("Vibration", "Vibration", 35),
        *option_row("Shake", "Shake to fire", -70),
        obj("slider label", [OPTION_WORDS_X, -155],
            components=[{"type": "Text", "text": "Slow motion", "fontSize": 30, "color": HUD_LABEL, "alignment": "left"}]),
        # What the slider is set to ("off", or how many times slower), written by the HUD.
        obj("slider value", [OPTION_CONTROLS_X, -155], components=[{"type": "Text", "text": "off", "fontSize": 30, "color": HUD_LABEL}]),
        obj("slider", [0, -210], components=[{"type": "Slider", "minValue": 1, "maxValue": 4, "value": 1,
                                                              "trackWidth": 440, "trackHeight": 12, "handleSize": TOGGLE_SIZE}]),
        # The track's ends, below the handle's reach so that it never hides them: off on the left,
        # the slowest on the right.
        obj("slider off", [-220, -273], components=[{"type": "Text", "text": "off", "fontSize": 22, "color": HUD_MUTED}]),
        obj("slider slowest", [220, -273], components=[{"type": "Text", "text": "4× slower", "fontSize": 22, "color": HUD_MUTED}]),
        *[options_page(n, rows + [r for page, r in extra_rows if page == word])
          for n, (word, rows) in enumerate(OPTION_PAGES, start=2)],
        *[options_tab(n, word, len(OPTION_PAGES) + 1) for n, word in enumerate(["OPTIONS"] + [w for w, _ in OPTION_PAGES], start=1)],
        close,
    ])
    return obj("menu", MENU_AT, components=[{"type": "Animation", "clips": [open_clip, close_clip]}, {"type": "MenuScript"}],
               children=[panel])


# --- first-time hints: what each gun's parts take, one step a gesture, in the order a player
# meets them (fire, work the action, the magazine, the selector, then the attachments). The words
# are the HUD's; "tap", "hold to fire" and "drag back and let go" as players know them.
HINT_HAND, HINT_MARK = 140, 130
# SKIP keeps to the top, right of the stock and left of the rounds' count, above every gun at
# every shape and clear of the condition readout under the top left corner's controls.
SKIP_AT = [1000, 660]


def hint_steps(g):
    family = g["family"]
    steps = [{"part": "trigger", "gesture": "hold", "text": "hold to fire"}]
    if family == "revolver":
        steps.append({"part": "slide", "gesture": "tap", "text": "tap to cock the hammer"})
    elif family == "pump":
        steps.append({"part": "slide", "gesture": "drag", "text": "drag the pump back and forward"})
    elif family == "lever":
        steps += scene_lever.hint_steps()
    else:
        steps.append({"part": "slide", "gesture": "drag", "text": "drag back and let go"})
    if family in ("rifle", "pistol", "ar15"):
        steps.append({"part": "magazine", "alsoPart": "parts/pivot/mag button", "gesture": "tap", "text": "tap"})
    if "selector" in g:
        steps.append({"part": "selector", "gesture": "tap", "text": "tap to switch LOCK, SEMI, AUTO"})
    if "stock" in g:
        st = g["stock"]
        part = {"rotating": "stock latch", "sliding": st["part"]}.get(st["form"], "stock")
        steps.append({"part": part, "gesture": "tap", "text": "tap to fold the stock"})
    if "launcher" in g:
        # The launcher's barrel opens with the finger moving forward, towards the muzzle.
        steps.append({"part": "parts/pivot/granade lancher/handle", "gesture": "drag", "text": "drag forward to open the launcher",
                      "direction": [1, 0]})
    if "light" in g:
        steps.append({"part": g["light"]["object"], "gesture": "tap", "text": "tap for the light"})
    return steps


def hint_overlay():
    """The hints' pictures on the HUD, hidden until the hints run: the pointer that stands on the
    part (the hand, the gesture's marks and the word) and SKIP."""
    def picture(name, art, size, active=True):
        return obj(name, active=active, components=[with_local_art(sprite([size, size], HUD_LABEL, "circle", 30), art, [size, size])])
    pointer = obj("pointer", [640, 360], children=[
        picture("tap mark", "hints/tap.svg", HINT_MARK, False),
        picture("hold mark", "hints/hold.svg", HINT_MARK, False),
        picture("drag mark", "hints/drag.svg", HINT_MARK, False),
        picture("hand", "hints/hand.svg", HINT_HAND),
        obj("word", [0, 92], components=[hud_word("", 28)]),
    ])
    skip = obj("SKIP", SKIP_AT, components=[sprite([180, CONTROL_SIZE], HUD_FACE, "rounded", 30),
                                            button([{"target": "hints", "method": "Skip"}]), anchor(TOP_LEFT)],
               children=[obj("label", components=[hud_word("SKIP", 28)])])
    return obj("hints", active=False, children=[pointer, skip])


def hints(g):
    """The hints' behaviour, on an object of its own that stays active while the pictures hide."""
    steps = [dict(s, part=s["part"]) for s in hint_steps(g)]
    h = "Canvas/hints/pointer"
    return obj("hints", components=[{"type": "FirstTimeHints", "steps": steps, "overlay": "Canvas/hints", "pointer": h,
                                     "hand": h + "/hand", "word": h + "/word", "tapMark": h + "/tap mark",
                                     "holdMark": h + "/hold mark", "dragMark": h + "/drag mark"}])


def hud(g):
    """The canvas of a gun scene: the status group (texts and the trigger hand's controls), the
    back and options buttons, and the options menu, drawn last so that it lies over the rest.
    SetUpButton binds every control at start; only the shotgun's rack, which the HUD knows
    nothing of, and the menu's close control are bound in the scene."""
    family = g["family"]
    selector = "selector" in g
    status = [
        hud_text("Text", [1180, 665], "0", 48, TOP_RIGHT, tag="text"),
        hud_text("Bullet Txt", [640, 670], "Bullets:\n 0", 24, TOP),
        # Marks of a state that changes what the controls do: slow motion on (it stays on from
        # gun to gun) and a folded stock holding the gun on safe, so FIRE does nothing.
        hud_text("slow mark", [640, 610], "SLOW MOTION", 24, TOP, active=False),
        hud_text("safe mark", [640, 575], "SAFE: STOCK FOLDED", 24, TOP, active=False),
        # The gun's condition at a glance, written by ConditionLine while its option is on: a line
        # each for the chamber, the rounds and the hammer, between the menu button and the stock.
        obj("condition", [240, 660], components=[hud_word("", 24, alignment="left"), anchor(TOP_LEFT)]),
        hud_control("FIRE", FIRE_AT, "fire", "FIRE", {"type": "PointerTrigger"}, BOTTOM_RIGHT, size=FIRE_SIZE),
        hud_control("Reload", RELOAD_AT, "reload", "RELOAD", button(), BOTTOM_RIGHT),
    ]
    if selector or family == "revolver":
        # What the selector is set to, written by the selector at start and on every switch; a
        # revolver's button stays in view, locked, and its text is hidden.
        status.append(hud_text("rate status", [1180, 605], "", 32, TOP_RIGHT))
        status.append(hud_control("rate button", RATE_AT, "mode", "MODE", button(), BOTTOM_RIGHT))
    if "zoom" in g:
        status.append(obj("zoom lupa", ZOOM_AT, components=[anchor(BOTTOM_LEFT)],
                          children=[hud_control("zoom", [0, 0], "zoom", "ZOOM", button(), None)]))
    if family in ("shotgun", "pump"):
        # The pump toggle, for a thumb that would rather not drag: one press opens the action,
        # the next closes it.
        status.append(hud_control("rack", RACK_AT, "rack", "RACK", button([{"target": "slide", "method": "ShotGun"}]), BOTTOM_RIGHT))
    set_up = {"type": "SetUpButton"}
    if "zoom" in g and ART:
        set_up["zoomedArt"] = "hud/zoom-out.svg"  # a minus while zoomed in: the next press zooms out
    # The player's comfort and layout options, applied the frame they change; the options menu
    # keeps its own layout, its words a little larger with large text (its rows have room for
    # no more).
    options = [{"type": "ComfortSettings"}, {"type": "HudLayoutOptions", "except": "menu", "exceptLargeText": MENU_LARGE_TEXT,
                                                  "leftHandedPlaces": [
        {"path": path, "position": at} for path, at in LEFT_HANDED[family in ("pistol", "revolver")].items()],
        "largeTextPlaces": [{"path": path, "position": at} for path, at in LARGE_TEXT.items()]}]
    return obj("Canvas", components=[{"type": "Canvas"}, set_up, *options], children=[
        obj("status", children=status),
        hud_control("back", BACK_AT, "back", "MENU", button(), TOP_LEFT),
        hud_control("options", OPTIONS_AT, "options", "OPTIONS", button(), TOP_LEFT),
        *strip_hud(g),
        hint_overlay(),
        options_menu(grip_safety_rows(g)),
    ])


# --- the field strip (a gun file's "strip"): the gun on a bench mat, its parts coming off one by one.
STRIP_AT = [70, 530]  # under OPTIONS, above every gun's stock
STRIP_ZOOM = 1.6  # the strip view's half height, as a share of the gun's own view: room for the bench below
# The gun's own drawing that a strip part stands in for, where it is not one of the body's parts.
STRIP_HIDES = {"slide": "slide", "magazine": "magazine", "round": "parts/pivot/cartridge", "bolt": "bolt",
               "door cover": "door cover", "lrc1_bure": "parts/pivot/lrc1_bure", "trigger": "trigger", "selector": "selector"}
# The bolt, break and lever guns keep their moving parts under the gun's pivot.
ACTION_HIDES = {"bolt": {"bolt": "parts/pivot/bolt", "selector": "selector", "trigger": "trigger"},
                "break": {"slide": "parts/pivot/barrels", "fore-end": "parts/pivot/barrels/fore-end",
                          "top lever": "parts/pivot/top lever"},
                "lever": {"bolt": "parts/pivot/bolt", "slide": "parts/pivot/lever"}}


def strip_hides(g, part):
    """The object path of the gun's own part (not a body part) that a strip part stands for."""
    return ACTION_HIDES.get(g.get("family"), {}).get(part, STRIP_HIDES.get(part))


def strip_view(g):
    """Where the camera looks while the strip view is open: the gun where it was, at the top,
    and the bench below it."""
    (cx, cy), size = view(g)
    big = round(size * STRIP_ZOOM, 3)
    return [cx, round(cy + size - big, 3), 0], big


def strip_part(g, gun, i, st):
    """One part of the strip view, where it sits on the gun, drawn by its art pieces in order
    (or its flat shape), with the collider a finger presses."""
    at, rot = (st["at"], st.get("rot", 0)) if "at" in st else gun_files.placement(g, st["part"])
    arts = [PIECES.get(gun, {}).get(name) for name in st.get("art", [st["part"]])] if ART else []
    size = st.get("size") or (arts[0]["size"] if arts and arts[0] else [1.0, 0.4])
    order = st.get("order", 1)
    flat = sprite(size, st.get("color", DARK), "rounded", order)
    drawn = [dict(flat, art=a["art"], size=a["size"]) if a else flat for a in arts] or [flat]
    children = [obj(f"art {k}", [0, 0], components=[r]) for k, r in enumerate(drawn[1:], 1)]
    return obj(st["part"], [at[0], at[1], 0], rotation=rot or None,
               components=[drawn[0], touch({"type": "BoxCollider", "size": [size[0], size[1], 1]})], children=children), size


def strip_objects(g):
    """The strip view (the mat and the parts, hidden until opened) and its FieldStrip."""
    if "strip" not in g:
        return []
    gun = g["file"][:-len(".json")]
    at, size = strip_view(g)
    body = {p["name"] for p in g["body"]}
    mat = sprite([round(size * 5.2, 2), round(size * 2.8, 2)], "#2d3b36", "box", -40)
    parts, steps = [], []
    for i, st in enumerate(g["strip"]["steps"]):
        part, box_size = strip_part(g, gun, i, st)
        parts.append(part)
        bench = st["bench"]
        step = {"part": f"strip/{st['part']}", "name": st["name"],
                "gesture": st["gesture"], "first": st["first"],
                "back": st.get("back", f"Put the {st['name'].lower()} back first"),
                "bench": [bench[0], bench[1], 0], "benchRot": st.get("benchRot", 0),
                "labelAt": [*st["label"], 0] if st.get("label") else [bench[0], round(bench[1] - box_size[1] / 2 - 0.3, 3), 0]}
        if st.get("label") is False:  # worked on the gun and left there: no name on the bench
            del step["labelAt"]
        else:
            step = {"part": step["part"], "label": f"Canvas/strip view/labels/{st['part']}", **step}
        if st.get("carries"):
            step["carries"] = [{"hides": f"strip/{c}"} for c in st["carries"]]
        if st["gesture"] == "drag":
            step["move"] = st["move"]
        if st["gesture"] == "turn":
            pivot = st.get("pivot", part["position"][:2])
            step.update(turn=st["turn"], pivot=[pivot[0], pivot[1], 0])
        if st["gesture"] == "hold":
            step["hold"] = st["hold"]
        if "by" in st:
            step["by"] = f"strip/{st['by']}"
        if st.get("stays"):
            step["stays"] = True
        stands_for = st.get("hides", st["part"])
        hides = f"parts/pivot/{stands_for}" if stands_for in body else strip_hides(g, stands_for)
        if hides:
            step["hides"] = hides
        steps.append(step)
    stand_ins, handle_hides = [], []
    # A part of the gun's own that a finger works for a step (the striker's magazine release, its
    # magazine being all inside the grip): drawn in the view by its own art, in place of the gun's.
    names = [st["part"] for st in g["strip"]["steps"]]
    for st in g["strip"]["steps"]:
        by = st.get("by")
        if by and by not in names and by not in [o["name"] for o in parts]:
            h_at, h_rot = gun_files.placement(g, by)
            art = PIECES.get(gun, {}).get(by) if ART else None
            look = sprite([0.4, 0.4], DARK, "rounded", 3)
            look = dict(look, art=art["art"], size=art["size"]) if art else look
            h_size = art["size"] if art else [0.4, 0.4]
            parts.append(obj(by, [h_at[0], h_at[1], 0], rotation=h_rot or None,
                             components=[look, touch({"type": "BoxCollider", "size": [h_size[0], h_size[1], 1]})]))
            hidden = f"parts/pivot/{by}" if by in body or by == "mag button" else strip_hides(g, by)
            if hidden:
                handle_hides.append({"hides": hidden})
    hidden_parts = []
    for k, si in enumerate(g["strip"].get("standIns", [])):
        art = PIECES.get(gun, {}).get(si.get("art")) if ART else None
        part = next((p for p in g["body"] if p["name"] == si["part"]), None)
        if "art" not in si:  # drawn by a strip part instead (an upper with its barrel)
            hidden_parts.append(f"parts/pivot/{si['part']}" if part else strip_hides(g, si["part"]))
        elif art:  # in flat shapes the body's own box stands as it is
            p_at, p_rot = gun_files.placement(g, si["part"])
            stand_ins.append(obj(f"stand in {k}", [p_at[0], p_at[1], 0], rotation=p_rot or None, components=[
                dict(sprite(art["size"], part["color"] if part else DARK, "box", part.get("order", 0) if part else 0), art=art["art"])]))
            hidden_parts.append(f"parts/pivot/{si['part']}" if part else strip_hides(g, si["part"]))
    strip = {"type": "FieldStrip", "steps": steps, "standIns": ([{"hides": h} for h in hidden_parts] if ART else []) + handle_hides,
             "view": "strip", "words": "Canvas/strip view",
             "line": "Canvas/strip view/line", "timer": "Canvas/strip view/timer",
             "checkLine": "Canvas/strip view/check line", "cameraAt": at, "cameraSize": size,
             "gun": g["name"]}
    if "check" in g["strip"]:
        strip["check"] = g["strip"]["check"]
    return [obj("strip", [0, 0, 0], components=[], children=[
                obj("mat", [at[0], at[1], 4], components=[with_local_art(mat, "scene/strip-mat.svg", mat["size"])]), *stand_ins, *parts]),
            obj("field strip", components=[strip])]


def strip_hud(g):
    """The STRIP control and the strip view's words: what to do next, the time, the parts' names."""
    if "strip" not in g:
        return []
    labels = [obj(st["part"], [640, 100], components=[hud_word(st["name"], 22, enabled=False)]) for st in g["strip"]["steps"]
              if st.get("label") is not False]
    return [hud_control("strip", STRIP_AT, "strip", "STRIP", button([{"target": "field strip", "method": "ShowHideStrip"}]),
                        TOP_LEFT),
            obj("strip view", active=False, children=[
                obj("line", [640, 688], components=[hud_word("", 26), anchor(TOP)]),
                obj("timer", [1170, 665], components=[hud_word("0:00.0", 40), anchor(TOP_RIGHT)]),
                obj("check line", [640, 540], components=[hud_word("", 26, enabled=False), anchor(TOP)]),
                obj("labels", children=labels)])]


# The cylinder swung out on its crane, as offsets from its place in the frame: it lifts off the
# trigger's top, which reaches up into the window, comes out towards the viewer, back along the
# frame over the hammer's foot and then down beside the grip, its front edge kept behind the
# trigger guard's rear so that it never passes over the trigger or the guard.
CYLINDER_SWING = [(0, (0, 0)), (0.04, (-0.04, 0.14)), (0.1, (-1.3, 0.16)), (0.2, (-2.55, 0.05)), (0.3, (-2.7, -0.5)),
                  (0.4, (-2.7, -1.05))]


def revolver_reload_clip(name, cylinder):
    """The cylinder swings out, the ejector throws the five cases out, five rounds go in (each
    counted as it goes), it swings shut and the chamber markers show again; the reload lasts as
    long as this clip."""
    def at(offset):
        return [round(cylinder[0] + offset[0], 3), round(cylinder[1] + offset[1], 3), 0]
    swing_out = [(t, at(o)) for t, o in CYLINDER_SWING]
    swing_in = [(round(1.85 - t, 3), at(o)) for t, o in reversed(CYLINDER_SWING)]
    tracks = [track("pivot/lrc1_bure", "position", swing_out + [(1.45, swing_out[-1][1])] + swing_in)]
    events = [event(0.05, "revOpenChamber"), event(0.45, "EjectCases"), event(0.45, "ShellDrop"), event(0.55, "ShellDrop"),
              *[event(0.8 + 0.15 * i, "RoundIn") for i in range(5)],
              event(1.8, "revCloseChamber"), event(1.85, "ResetBulletHeads")]
    return clip(name + " reload", 2.0, tracks, events)


def cylinder_check_swing(cylinder):
    """The cylinder check's swing out: the reload's path, as the cylinder's local positions."""
    return [{"time": t, "at": [round(cylinder[0] + o[0], 3), round(cylinder[1] + o[1], 3), 0]} for t, o in CYLINDER_SWING]


def cylinder_cases(g):
    """The five cases the ejector pushes out of the swung-out cylinder's rear: they leave its rear
    face going back, drop to the bench and ring on it."""
    _, _, cases = effects(g)
    size = ROUNDS["pistol"][1]
    system = dict({"type": "ParticleSystem", "duration": 0.3, "count": 5}, **dict(
        cases, velocity=[-0.6, 0.0], spread=0.5, spin=900.0, spinSpread=600.0, seed=15, startSize=size[0], endSize=size[0],
        floorHeight=round(floor_y(g) + size[1] / 2, 3)))
    # each case pushed out most of its length, its mouth still at the chamber
    rear = drawn(g)["lrc1_bure"][0] - g["cylinder"][0] - size[0] / 2 + 0.1
    return obj("cases", [round(rear, 3), 0], components=particle_look(system, "pistol/cartridge.svg", size, 10)
               + [case_sound_behaviour()])


# --- attachments: folding and sliding stocks, the grenade launcher and the weapon lights, each
# placed after the trigger (a stock saves the weapon's starting mode at its own start).

def switch_track(path, keys):
    """An active-flag track: (time, on) keys."""
    return {"path": path, "property": "active", "keys": [{"time": t, "on": on} for t, on in keys]}


def stock_part(g):
    """A stock that folds or slides on a tap, with the latch sounds; the forms are the ones KunMove
    knows: turning about a hinge, sliding between two places, or an animated sprite whose
    animator parameter "kundak" folds it."""
    gun = g["file"][:-len(".json")]
    st = g["stock"]
    art = with_art(sprite([3.0, 1.0], DARK, "rounded", st.get("order", 1)), gun, st["part"])
    if st["form"] == "rotating":
        # The latch at the hinge folds and unfolds the stock, answering where the stock is drawn;
        # the stock itself turns about its hinge pin under the pivot.
        return [obj("stock latch", st["hinge"], components=[
            touch(dict(box(st["collider"]), center=st["colliderAt"]), "parts/pivot/" + st["part"]),
            {"type": "KunMove", "isRotationType": True, "item1": "parts/pivot/" + st["part"],
             "rotation": {"startRotZ": 0, "endRotZ": st["foldZ"]}}])], [obj(st["part"], st["hinge"], components=[art])]
    if st["form"] == "sliding":
        at = st["at"]
        return [obj(st["part"], at, components=[
            touch(box(st["collider"])), art,
            {"type": "KunMove", "item1": st["part"], "startPos1": [*at, 0], "endPos1": [at[0] + st["travel"], at[1], 0]}])], []
    # The sprite form: a side-folding stock swings about its upright hinge to lie along the far
    # side of the receiver, seen from here as the picture narrowing to nothing and turning over.
    # The scene starts at rest; only a change of "kundak" plays a swing.
    swing = [(0, 1), (0.12, 0.08), (0.1201, -0.08), (0.25, -1)]
    fold = [(t, [k, 1, 1]) for t, k in swing]
    unfold = [(t, [-k, 1, 1]) for t, k in swing]
    clips = [clip("stock fold", 0.25, [track("swing", "scale", fold)]),
             clip("stock unfold", 0.25, [track("swing", "scale", unfold)])]
    return [obj("stock", st["hinge"], components=[
        touch(dict(box(st["collider"]), center=st["colliderAt"])),
        {"type": "Animation", "clips": clips},
        {"type": "Animator", "parameters": [{"name": "kundak", "value": False}],
         "states": [{"name": "at rest", "length": 0.25}, {"name": "extended", "length": 0.25, "clip": "stock unfold"},
                    {"name": "folded", "length": 0.25, "clip": "stock fold"}],
         "transitions": [{"to": "folded", "parameter": "kundak", "value": True},
                         {"from": "folded", "to": "extended", "parameter": "kundak", "value": False}],
         "defaultState": "at rest"},
        {"type": "KunMove", "setttings": {"isSprite": True, "onOffValue": True},
         "rotation": {"affectFireing": st.get("affectFireing", False)}}],
        children=[obj("swing", components=[art])])], []


def launcher_sounds():
    """The launcher's breech latch, the barrel slid home, its trigger on nothing, and the shot: a
    low hollow thump with little blast, as a grenade leaves at low speed."""
    return [
        sound("launcher open", 0.2, [strike(0, ((2600, 0.005, 1.0), (4100, 0.004, 0.5))), tick(0, 0.3),
                                     scrape(0.01, 0.1, 1400, 0.3, q=0.7)], room=SMALL_ROOM, peak=0.4, seed=181),
        sound("launcher close", 0.2, [scrape(0, 0.08, 1300, 0.3, q=0.7), thunk(0.085, 150, 0.025, 0.8),
                                      strike(0.085, ((2100, 0.01, 1.0), (3300, 0.007, 0.6))), tick(0.085, 0.4)],
              room=SMALL_ROOM, peak=0.5, seed=182),
        sound("launcher click", 0.05, [tick(0, 0.5), strike(0, ((2800, 0.005, 1.0), (4500, 0.0035, 0.5)))], peak=0.3, seed=183),
        # The shot: a hollow pop as the charge blows the grenade out, the whoosh of the gas and
        # the grenade leaving the barrel, under a softer thump.
        sound("launcher fire", 0.9, [layer("nwave", frequency=1 / 0.0016, gain=2.2), tick(0, 1.2, cutoff=2500, decay=0.0012),
                                     layer("pink", attack=0.0002, hold=0.002, decay=0.008, filter="bandpass", cutoff=700, q=0.9,
                                           gain=2.5),
                                     layer("white", start=0.004, attack=0.012, hold=0.05, decay=0.09, envelope="linear",
                                           filter="bandpass", cutoff=2600, q=0.6, stages=2, gain=1.6),
                                     thunk(0, 95, 0.08, 0.45, end=45)],
              room={"time": 0.9, "mix": 0.6, "damping": 3500, "predelay": 0.01}, peak=0.8, seed=184),
    ]


def launcher_effects(g):
    """The launcher's muzzle flash and smoke, at its muzzle: a low-pressure 40 mm charge, so a short,
    wide, dull flash and a big slow cloud of smoke."""
    ln = g["launcher"]
    at = ln["at"]
    muzzle = [round(drawn(g)["launcher barrel"][2] - at[0], 3),
              round(ln["barrel"][1] - at[1], 3)]
    flash = {"type": "ParticleSystem", "duration": 0.08, "count": 10, "lifetime": 0.05, "petals": 5, "startSize": 1.1,
             "endSize": 1.4, "startAlpha": 0.9, "endAlpha": 0.4, "seed": 21, "blend": "additive"}
    smoke = {"type": "ParticleSystem", "duration": 1.0, "count": 16, "lifetime": 1.6, "velocity": [1.6, 0.4], "spread": 1.1,
             "gravity": -0.7, "drag": 1.4, "startSize": 0.8, "endSize": 2.6, "startAlpha": 0.6, "endAlpha": 0.0, "seed": 22}
    return [obj("flash", muzzle, components=particle_look(flash, "fx/flash-petal.svg", [1, 0.3], 12)),
            obj("smoke", muzzle, components=particle_look(smoke, "fx/smoke.svg", [1, 1], 11))]


def launcher(g):
    """An under-barrel launcher: "granade lancher" under the pivot holds the barrel (dodatak) that
    slides forward, the grenade and the empty case it carries, and the handle a finger drags; the
    grenade offered for loading waits out of view, its animator's states playing where it goes."""
    gun = g["file"][:-len(".json")]
    ln = g["launcher"]
    at, barrel_at, travel = ln["at"], ln["barrel"], ln["travel"]
    seat = [round(ln["seat"][0] - barrel_at[0], 3), round(ln["seat"][1] - barrel_at[1], 3)]
    rel = [round(barrel_at[0] - at[0], 3), round(barrel_at[1] - at[1], 3)]
    grenade_art = with_local_art(sprite([0.9, 0.48], BRASS, "rounded", 0), "ak47/grenade.svg",
                                 PIECES[gun]["grenade"]["size"] if ART else None)
    case_art = with_local_art(sprite([0.9, 0.48], BRASS, "rounded", 0), "ak47/grenade-case.svg",
                              PIECES[gun]["grenade case"]["size"] if ART else None)
    mount = obj("granade lancher", at, components=[with_art(sprite([1.2, 0.7], METAL, "box", 2), gun, "launcher")], children=[
        obj("dodatak", rel, components=[with_art(sprite([3.3, 0.6], METAL, "box", 1), gun, "launcher barrel")], children=[
            obj("grenade", seat, active=False, components=[grenade_art]),
            obj("case", seat, active=False, components=[case_art])]),
        # No picture of its own: it answers where the barrel is drawn, which the finger drags.
        obj("handle", rel, components=[touch(dict(box(ln["collider"]), center=ln["colliderAt"]), "parts/pivot/granade lancher/dodatak"), {
            "type": "launcherRep", "horizontalLimitSet": travel, "dodatakHorizontalLimitSet": travel,
            "shellEjectPosition": round(rel[0] + travel * 0.5, 3),
            "dodatak": "parts/pivot/granade lancher/dodatak", "fakeAmmo": "parts/pivot/granade lancher/dodatak/grenade",
            "shell": "parts/pivot/granade lancher/dodatak/case", "launcherAmmo": "launcher grenade",
            "okidac": "parts/pivot/granade lancher/trigger", "emptySound": "sounds/launcher click",
            "fireSound": "sounds/launcher fire", "launcherRepOpen": "sounds/launcher open",
            "launcherRepClose": "sounds/launcher close", "flash": "parts/pivot/granade lancher/flash",
            "smoke": "parts/pivot/granade lancher/smoke"}]),
        # The launcher's trigger and guard are drawn with its receiver.
        obj("trigger", [round(ln["trigger"][0] - at[0], 3), round(ln["trigger"][1] - at[1], 3)],
            components=[touch(box([0.5, 0.6]), "parts/pivot/granade lancher")]),
        *launcher_effects(g),
    ])
    # Where the offered grenade goes: below the open breech, into it, out of it onto the bench.
    away = [ln["seat"][0], -30, 0]
    gap = [round(ln["seat"][0] + travel * 0.55, 3), ln["seat"][1], 0]
    offered = [gap[0], round(at[1] - 1.0, 3), 0]
    bench = [round(gap[0] + 0.4, 3), round(floor_y(g) + 0.24, 3), 0]
    def moves(name, length, keys, round_on=True):
        return clip(name, length, [track("", "position", keys), switch_track("round", [(0, round_on)]),
                                   switch_track("case", [(0, not round_on)])])
    drop = [(0, gap), (0.35, bench), (1.6, bench), (1.61, away)]
    clips = [moves("away", 0.1, [(0, away)]),
             moves("show", 0.3, [(0, [offered[0], offered[1] - 1.5, 0]), (0.3, offered)]),
             moves("hide", 0.25, [(0, offered), (0.2, [offered[0], offered[1] - 1.5, 0]), (0.25, away)]),
             moves("ammo in", 0.6, [(0, offered), (0.4, gap), (0.55, gap), (0.56, away)]),
             moves("ammo drop", 1.61, drop),
             moves("shell drop", 1.61, drop, round_on=False)]
    states = [{"name": c["name"], "length": c["length"], "clip": c["name"]} for c in clips]
    grenade = obj("launcher grenade", away, components=[
        touch(box([1.1, 0.7])), {"type": "Animation", "clips": clips},
        {"type": "Animator", "states": states, "defaultState": "away"}], children=[
        obj("round", components=[dict(grenade_art, sortingOrder=5)]), obj("case", active=False, components=[dict(case_art, sortingOrder=5)])])
    return mount, grenade


def weapon_light(g):
    """A light under the barrel, its beam thrown forward while it is on. A switch that toggles shows
    the lit lens while on; a two-button switch swaps its off and on faces."""
    gun = g["file"][:-len(".json")]
    lt = g["light"]
    at = lt["at"]
    size = PIECES[gun]["beam"]["size"] if ART else [8.0, 3.0]
    beam = obj("beam", [round(lt["lens"][0] + size[0] / 2, 3), lt["lens"][1], 0], active=False,
               components=[with_local_art(sprite(size, "#fff6c8", "box", 6), f"{gun}/beam.svg", size)])
    lens = obj("lens", [round(lt["lens"][0] - at[0], 3), round(lt["lens"][1] - at[1], 3)], active=False,
               components=[with_local_art(sprite([0.3, 0.3], "#fffbe0", "circle", 4), f"{gun}/lens.svg", [0.6, 0.6])])
    light = {"type": "LightsOnOff", "imgLight": "beam", "sound": "sounds/light switch"}
    children = []
    if lt["kind"] == "two buttons":
        tail = [round(lt["switch"][0] - at[0], 3), round(lt["switch"][1] - at[1], 3)]
        children += [obj("switch off", tail, components=[with_local_art(sprite([0.2, 0.24], "#3a3e44", "box", 4), "pump/switch-off.svg", [0.24, 0.3])]),
                     obj("switch on", tail, active=False, components=[with_local_art(sprite([0.2, 0.24], "#e0a030", "box", 4), "pump/switch-on.svg", [0.24, 0.3])])]
        # The beam and the lit lens go together: the lens is the beam's own glow here.
        beam["children"] = [obj("lens", [round(-size[0] / 2, 3), 0],
                                components=[with_local_art(sprite([0.3, 0.3], "#fffbe0", "circle", 4), f"{gun}/lens.svg", [0.6, 0.6])])]
        light.update(button=f"{lt['object']}/switch off", secondButton=f"{lt['object']}/switch on")
    else:
        children.append(lens)
        light["button"] = f"{lt['object']}/lens"
    switch = obj(lt["object"], at, components=[touch(box(lt["collider"])), with_art(sprite([1.2, 0.4], DARK, "rounded", 3), gun, "light"),
                                               light], children=children)
    click = sound("light switch", 0.04, [tick(0, 0.4), strike(0, ((3800, 0.004, 1.0), (5600, 0.003, 0.5)))], peak=0.3, seed=191)
    return [switch, beam], click


def attachments(g):
    """The attachments of a gun description: objects after the trigger, children of the pivot, and
    their sounds."""
    objects, pivot_children, sounds = [], [], []
    if "stock" in g:
        top, under_pivot = stock_part(g)
        objects += top
        pivot_children += under_pivot
    if "launcher" in g:
        mount, grenade = launcher(g)
        pivot_children.append(mount)
        objects.append(grenade)
        sounds += launcher_sounds()
    if "light" in g:
        parts, click = weapon_light(g)
        objects += parts
        sounds.append(click)
    return objects, pivot_children, sounds


def cover_clips(at):
    """The AR-15's dust cover: sprung open it swings down on its hinge at the port's lower edge,
    seen edge-on as a narrow flap below the port; closed by hand it swings back up."""
    closed = [*at, 0]
    opened = [at[0], round(at[1] - 0.3, 3), 0]
    def swing(name, a, b, sa, sb):
        return clip(name, 0.08, [track("", "position", [(0, a), (0.08, b)]), track("", "scale", [(0, [1, sa, 1]), (0.08, [1, sb, 1])])])
    return [swing("cover open", closed, opened, 1, 0.35), swing("cover close", opened, closed, 0.35, 1)]


def case_sound_behaviour():
    """Cases and rounds thrown out sound as they land on the bench."""
    return {"type": "ParticleSound"}


def magazine_out(g):
    """Where a dropped magazine comes to rest: moved along its well's axis (its own up, turned by
    magRot), down and out of the well. Under a receiver it drops until its lower edge is
    MAG_OUT_MARGIN above the bottom of the view, whole in view; out of a grip it drops at least
    until its drawing is clear below the grip's, though that leaves only its top in view (its
    release button takes the tap that pushes it back)."""
    x, y = g["magazine"]
    turn = math.radians(g.get("magRot") or 0)
    ax, ay = -math.sin(turn), math.cos(turn)
    (_, view_y), view_size = view(g)
    travel = (y - (view_y - view_size + g["magSize"][1] / 2 + MAG_OUT_MARGIN)) / ay
    extents = drawn(g)
    mx0, _, mx1, my1 = extents["magazine"]
    gx0, gy0, gx1, _ = extents.get("grip", (0, 0, 0, 0))
    if "grip" in extents and mx0 < gx1 and gx0 < mx1:
        travel = max(travel, (my1 - gy0 + MAG_GRIP_CLEARANCE) / ay)
    return [round(x - travel * ax, 3), round(y - travel * ay, 3), 0]


def grip_safety_hold(gs):
    """A grip safety that blocks the trigger until held: the back strap's area (its `size` about
    `holdAt`) where a finger holds it in, and the behaviour that reads it (GripSafety)."""
    if not gs.get("blocks"):
        return []
    at, hold = gs["at"], gs.get("holdAt", gs["at"])
    return [dict(box(gs["size"]), center=[round(hold[0] - at[0], 3), round(hold[1] - at[1], 3), 0]),
            {"type": "GripSafety", "angle": gs["angle"]}]


def grip_safety_rows(g):
    """The options row of a gun whose grip safety blocks the trigger: how it is held."""
    if not g.get("gripSafety", {}).get("blocks"):
        return []
    return [("HANDLING", choice_row("Grip safety", "Grip safety", "grip safety", ["with grip", "by hand"]))]


def gun_scene(g):
    if g["family"] == "break":
        return scene_break.scene(sys.modules[__name__], g)
    name = g["name"]
    family = g["family"]
    revolver = family == "revolver"
    shotgun = family in ("shotgun", "pump")
    magazine = family in ("rifle", "pistol", "ar15")
    muzzle = g["muzzle"]

    # The model: body sprites first, then the moving parts on top.
    gun = g["file"][:-len(".json")]
    flash_fx, smoke_fx, case_fx = effects(g)
    case_size = PIECES[gun]["cartridge"]["size"] if "cartridge" in PIECES.get(gun, {}) else None
    body = [obj(p["name"], p["at"], rotation=p.get("rot"),
                components=[with_art(sprite(p["size"], p["color"], p.get("shape", "box"), p.get("order", 0)), gun, p["name"])])
            for p in g["body"]]
    pivot_children = list(body)
    pivot_children += [
        obj("smoke", muzzle, components=particle_look(dict({"type": "ParticleSystem", "duration": 0.8, "count": 10}, **smoke_fx),
                                                      "fx/smoke.svg", [1, 1], 11)),
        obj("flash", muzzle, components=particle_look(dict({"type": "ParticleSystem", "duration": 0.06, "count": 12}, **flash_fx),
                                                      "fx/flash-petal.svg", [1, 0.3], 12)),
    ]
    if not revolver:
        port = g["port"]
        pivot_children.append(obj("cartridge", port, tag="bullet",
                                  components=[with_art(sprite([0.5, 0.22], BRASS, "rounded", 3), gun, "cartridge")],
                                  children=[obj("head", [0.3, 0], tag="bullet head",
                                                components=[with_art({"type": "MeshRenderer", "shape": "circle", "size": [0.2, 0.2],
                                                                      "color": COPPER, "sortingOrder": 4}, gun, "bullet")])]))
        # The chamber check: the slide, bolt or action drawn back a little opens the chamber to
        # the eye, over the port, with the round's brass in it or empty (Repertir shows one).
        pivot_children.append(obj("chamber check", port, children=[
            obj(name, active=False, components=[with_art(sprite([0.5, 0.3], color, "box", 6), gun, "chamber " + state)])
            for name, state, color in (("brass", "loaded", BRASS), ("empty", "empty", "#08090b"))]))
    if magazine:
        pivot_children.append(obj("mag button", g["magButton"], components=[
            touch({"type": "BoxCollider2D", "size": [0.5, 0.5]}), with_art(sprite([0.35, 0.35], "#8a9099", "circle", 2), gun, "mag button")]))
    if magazine:
        pivot_children += jam_parts(g, gun)
    if "gripSafety" in g:
        # Squeezed by the hand that holds the grip: it turns in with the trigger (the lever's second trigger).
        gs = g["gripSafety"]
        pivot_children.append(obj("grip safety", gs["at"], components=[
            with_art(sprite(gs["size"], DARK, "rounded", 1), gun, "grip safety")] + grip_safety_hold(gs)))
    if family == "pistol" and "hammer" in g:
        pivot_children.append(obj("hammer", g["hammer"], tag="hammer", rotation=30,
                                  components=[with_art(sprite([0.3, 0.7], DARK, "rounded", 2), gun, "hammer")]))
    if revolver:
        # each loaded chamber shows as its case's rim at the back of the cylinder; a fired one as
        # its spent rim ("fired"), until the reload throws the cases out
        markers = [obj("bullet %d" % i, [-0.83, 0.22 * (2 - i)], tag="bull%d" % i,
                       components=[with_art(sprite([0.3, 0.3], BRASS, "circle", 3), gun, "chamber")],
                       children=[obj("fired", active=False,
                                     components=[with_art(sprite([0.3, 0.3], "#4a3a1a", "circle", 3), gun, "chamber fired")])])
                   for i in range(5)]
        # Behind the cylinder, the far side of the frame that its window shows when it swings out.
        pivot_children.append(obj("cylinder window", g["cylinder"], components=[
            with_art(sprite([2.7, 1.0], METAL, "rounded", 1), gun, "window")]))
        # A press held on the cylinder swings it out along the reload's path to show its chambers.
        pivot_children.append(obj("lrc1_bure", g["cylinder"], components=[
            with_art(sprite([2.6, 1.1], METAL, "rounded", 2), gun, "lrc1_bure"),
            {"type": "Animator", "states": [{"name": name + " lrcbure1", "length": 0.2}], "defaultState": name + " lrcbure1"},
            touch(box([2.6, 1.1])), {"type": "CylinderCheck", "swing": cylinder_check_swing(g["cylinder"])}],
            children=markers + [cylinder_cases(g)]))

    kick = g.get("kick", [-0.25, 0.05])  # the whole gun's jump back and up at a shot
    fire_tracks = [track("pivot", "position", [(0, [0, 0, 0]), (0.05, [kick[0], kick[1], 0]), (0.2, [0, 0, 0])])]
    parts_clips = [clip(name + " fire", 0.2, fire_tracks)]
    parts_behaviours = []
    if revolver:
        parts_clips.append(revolver_reload_clip(name, g["cylinder"]))
        parts_behaviours.append({"type": "RevolverScript", "BulletsWithHead": [{} for _ in range(g["count"])],
                                 "cases": "parts/pivot/lrc1_bure/cases"})
    extra_objects, extra_pivot, attachment_sounds = attachments(g)
    pivot_children += extra_pivot
    parts = obj("parts", components=[{"type": "Animation", "clips": parts_clips}, *parts_behaviours],
                children=[obj("pivot", children=pivot_children)])

    extra_sounds = []
    if shotgun:
        extra_sounds.append(shell_in())
    if magazine:
        extra_sounds += magazine_sounds(g.get("magPitch", 1))
        extra_sounds.append(jam_sound(g.get("action") or family))
    if family in ("rifle", "ar15"):
        wire = g.get("stock", {}).get("sounds") == "wire"
        extra_sounds += [selector_click(g.get("heavySelector", family == "rifle")),
                         *(sliding_stock_sounds() if wire else stock_sounds())]
    if "selector" in g and family not in ("rifle", "ar15"):
        # A pistol's thumb safety: the rifles' selector click, lighter unless the file says heavy.
        extra_sounds.append(selector_click(g.get("heavySelector", False)))
    if family == "pistol" and "hammer" in g:
        # The exposed hammer thumbed back: two clicks as it passes the half-cock and full-cock notches.
        extra_sounds.append(sound("hammer cock", 0.1, [strike(0, ((3100, 0.004, 1.0), (4900, 0.003, 0.5)), gain=0.6),
                                                       strike(0.05, ((2700, 0.006, 1.0), (4300, 0.004, 0.6))),
                                                       tick(0.05, 0.4)], peak=0.4, seed=151))
    if revolver:
        extra_sounds += [
            shell_in(),
            sound("rev open chamber", 0.15, [strike(0, ((2600, 0.006, 1.0), (4100, 0.004, 0.5))),
                                             scrape(0.01, 0.06, 2200, 0.3, q=1.5)], room=SMALL_ROOM, peak=0.35, seed=161),
            sound("rev close chamber", 0.15, [scrape(0, 0.04, 2400, 0.25, q=1.5),
                                              strike(0.045, ((2200, 0.01, 1.0), (3500, 0.007, 0.7), (5300, 0.004, 0.3))),
                                              thunk(0.045, 210, 0.015, 0.4)], room=SMALL_ROOM, peak=0.45, seed=162),
        ]

    extra_sounds += attachment_sounds
    if "stock" in g and family not in ("rifle", "ar15"):
        extra_sounds += stock_sounds()
    slide = g["slide"]
    # A pistol's slide is drawn back by hand as far as it recoils; a pump's fore-end its own stroke.
    stroke = {"horizontalLimitSet": g["stroke"]} if "stroke" in g else {}
    slide_obj = obj("slide", slide["at"], tag="slide", rotation=slide.get("rot"), components=[
        touch(box(slide["collider"])), with_art(sprite(slide["size"], slide.get("color", METAL), "rounded", 1), gun, "slide"),
        dict({"type": "Repertir"}, **stroke, **slide.get("fields", {}))])

    weapon = {"type": "Prebacaj", "Count": g["count"], "delayedTimeMain": g["delay"], "SetModeOfFire": g["mode"],
              "recoilValue": g.get("stroke", g.get("recoil", 1.8)),
              "isRifle": family == "rifle", "isPistol": family == "pistol", "isAr15": family == "ar15",
              "isShotgun": family == "shotgun", "isSemiShotgun": family in ("pump", "lever"), "isRevolver": revolver,
              "malfunction": {"chance": round(MALFUNCTION_CHANCE[family], 6)}}
    if family == "pistol":
        weapon["pistol"] = {"withHammer": "hammer" in g}
    if not revolver:
        weapon["MovableRep"] = g["movable"]
    # The trigger object sits on the trigger's pivot, so the lever turns about it; the finger
    # goes on the drawn blade (the flat stand-in's box covers the guard).
    lever = g["triggerLever"]
    lever_fields = dict(lever.get("fields", {}))
    if "gripSafety" in g and not g["gripSafety"].get("blocks"):
        lever_fields.update(drugiOk="parts/pivot/grip safety", secondTriggerRotation=g["gripSafety"]["angle"])
    pivot = lever["at"]
    trigger_box = dict(box([1.2, 1.2]), center=[g["trigger"][0] - pivot[0], g["trigger"][1] - pivot[1], 0])
    trigger = obj("trigger", pivot, tag="tr", components=[
        touch(trigger_box), with_art(sprite([0.25, 0.6], "#9aa0a6", "rounded", 2), gun, "trigger"), weapon,
        dict({"type": "rotateOk"}, **lever_fields)])

    # Guns with a sight to look along zoom the camera onto it.
    zoom = [dict({"type": "CameraIn", "duration": 0.6}, **g["zoom"])] if "zoom" in g else []
    # K takes a screenshot of what the player sees, V one a frame: PNG at the window's size.
    recorder = {"type": "ScreenRecorder", "captureWidth": 0, "captureHeight": 0, "format": "png"}
    objects = [
        obj("Main Camera", [*view(g)[0], -10], tag="MainCamera",
            components=[{"type": "Camera", "orthographicSize": view(g)[1], "fitAspect": FIT_ASPECT}, *zoom, recorder]),
        parts,
        common_sounds(family, extra_sounds, g.get("calibre"), g.get("action")),
        hud(g),
        obj("shells", g.get("port", [0, 0]), tag="eject shell",
            components=particle_look(dict({"type": "ParticleSystem", "duration": 0.5, "count": 1}, **case_fx),
                                     f"{gun}/cartridge.svg", case_size, 10) + [case_sound_behaviour()]),
        obj("live rounds", g.get("port", [0, 0]), tag="eject bullet",
            components=particle_look(dict({"type": "ParticleSystem", "duration": 0.5, "count": 1}, **dict(case_fx, seed=14)),
                                     f"{gun}/round.svg", case_size, 10) + [case_sound_behaviour()]),
        slide_obj,
        trigger,
        hints(g),
    ]
    if "selector" in g:
        # After the trigger: the lever reads the weapon's starting mode at its own start.
        sel = g["selector"]
        objects.append(obj("selector", sel["at"], tag="rate of fire", components=[
            touch({"type": "BoxCollider2D", "size": sel["collider"], "offset": sel.get("offset", [0, 0])}),
            with_art(sprite(sel["size"], DARK, "rounded", 3), gun, "selector"),
            dict({"type": "FireRate"}, **sel["fields"])]))
    if family == "rifle" or family == "ar15":
        objects.insert(2, obj("bolt", g["boltAt"], components=[with_art(sprite([2.2, 0.4], DARK, "box", 1), gun, "bolt")]))
    if family == "ar15":
        objects += [
            obj("door cover", g["cover"], components=[
                touch(box([1.4, 0.6])), with_art(sprite([1.4, 0.3], DARK, "box", 2), gun, "door cover"),
                # Sprung open it drops below the port on its hinge, showing the bolt.
                {"type": "Animation", "clips": cover_clips(g["cover"])},
                {"type": "Animator", "parameters": [{"name": "isClosed", "value": True}],
                 # It starts shut, without a swing; only a change of "isClosed" plays one.
                 "states": [{"name": "shut"}, {"name": "closed", "clip": "cover close"}, {"name": "open", "clip": "cover open"}],
                 "transitions": [{"to": "open", "parameter": "isClosed", "value": False},
                                 {"from": "open", "to": "closed", "parameter": "isClosed", "value": True}],
                 "defaultState": "shut"}]),
            # The dust cover: closed by hand with a soft snap, sprung open with a bright one.
            sound("ar15coverCloseSound", 0.06, [strike(0, ((2600, 0.004, 1.0), (4000, 0.003, 0.5))), tick(0, 0.3)],
                  peak=0.3, seed=171),
            sound("ar15coverOpenSound", 0.08, [strike(0, ((3600, 0.006, 1.0), (5500, 0.004, 0.6), (8000, 0.002, 0.3))),
                                               tick(0, 0.5)], peak=0.35, seed=172),
        ]
    if shotgun:
        # The template of the shell shown going in: out of view itself, its copies slide into the port.
        lp = g["loadPort"]
        objects.append(obj("bullet reload", [0, -20], components=[
            with_art(sprite([0.9, 0.35], "#b02828", "rounded", 3), gun, "round"),
            {"type": "Animation", "clips": [clip(name + " ammo", 0.3, [
                track("", "position", [(0, [lp[0], lp[1] - 0.8, 0]), (0.3, [lp[0], lp[1], 0])])])]}]))
    if magazine:
        mag_at = g["magazine"]
        out_at = magazine_out(g)
        out_tracks = [track("", "position", [(0, mag_at), (0.35, out_at)])]
        in_tracks = [track("", "position", [(0, out_at), (0.3, mag_at)])]
        # The sounds as it leaves and seats; the top round hidden while the weapon is empty (the
        # magazine-in clip outlasts the 0.4 s after which the new rounds are counted).
        out_events = [event(0.01, "PlaySoundOut"), event(0.34, "CheckForCount")]
        in_events = [event(0.02, "SetActive"), event(0.28, "PlaySoundIn"), event(0.44, "CheckForCount")]
        objects.append(obj("magazine", mag_at, tag="magazin", rotation=g.get("magRot"), components=[
            touch({"type": "BoxCollider2D", "size": g["magSize"]}), with_art(sprite(g["magSize"], DARK, "rounded", -1), gun, "magazine"),
            {"type": "Animation", "clips": [clip(name + " magOut", 0.35, out_tracks, out_events),
                                            clip(name + " magIn", 0.45, in_tracks, in_events)]},
            {"type": "Reload", "setttings": {"translate": True, "EndPosT": [g["magButton"][0], g["magButton"][1] - 0.15, 0]}}],
            children=[obj("top round", [0, g["magSize"][1] / 2 - 0.2], tag="magazin bullet",
                          components=[with_art(sprite([0.5, 0.2], BRASS, "rounded", -2 if ART else 1), gun, "round")])]))
    objects += extra_objects
    objects += strip_objects(g)
    if ART:
        objects += scenery(g)
    if family == "lever":
        scene_lever.finish(sys.modules[__name__], g, objects)
    if family == "bolt":
        scene_bolt.finish(sys.modules[__name__], g, objects)
    objects.append(xray(g, gun, objects))
    # Last, so that it reads the weapon after the frame's routines and clips have moved it.
    objects.append(obj("condition readout", components=[
        {"type": "ConditionLine", "line": "Canvas/status/condition", "toggle": "Canvas/menu/back/page 4/Condition"}]))
    return {"objects": objects}


# --- the x-ray: the gun file's inner parts, hidden until the option is on, each on the part it
# rides on, and the XRay behaviour that moves them and draws the outer parts see-through.
XRAY_ORDER = -10  # under the body (0), over the bench (-50)
XRAY_MAGAZINE_ORDER = -4  # under the magazine (-1) and its top round (-2)
XRAY_OF = {"bolt": "bolt", "slide": "slide", "hammer": "parts/pivot/hammer", "grip safety": "parts/pivot/grip safety"}
# The outer parts drawn see-through, where the scene has them: the body's, then these.
XRAY_OUTER_PIVOT = ["folding stock", "stock", "cartridge", "cartridge/head", "cylinder window", "lrc1_bure", "granade lancher",
                    "granade lancher/dodatak"]
XRAY_OUTER_TOP = ["bolt", "slide", "door cover", "magazine", "selector", "stock", "stock/swing"]
# The object whose action the lift, open, cock and eject drives read, by family.
ACTION_OBJECT = {"bolt": "parts/pivot/bolt", "break": "parts/pivot/barrels", "lever": "parts/pivot/lever"}


def xray_parent(g, on):
    """Where the object an inner part rides on sits in the gun's frame and how it is turned."""
    if on == "magazine":
        return g["magazine"], g.get("magRot") or 0
    if on == "bolt":
        return g["boltAt"], 0
    if on == "slide":
        return g["slide"]["at"], g["slide"].get("rot") or 0
    if on == "barrels":
        return g["break"]["hinge"], 0
    return [0, 0], 0


def xray(g, gun, objects):
    """Adds the inner parts to the objects they ride on and returns the XRay object."""
    tops = {o["name"]: o for o in objects}
    pivot_children = tops["parts"]["children"][0]["children"]
    homes = {"pivot": ("parts/pivot/", pivot_children), "magazine": ("magazine/", None), "bolt": ("bolt/", None),
             "slide": ("slide/", None)}
    # A bolt, break or lever action's moving parts live on the pivot; its inner parts ride on them.
    action = ACTION_OBJECT.get(g["family"])
    for name in ("bolt", "barrels"):
        home = next((c for c in pivot_children if c["name"] == name), None)
        if action and home:
            homes[name] = (f"parts/pivot/{name}/", home.setdefault("children", []))
    stroke = g.get("stroke", g.get("recoil", 1.8))
    parts = []
    for part in g.get("inner", ()):
        on = part.get("on", "pivot")
        (px, py), prot = xray_parent(g, on)
        dx, dy = part["at"][0] - px, part["at"][1] - py
        a = math.radians(-prot)
        local = [round(dx * math.cos(a) - dy * math.sin(a), 3), round(dx * math.sin(a) + dy * math.cos(a), 3)]
        rot = (part.get("rot") or 0) - prot
        order = part.get("order", XRAY_MAGAZINE_ORDER if on == "magazine" else XRAY_ORDER)
        renderer = with_art(sprite(part["size"], part.get("color", METAL), "rounded", order), gun, "xray " + part["name"])
        o = obj("xray " + part["name"], local, rotation=rot or None, active=False,
                children=[obj("drawing", part.get("centre", [0, 0]), components=[renderer])])
        prefix, children = homes[on]
        if children is None:
            children = tops[prefix[:-1]].setdefault("children", [])
        children.append(o)
        record = {"object": prefix + o["name"], "drive": part["drive"],
                  "path": [dict(zip(("value", "x", "y", "turn", "stretch"), key)) for key in part["path"]]}
        if "atLeast" in part:
            record["atLeast"] = part["atLeast"]
        if "barrel" in part:
            record["barrel"] = part["barrel"]
        if part["drive"] == "turn" or "of" in part:
            record["of"] = XRAY_OF[part["of"]]
            record["range"] = part.get("range", stroke)
        parts.append(record)
    pivot_names = {c["name"] for c in pivot_children}
    outer = [f"parts/pivot/{p['name']}" for p in g["body"]]
    outer += [f"parts/pivot/{n}" for n in XRAY_OUTER_PIVOT if n.split("/")[0] in pivot_names]
    def has(path):
        o = {"children": objects}
        for name in path.split("/"):
            o = next((c for c in o.get("children", ()) if c["name"] == name), None)
            if o is None:
                return False
        return True
    outer += [n for n in XRAY_OUTER_TOP if has(n)]
    if g["family"] == "revolver":
        outer.remove("slide")  # the hammer: the mechanism itself, left solid
    # The magazine's top round, drawn behind it for when it drops out, would float in the middle
    # of the see-through magazine: the x-ray hides it and shows the follower and the fed round.
    hidden = ["magazine/top round"] if "magazine" in tops else []
    if action:
        # The round or case the bolt or lever draws out is the action's own, drawn as it is.
        outer = [p for p in outer if not p.startswith("parts/pivot/cartridge")]
        outer += [f"parts/pivot/barrels/{n}" for n in ("barrel", "fore-end") if g["family"] == "break"]
    # With the round drawn in the chamber, the one shown in the port would be a second copy of it.
    elif any(p["drive"] == "chamber" for p in g.get("inner", ())):
        outer = [p for p in outer if not p.startswith("parts/pivot/cartridge")]
        hidden += ["parts/pivot/cartridge", "parts/pivot/cartridge/head"]
    # A bolt's inner parts show through it.
    bolt_alpha = [{"object": "parts/pivot/bolt", "alpha": 0.45}] if action and has("parts/pivot/bolt") else []
    behaviour = {"type": "XRay", "parts": parts,
                 "outer": [{"object": path} for path in outer] + bolt_alpha + [{"object": path, "alpha": 0} for path in hidden],
                 "toggle": "Canvas/menu/back/page 4/X-ray"}
    if "movable" in g and has(g["movable"]) and has("slide"):
        # The hand works the slide (a rifle's charging handle) as far as Repertir lets it.
        behaviour.update(moving=g["movable"], stroke=stroke, worked="slide",
                         workedStroke=g["slide"].get("fields", {}).get("horizontalLimitSet", g.get("stroke", 1.8)))
    if action:
        behaviour["action"] = action
    cocks = [p["cocksAt"] for p in g.get("inner", ()) if "cocksAt" in p]
    if cocks:
        behaviour["cocksAt"] = cocks[0]
    return obj("xray", components=[behaviour])


# Each gun is a file of content/guns/ (content/guns/README.md describes its fields), read and
# checked by gun_files.py; the scenes, the build list and the catalogue follow the files in the
# order of their "order" fields. "delay" is the least time between shots; the trigger is tried
# once a frame, so a shot comes in the first frame after it has passed. Just under the real guns'
# cycle, it gives their rates at 60 frames a second: the AK-47 and the SMG 600 rounds a minute
# (every sixth frame), the AR-15 720.
def load_guns(folder=None):
    try:
        return gun_files.read_all(folder or gun_files.GUNS)
    except gun_files.GunFileError as e:
        sys.exit(f"make_gun_scenes.py: {e}")


scene_bolt.register(sys.modules[__name__])
GUNS = load_guns()
MIN_BULLETS = 30  # the stock a gun of the catalogue asks for before it is played


def build_list(guns):
    """content/build.json: the menu first, then every gun's scene."""
    rows = [{"name": "Menu", "file": "scenes/menu.json"}] + [{"name": g["name"], "file": "scenes/" + g["file"]} for g in guns]
    return '{\n  "scenes": [\n' + ",\n".join(f'    {{ "name": {json.dumps(r["name"])}, "file": {json.dumps(r["file"])} }}' for r in rows) + "\n  ]\n}\n"


def catalogue(guns):
    """content/levels.json: the carousel's guns, in the build list's order."""
    rows = [f'    {{ "_lvlNo": {i}, "_minBullets": {MIN_BULLETS}, "_sceneName": {json.dumps(g["name"])} }}' for i, g in enumerate(guns, 1)]
    return '{\n  "_levelList": [\n' + ",\n".join(rows) + "\n  ]\n}\n"


def scene_of(g):
    """A gun's scene; a gun that make_art does not draw is written in the flat shapes of its file,
    naming no art file (and no collider shaped by art), whatever ART says."""
    global ART
    drawn_art = ART
    ART = drawn_art and g["file"][:-len(".json")] in make_art.GUNS
    try:
        return gun_scene(g)
    finally:
        ART = drawn_art


def main():
    # A folder on the command line takes the scenes instead of content/scenes (flat copies for
    # benchmarks: ART=0 make_gun_scenes.py /tmp/flat/scenes); the build list and the catalogue
    # go to the folder above it. --guns DIR reads the gun files of DIR instead of content/guns;
    # --gun FILE --out DIR writes only that gun's scene into DIR.
    import argparse
    parser = argparse.ArgumentParser(description="Writes the gun scenes, the build list and the catalogue from the gun files.")
    parser.add_argument("scenes", nargs="?", type=pathlib.Path, default=OUT, help="the scenes' folder (default content/scenes)")
    parser.add_argument("--guns", type=pathlib.Path, help="the folder of gun files (default content/guns)")
    parser.add_argument("--gun", type=pathlib.Path, help="one gun file: write its scene only")
    parser.add_argument("--out", type=pathlib.Path, help="with --gun: the folder its scene goes to")
    args = parser.parse_args()
    if args.gun:
        if not args.out:
            parser.error("--gun needs --out DIR")
        try:
            g = gun_files.read(args.gun)
        except gun_files.GunFileError as e:
            sys.exit(f"make_gun_scenes.py: {e}")
        args.out.mkdir(parents=True, exist_ok=True)
        path = args.out / g["file"]
        path.write_text(json.dumps(scene_of(g), indent=1) + "\n")
        print("wrote", path)
        return
    guns = load_guns(args.guns) if args.guns else GUNS
    out = args.scenes
    for g in guns:
        path = out / g["file"]
        path.write_text(json.dumps(scene_of(g), indent=1) + "\n")
        print("wrote", path)
    for name, text in (("build.json", build_list(guns)), ("levels.json", catalogue(guns))):
        (out.parent / name).write_text(text)
        print("wrote", out.parent / name)


if __name__ == "__main__":
    main()
