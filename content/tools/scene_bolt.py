"""The bolt action's part of a gun scene (family "bolt"), for make_gun_scenes.py: the bolt under the
pivot with its handle and cocking piece and the BoltAction behaviour that works them, its four
sounds (the handle lifted, the bolt drawn to its stop, pushed home, the handle turned down), the
round shown going down through the open action, the HUD's reload bound to that loading, and the
hints for the four strokes. make_gun_scenes.py builds the rest of the scene as for any gun and
hands it here; register() adds the family's report, action and malfunction rate to its tables."""
from scene_objects import obj

# A .308 from a 24-inch barrel: the full-power rifle's report, a longer, harder blast than the
# AK-47's intermediate round, the bullet's crack strong and short at the start, a deeper and longer
# boom and a big room's tail.
REPORT_308 = {"blast": 0.0042, "crack": (0.00032, 1.05), "body": (560, 0.5, 0.011, 0.055), "boom": (72, 32, 0.13, 0.6),
              "ring": None, "room": (1.7, 1.25, 2800), "duration": 2.0, "seed": 47, "snap": (0.0012, 0.0055, 2.6)}
MALFUNCTION_CHANCE = 1 / 300  # only a dud: a bolt gun has no cycle of its own to fail


def register(m):
    """The bolt family's entries in make_gun_scenes' tables (m is that module)."""
    m.REPORTS["308"] = dict(REPORT_308)
    m.CALIBRE["bolt"] = "308"
    m.MALFUNCTION_CHANCE["bolt"] = MALFUNCTION_CHANCE
    # The generic pull and release, which bolt_sounds() replaces with the bolt's own.
    m.ACTIONS["bolt"] = {"pitch": 0.7, "travel": 0.1, "pull": 0.45, "release": 0.7}


def bolt_sounds(m):
    """The four strokes of a turn-bolt, heavier than a semi-automatic's charging handle and each a
    transient with a ring: the handle lifted (the lugs let go with a click as the cam rasps the
    cocking piece back), the bolt drawn along its raceway onto the stop, pushed home (the round
    stripped from the magazine half way, the bolt's face meeting the breech), and the handle turned
    down into its notch, the hardest."""
    lift = m.sound("bolt lift", 0.16, [
        m.strike(0, ((2300, 0.006, 1.0), (3600, 0.004, 0.6), (5400, 0.003, 0.3)), gain=0.8), m.tick(0, 0.4),
        m.scrape(0.01, 0.07, 1900, 0.35, q=1.1), m.strike(0.08, ((2800, 0.004, 1.0), (4400, 0.003, 0.5)), gain=0.5)],
        room=m.SMALL_ROOM, peak=0.45, seed=201)
    draw = m.sound("rep pull", 0.24, [
        m.scrape(0, 0.12, 2100, 0.45, q=0.9),
        m.strike(0.12, ((1900, 0.01, 1.0), (3000, 0.007, 0.7), (4700, 0.004, 0.35))), m.tick(0.12, 0.5),
        m.thunk(0.12, 170, 0.025, 0.6)], room=m.SMALL_ROOM, peak=0.55, seed=202)
    push = m.sound("rep release", 0.26, [
        m.scrape(0, 0.13, 2300, 0.4, q=0.9),
        m.strike(0.05, ((3300, 0.004, 1.0), (5100, 0.003, 0.5)), gain=0.4),
        m.strike(0.13, ((1700, 0.012, 1.0), (2700, 0.008, 0.7), (4200, 0.005, 0.35))), m.thunk(0.13, 150, 0.03, 0.7)],
        room=m.SMALL_ROOM, peak=0.6, seed=203)
    down = m.sound("bolt down", 0.14, [
        m.strike(0, ((1500, 0.012, 1.0), (2400, 0.008, 0.7), (3900, 0.005, 0.4), (6100, 0.003, 0.2))), m.tick(0, 0.6),
        m.thunk(0, 210, 0.02, 0.8)], room=m.SMALL_ROOM, peak=0.65, seed=204)
    return [lift, draw, push, down]


def _child(o, name):
    return next(c for c in o.get("children", []) if c["name"] == name)


def _component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)


