"""The lever-action rifle's scene: what make_gun_scenes.py writes for the family "lever" on top of
what every gun scene has. The lever (tag "lever", the LeverAction behaviour) swings about its pivot
under the receiver's front; the bolt, the hammer, the carrier with the round it lifts and the
loading gate are parts of the pivot, so the recoil moves them with the gun. The receiver's side
port is open in its art: the bolt, the chambered round and the carrier are drawn behind the
receiver, in the port's window, and the bolt's rear comes out over the wrist when it runs back.
The calibre's report and the lever's own sounds are here too. Every helper comes from the scene
tool (`m`, make_gun_scenes itself), so this module draws nothing of its own kind."""

# Sorting orders of the layered parts: the stock lowest, then the receiver's inside (the well),
# the round and the carrier, the bolt, the receiver itself and the lever under it, and over the
# receiver the hammer, the gate and the trigger.
WELL, ROUND, BOLT, LEVER, HAMMER, GATE = -3, -2, -1, -1, 1, 1

# .30-30 Winchester from a 20-inch barrel: a rifle's crack (the bullet leaves at about 2,400 ft/s)
# over a medium blast, between the AK-47's 7.62x39 and a shotgun in depth, with a long tail.
REPORT = {"blast": 0.0029, "crack": (0.00035, 0.85), "body": (720, 0.5, 0.008, 0.042), "boom": (90, 40, 0.095, 0.45),
          "ring": None, "room": (1.4, 1.1, 3000), "duration": 1.65, "seed": 47, "snap": (0.001, 0.005, 2.05)}


def lever_sounds(m):
    """The lever thrown down to its stop (the bolt run back over the hammer, its two clicks as it
    cocks, the carrier's knock) and closed (the bolt run home, the locking block rising, the
    lever's latch snapping shut on the tang): heavier and longer than a slide's."""
    return [
        m.sound("rep pull", 0.26, [m.scrape(0, 0.1, 1500, 0.45, q=0.9),
                                   m.strike(0.03, ((3000, 0.004, 1.0), (4700, 0.003, 0.5)), gain=0.5),
                                   m.strike(0.06, ((2700, 0.005, 1.0), (4200, 0.004, 0.6)), gain=0.6),
                                   m.thunk(0.1, 180, 0.03, 0.7),
                                   m.strike(0.1, ((1500, 0.012, 1.0), (2350, 0.008, 0.6), (3800, 0.005, 0.3)))],
                room=m.SMALL_ROOM, peak=0.5, seed=201),
        m.sound("rep release", 0.26, [m.scrape(0, 0.08, 1700, 0.4, q=0.9),
                                      m.strike(0.085, ((1800, 0.012, 1.0), (2800, 0.009, 0.7), (4300, 0.006, 0.4))),
                                      m.thunk(0.085, 150, 0.03, 0.8),
                                      m.strike(0.11, ((3300, 0.005, 1.0), (5100, 0.003, 0.5)), gain=0.7), m.tick(0.11, 0.5)],
                room=m.SMALL_ROOM, peak=0.6, seed=202),
    ]


def gate_sound(m):
    """A round pushed through the gate's spring flap into the tube: the flap's click, the brass
    sliding on steel and a dull knock as it passes the gate and the flap snaps back."""
    return m.sound("ammo in", 0.18, [m.strike(0, ((3600, 0.004, 1.0), (5400, 0.003, 0.4)), gain=0.5),
                                     m.scrape(0.005, 0.06, 2300, 0.3, q=1.1),
                                     m.thunk(0.07, 230, 0.018, 0.5),
                                     m.strike(0.075, ((2900, 0.005, 1.0), (4500, 0.003, 0.5)), gain=0.6), m.tick(0.075, 0.3)],
                   room=m.SMALL_ROOM, peak=0.4, seed=203)


def hammer_sound(m):
    """The hammer under the thumb: the sear's two clicks past the notches, the last the harder."""
    return m.sound("hammer cock", 0.12, [m.strike(0, ((3000, 0.004, 1.0), (4700, 0.003, 0.5)), gain=0.6),
                                         m.strike(0.06, ((2600, 0.006, 1.0), (4100, 0.004, 0.6))), m.tick(0.06, 0.4)],
                   peak=0.4, seed=204)


def _find(objects, name):
    return next(o for o in objects if o["name"] == name)


