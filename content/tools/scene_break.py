"""The scene of a break-open double gun (family "break"): make_gun_scenes.py calls `scene(m, g)`
with itself as `m`, so that this module uses its helpers without importing it.

The barrels ("parts/pivot/barrels") turn about the hinge pin and carry the fore-end and the two
chambers; their BreakAction opens them on the top lever, throws the fired hulls out of the
chambers, loads a tapped chamber and shuts them on a drag up. The trigger's Prebacaj fires
through it, a barrel a pull; the tang safety is a sliding FireRate lever (LOCK and SEMI), and the
barrel selector beside it sets which barrel fires first."""

# A 12-gauge from 28-inch barrels: less blast at the muzzle than the pump's short barrel, the
# deepest boom and the longest tail of the shotguns.
REPORT = {"blast": 0.0058, "crack": None, "ring": None, "body": (420, 0.5, 0.016, 0.065), "boom": (58, 28, 0.18, 0.62), "room": (1.8, 1.2, 2500),
          "duration": 2.2, "snap": (0.0015, 0.006, 2.9), "seed": 47}
CALIBRE = "12ga 28in"
# The shells as the chambers show them: 70 mm long, the brass head 22 mm across.
SHELL_SIZE = [0.78, 0.3]
SHELL_RIM = 0.37  # from a shell's middle back to its rim, at SHELL_SIZE


def sounds(m):
    """The break's own sounds: the top lever thumbed over, the action unlocking and the barrels
    swinging down to their stop, the ejectors' kick, a shell pushed into a chamber, the barrels
    shut (the locking bolt home and the lever snapping back), the safety and the barrel selector."""
    s, strike, tick, thunk, scrape = m.sound, m.strike, m.tick, m.thunk, m.scrape
    room = m.SMALL_ROOM
    return [
        s("break lever", 0.1, [scrape(0, 0.03, 2600, 0.25, q=1.4), strike(0.03, ((3200, 0.005, 1.0), (4900, 0.0035, 0.5))),
                               tick(0.03, 0.4)], room=room, peak=0.35, seed=201),
        # The bolt leaving the bites, then the barrels' weight swinging on the hinge to the stop.
        s("break open", 0.32, [strike(0, ((1900, 0.008, 1.0), (3100, 0.006, 0.6), (4700, 0.004, 0.3))), tick(0, 0.5),
                               scrape(0.01, 0.16, 900, 0.25, q=0.7), thunk(0.2, 150, 0.03, 0.8),
                               strike(0.2, ((1300, 0.012, 1.0), (2200, 0.008, 0.5)), gain=0.7)], room=room, peak=0.55, seed=202),
        # The ejector springs flicking the hulls out: a sharp snap and the plastic's hollow knock.
        s("ejector", 0.12, [tick(0, 0.7, cutoff=3500), strike(0, ((2700, 0.006, 1.0), (4300, 0.004, 0.6), (6600, 0.003, 0.3))),
                            strike(0.006, m.HULL_RING_1, gain=0.5, cutoff=900)], room=room, peak=0.5, seed=203),
        s("shell in chamber", 0.14, [scrape(0, 0.05, 1200, 0.3, q=0.8), strike(0.05, m.HULL_RING_2, gain=0.6, cutoff=800),
                                     thunk(0.05, 210, 0.02, 0.45)], room=room, peak=0.4, seed=204),
        # Shut: the barrels meet the standing breech, the bolt snaps into the bites and the lever
        # springs back to the middle, the hardest sound of the action.
        s("break close", 0.22, [thunk(0, 120, 0.035, 1.0), strike(0, ((1600, 0.012, 1.0), (2500, 0.009, 0.7), (3900, 0.006, 0.4))),
                                tick(0, 0.6), strike(0.018, ((3000, 0.006, 1.0), (4700, 0.004, 0.5))), tick(0.018, 0.45)],
          room=room, peak=0.7, seed=205),
        m.selector_click(False),
        s("barrel selector", 0.04, [tick(0, 0.35), strike(0, ((4100, 0.003, 1.0), (6300, 0.002, 0.4)))], peak=0.3, seed=206),
    ]