def finish(m, g, objects):
    """Turns a scene built for the bolt family into the bolt action's: `objects` is the scene's list."""
    gun = g["file"][:-len(".json")]
    at = g["boltAt"]
    local = lambda p: [round(p[0] - at[0], 3), round(p[1] - at[1], 3)]  # noqa: E731
    slide = g["slide"]

    # The weapon: its trigger asks the bolt, and the bolt is the part that moves.
    trigger = next(o for o in objects if o.get("tag") == "tr")
    weapon = _component(trigger, "Prebacaj")
    weapon["isBolt"] = True
    weapon["MovableRep"] = "parts/pivot/bolt"

    # The bolt replaces the slide controller: under the pivot, with the handle a finger works and
    # the cocking piece at its rear; drawn under the receiver, which shows it through the port.
    objects[:] = [o for o in objects if o.get("tag") != "slide"]
    handle = obj("slide", local(slide["at"]), tag="bolt handle", components=[
        m.touch(m.box(slide["collider"])), m.with_art(m.sprite(slide["size"], slide.get("color", m.METAL), "rounded", 1), gun, "slide")])
    cocking = obj("cocking piece", local(g["cockingPiece"]), components=[
        m.with_art(m.sprite([0.4, 0.3], m.DARK, "rounded", -1), gun, "cocking piece")])
    pivot = _child(next(o for o in objects if o["name"] == "parts"), "pivot")
    lp = g["loadPort"]
    port = g["port"]
    bolt = obj("bolt", at, components=[
        m.with_art(m.sprite([3.4, 0.4], m.DARK, "box", -1), gun, "bolt"),
        {"type": "BoltAction", "stroke": g["stroke"], "lift": 90, "liftHeight": 0.6, "cockTravel": 0.12,
         # the face clears the top round's rear when it stands behind the port's middle by half a round
         "exposeAt": round(1.7 - (port[0] - 0.34), 3), "hideAhead": 1.25, "loadEvery": 0.35,
         "handle": "parts/pivot/bolt/slide", "cockingPiece": "parts/pivot/bolt/cocking piece",
         "cartridge": "parts/pivot/cartridge", "roundIn": "bullet reload",
         "liftSound": "sounds/bolt lift", "drawSound": "sounds/rep pull", "pushSound": "sounds/rep release",
         "lockSound": "sounds/bolt down", "ejectSound": "sounds/eject shell sound main", "loadSound": "sounds/ammo in"}],
        children=[handle, cocking])
    pivot["children"].append(bolt)

    # The sounds: the bolt's own strokes instead of the generic pull and release, a round pressed
    # into the magazine, and the safety's click.
    sounds = next(o for o in objects if o["name"] == "sounds")
    sounds["children"] = [s for s in sounds["children"] if s["name"] not in ("rep pull", "rep release")]
    sounds["children"] += bolt_sounds(m) + [m.shell_in(), m.selector_click(False)]

    # A round shown going down through the open action into the magazine: the template waits out of
    # view; each copy slides in from above the port and is gone once it is down.
    objects.append(obj("bullet reload", [0, -20], components=[
        m.with_art(m.sprite([0.68, 0.24], m.BRASS, "rounded", 3), gun, "round"),
        {"type": "Animation", "clips": [m.clip(g["name"] + " ammo", 0.3, [
            m.track("", "position", [(0, [round(lp[0] - 0.35, 3), round(lp[1] + 0.45, 3), 0]), (0.3, [lp[0], lp[1], 0])])])]}]))

    # The HUD's reload loads through the open action (SetUpButton binds no reload for this family).
    canvas = next(o for o in objects if o["name"] == "Canvas")
    reload_button = _child(_child(canvas, "status"), "Reload")
    _component(reload_button, "Button")["onClick"] = [{"target": "parts/pivot/bolt", "method": "LoadRounds"}]

    # The hints: the four strokes on the handle, in their order, then the safety and the reload.
    hints = next(o for o in objects if o["name"] == "hints" and o.get("components"))
    h = "parts/pivot/bolt/slide"
    _component(hints, "FirstTimeHints")["steps"] = [
        {"part": "trigger", "gesture": "hold", "text": "hold to fire"},
        {"part": h, "gesture": "drag", "text": "drag up to lift the bolt", "direction": [0, 1]},
        {"part": h, "gesture": "drag", "text": "drag back: the case flies", "direction": [-1, 0]},
        {"part": h, "gesture": "drag", "text": "drag forward to chamber", "direction": [1, 0]},
        {"part": h, "gesture": "drag", "text": "drag down to lock", "direction": [0, -1]},
        {"part": "selector", "gesture": "tap", "text": "tap to switch LOCK, SEMI"},
    ]