def finish(m, g, objects):
    """Turns the scene every gun has into the lever rifle's: the lever in place of the slide, the
    bolt, hammer, carrier and gate on the pivot, the round shown going in at the gate, the case
    thrown from the port's window, and the gate's sound."""
    gun = g["file"][:-len(".json")]
    pivot = _find(_find(objects, "parts")["children"], "pivot")
    parts = pivot["children"]
    sl = g["slide"]
    at = sl["at"]
    port = g["port"]
    # The round in the chamber sits behind the receiver's wall; it shows in the port as the bolt
    # draws it back, and nothing shows the chamber by a check.
    parts[:] = [p for p in parts if p["name"] != "chamber check"]
    cartridge = _find(parts, "cartridge")
    cartridge["components"][0]["sortingOrder"] = ROUND
    cartridge["children"][0]["components"][0]["sortingOrder"] = ROUND
    # Where the case leaves: the port's window, where the extractor lets go of it.
    out_at = [round(port[0] - g["stroke"] * 0.77, 3), port[1]]
    for name in ("shells", "live rounds"):
        _find(objects, name)["position"] = out_at
    carrier_round = m.obj("carrier round", active=False, components=[
        m.with_local_art(m.sprite([0.68, 0.24], m.BRASS, "rounded", ROUND), f"{gun}/round.svg", [0.68, 0.24])])
    gate_clip = m.clip("gate", 0.25, [m.track("", "rotation", [(0, [0, 0, 0]), (0.06, [0, 0, -6]), (0.25, [0, 0, 0])])])
    parts += [
        m.obj("bolt", g["boltAt"], components=[m.with_art(m.sprite([2.2, 0.28], m.DARK, "box", BOLT), gun, "bolt")]),
        m.obj("carrier", g["carrier"], components=[m.with_art(m.sprite([0.8, 0.2], m.METAL, "box", ROUND), gun, "carrier")],
              children=[carrier_round]),
        m.obj("hammer", g["hammer"], rotation=30, components=[
            m.touch(dict(m.box([0.6, 0.7]), center=[-0.2, 0.3, 0])),
            m.with_art(m.sprite([0.3, 0.6], m.DARK, "rounded", HAMMER), gun, "hammer")]),
        m.obj("loading gate", g["loadPort"], components=[
            m.touch(m.box([0.7, 0.35])), m.with_art(m.sprite([0.6, 0.22], m.DARK, "rounded", GATE), gun, "loading gate"),
            {"type": "Animation", "clips": [gate_clip]}]),
        m.obj("lever", at, tag="lever", components=[
            m.touch(dict(m.box(sl["collider"]), center=[round(-sl["size"][0] / 2, 3), round(-sl["size"][1] / 2, 3), 0])),
            m.with_art(m.sprite(sl["size"], sl.get("color", m.DARK), "rounded", LEVER), gun, "slide"),
            {"type": "LeverAction", "throwAngle": g["leverThrow"], "boltTravel": g["stroke"], "hammerCocked": 30,
             "carrierLift": round(port[1] - g["carrier"][1], 3),
             "bolt": "parts/pivot/bolt", "hammer": "parts/pivot/hammer", "carrier": "parts/pivot/carrier",
             "carrierRound": "parts/pivot/carrier/carrier round", "gate": "parts/pivot/loading gate",
             "leverDown": "sounds/rep pull", "leverUp": "sounds/rep release", "ejectSound": "sounds/eject shell sound main",
             "hammerSound": "sounds/hammer cock",
             "ejectShell": "shells", "ejectRound": "live rounds"}]),
    ]
    # No slide: the lever works the action.
    objects[:] = [o for o in objects if o["name"] != "slide"]
    weapon = next(c for c in _find(objects, "trigger")["components"] if c["type"] == "Prebacaj")
    weapon["MovableRep"] = "parts/pivot/bolt"
    # The round shown going in: from below the receiver, nose first, forward into the gate and on
    # behind the receiver's wall into the tube.
    lp = g["loadPort"]
    objects.append(m.obj("bullet reload", [0, -20], components=[
        m.with_art(m.sprite([0.68, 0.24], m.BRASS, "rounded", WELL), gun, "round"),
        {"type": "Animation", "clips": [m.clip(g["name"] + " ammo", 0.3, [
            m.track("", "position", [(0, [round(lp[0] - 0.9, 3), round(lp[1] - 0.7, 3), 0]),
                                     (0.15, [round(lp[0] - 0.3, 3), lp[1], 0]), (0.3, [round(lp[0] + 0.5, 3), lp[1], 0])])])]}]))
    sounds = _find(objects, "sounds")
    sounds["children"] += [gate_sound(m), hammer_sound(m)]


def hint_steps():
    return [{"part": "parts/pivot/lever", "gesture": "drag", "text": "drag the lever down and up", "direction": [0, -1]},
            {"part": "parts/pivot/loading gate", "gesture": "tap", "text": "tap the gate to load a round"},
            {"part": "parts/pivot/hammer", "gesture": "tap", "text": "tap the hammer to cock it or let it down"}]