def hint_steps(g):
    steps = [{"part": "trigger", "gesture": "hold", "text": "hold to fire"},
             {"part": "parts/pivot/top lever", "gesture": "tap", "text": "tap the lever to open"},
             {"part": "parts/pivot/barrels", "gesture": "drag", "text": "drag the barrels up to close", "direction": [0, 1]}]
    if "selector" in g:
        steps.append({"part": "selector", "gesture": "tap", "text": "tap for the safety"})
    return steps


def scene(m, g):
    obj, sprite, box, touch, with_art = m.obj, m.sprite, m.box, m.touch, m.with_art
    name, gun = g["name"], g["file"][:-len(".json")]
    br = g["break"]
    hinge = br["hinge"]

    def rel(point, origin):
        return [round(point[0] - origin[0], 3), round(point[1] - origin[1], 3)]

    flash_fx, smoke_fx, case_fx = m.effects(g)
    body = [obj(p["name"], p["at"], rotation=p.get("rot"),
                components=[with_art(sprite(p["size"], p["color"], p.get("shape", "box"), p.get("order", 0)), gun, p["name"])])
            for p in g["body"]]
    muzzle = g["muzzle"]
    effects = [
        obj("smoke", muzzle, components=m.particle_look(dict({"type": "ParticleSystem", "duration": 0.8, "count": 10}, **smoke_fx),
                                                        "fx/smoke.svg", [1, 1], 11)),
        obj("flash", muzzle, components=m.particle_look(dict({"type": "ParticleSystem", "duration": 0.06, "count": 12}, **flash_fx),
                                                        "fx/flash-petal.svg", [1, 0.3], 12)),
    ]

    # Each chamber's breech, in the barrels' frame: the live shell and the fired hull it shows
    # while the gun is open (drawn under the barrels, so a shell pushed in goes into the tube),
    # and the hull its ejector throws back over the stock.
    hull_fx = dict(case_fx, velocity=[-2.2, 4.6], spread=0.6, startSize=SHELL_SIZE[0], endSize=SHELL_SIZE[0])
    chambers, chamber_objs = [], []
    for i, (where, at) in enumerate(zip(("upper", "lower"), br["chambers"])):
        seat = [SHELL_RIM, 0]
        thrown = dict({"type": "ParticleSystem", "duration": 0.5, "count": 1}, **dict(hull_fx, seed=16 + i))
        chamber_objs.append(obj(where + " chamber", rel(at, hinge), children=[
            obj("shell", seat, active=False, components=[with_art(sprite(SHELL_SIZE, "#a8231f", "rounded", 3), gun, "round")]),
            obj("hull", seat, active=False, components=[with_art(sprite(SHELL_SIZE, "#6e1512", "rounded", 3), gun, "cartridge")]),
            # the first is the weapon's case thrower too (tag "eject shell")
            obj("ejected", tag="eject shell" if i == 0 else None,
                components=m.particle_look(thrown, f"{gun}/cartridge.svg", SHELL_SIZE if m.ART else None, 10)
                + [m.case_sound_behaviour()]),
        ]))
        chambers.append({"breech": f"parts/pivot/barrels/{where} chamber", "ejected": f"parts/pivot/barrels/{where} chamber/ejected",
                         "muzzle": [*br["muzzles"][i], 0]})

    slide = g["slide"]
    action = {"type": "BreakAction", "chambers": chambers, "openAngle": br["open"], "lever": "parts/pivot/top lever",
              "flash": "parts/pivot/flash", "smoke": "parts/pivot/smoke",
              "leverSound": "sounds/break lever", "openSound": "sounds/break open", "ejectSound": "sounds/ejector",
              "closeSound": "sounds/break close", "loadSound": "sounds/shell in chamber", "selectorSound": "sounds/barrel selector"}
    if "barrelSelector" in br:
        action["selectorMark"] = "barrel selector"
    barrels = obj("barrels", hinge, components=[touch(box(slide["collider"]) | {"center": [*rel(slide["at"], hinge), 0]}), action],
                  children=[obj("barrel", rel(slide["at"], hinge),
                                components=[with_art(sprite(slide["size"], slide.get("color", m.METAL), "rounded", 4), gun, "slide")]),
                            obj("fore-end", rel(br["foreEnd"], hinge),
                                components=[with_art(sprite([3.4, 0.5], m.WOOD, "rounded", 5), gun, "fore-end")]),
                            *chamber_objs])
    lever = obj("top lever", br["lever"], components=[
        touch(dict(box(br["leverSize"]), center=[-0.35, 0.05, 0])), with_art(sprite([0.9, 0.12], m.DARK, "rounded", 5), gun, "top lever")])

    fire_tracks = [m.track("pivot", "position", [(0, [0, 0, 0]), (0.05, [-0.25, 0.05, 0]), (0.2, [0, 0, 0])])]
    parts = obj("parts", components=[{"type": "Animation", "clips": [m.clip(name + " fire", 0.2, fire_tracks)]}],
                children=[obj("pivot", children=body + effects + [barrels, lever])])

    weapon = {"type": "Prebacaj", "Count": g["count"], "delayedTimeMain": g["delay"], "SetModeOfFire": g["mode"],
              "recoilValue": g.get("recoil", 1.8), "isRifle": False, "isPistol": False, "isAr15": False, "isShotgun": False,
              "isSemiShotgun": False, "isRevolver": False, "isBreak": True, "MovableRep": "parts/pivot/barrels",
              "malfunction": {"chance": round(m.MALFUNCTION_CHANCE["shotgun"], 6)}}
    lever_at = g["triggerLever"]["at"]
    trigger_box = dict(box([1.0, 1.0]), center=[*rel(g["trigger"], lever_at), 0])
    trigger = obj("trigger", lever_at, tag="tr", components=[
        touch(trigger_box), with_art(sprite([0.2, 0.55], m.BRASS, "rounded", 3), gun, "trigger"), weapon,
        dict({"type": "rotateOk"}, **g["triggerLever"].get("fields", {}))])

    extra = sounds(m)
    all_sounds = m.common_sounds("pump", extra, g.get("calibre") or m.CALIBRE["break"], "shotgun")
    # no slide or bolt to pull and let go
    all_sounds["children"] = [c for c in all_sounds["children"] if c["name"] not in ("rep pull", "rep release")]

    canvas = m.hud(g)
    hints = m.hints(g)
    hints["components"][0]["steps"] = hint_steps(g)
    recorder = {"type": "ScreenRecorder", "captureWidth": 0, "captureHeight": 0, "format": "png"}
    at, size = m.view(g)
    objects = [
        obj("Main Camera", [*at, -10], tag="MainCamera",
            components=[{"type": "Camera", "orthographicSize": size, "fitAspect": m.FIT_ASPECT}, recorder]),
        parts,
        all_sounds,
        canvas,
        trigger,
        hints,
    ]
    if "selector" in g:
        sel = g["selector"]
        objects.append(obj("selector", sel["at"], tag="rate of fire", components=[
            touch({"type": "BoxCollider2D", "size": sel["collider"], "offset": sel.get("offset", [0, 0])}),
            with_art(sprite(sel["size"], m.DARK, "rounded", 5), gun, "selector"),
            dict({"type": "FireRate"}, **sel["fields"])]))
    if "barrelSelector" in br:
        # A plain box a finger can find: the button itself is smaller than a fingertip.
        objects.append(obj("barrel selector", br["barrelSelector"], components=[
            box([0.45, 0.55]), with_art(sprite([0.17, 0.17], m.BRASS, "circle", 5), gun, "barrel selector")]))
    objects += m.strip_objects(g)  # the field strip's bench and parts, where the gun file gives its order
    if m.ART:
        objects += m.scenery(g)
    objects.append(m.xray(g, gun, objects))
    objects.append(obj("condition readout", components=[
        {"type": "ConditionLine", "line": "Canvas/status/condition", "toggle": "Canvas/menu/back/page 4/Condition"}]))
    return {"objects": objects}
