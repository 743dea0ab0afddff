#!/usr/bin/env python3
"""Writes the gun scenes of content/scenes/ from one description per weapon family.

The scenes share a layout: the model under "parts" (pivot, cartridge, muzzle effects), the
sounds under "sounds", the HUD and options menu under "Canvas", the trigger (tag "tr") with the
weapon controller, the part that is racked (tag "slide") and, for magazine-fed guns, the
magazine (tag "magazin"). Run it after changing a family; the JSON it writes is committed.

ART=1 in the environment also names the SVG artwork of content/art/ (written by make_art.py)
on each part's renderer, with the size of the art's box, and adds the backdrop and the floor;
without it the scenes keep their flat shapes, for an engine that does not draw art.
"""
import json
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_art  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "scenes"

METAL, DARK, WOOD, BRASS, COPPER = "#3b4048", "#23272e", "#7a4a26", "#c9a23a", "#b0663a"

ART = os.environ.get("ART", "0") == "1"
PIECES = {gun: table for gun, (table, _) in make_art.pieces().items()}
ROUNDS = make_art.ROUNDS
FLOOR_Y = -3.9  # world height of the bench top the cases land on


def with_art(renderer, gun, part):
    """The renderer drawing a part's art over its box instead of a flat shape (when ART is on)."""
    if not ART:
        return renderer
    info = PIECES[gun][part]
    if not (make_art.ART / info["art"]).is_file():
        sys.exit(f"{gun}: the art of {part!r}, content/art/{info['art']}, is missing: run make_art.py")
    return dict(renderer, art=info["art"], size=info["size"])


def with_local_art(renderer, file, size):
    return dict(renderer, art=file, size=size) if ART else renderer


def scenery():
    """The range wall behind the gun and the bench top in front of its lower edge."""
    return [obj("backdrop", [0, 0, 5], components=[dict(sprite([20, 10], "#ffffff", "box", -100), art="scene/backdrop.svg")]),
            obj("floor", [0, FLOOR_Y - 0.6, 5], components=[dict(sprite([20, 1.2], "#ffffff", "box", -50), art="scene/floor.svg")])]


def effects(g):
    """How each family's flash, smoke and cases move (the particle simulation's fields)."""
    family = g["family"]
    big = family in ("rifle", "ar15", "shotgun", "pump")
    flash = {"lifetime": 0.034, "petals": 7 if big else 6, "startSize": 1.5 if big else 0.8, "endSize": 1.8 if big else 1.0,
             "startAlpha": 1.0, "endAlpha": 0.6, "seed": 11}
    smoke = {"lifetime": 1.1, "velocity": [0.35, 0.45], "spread": 0.18, "gravity": -0.35, "drag": 0.9,
             "startSize": 0.4 if big else 0.25, "endSize": 1.1 if big else 0.7, "startAlpha": 0.35, "endAlpha": 0.0, "seed": 12}
    throw = g.get("throw", [0.6, 3.2])
    kind = {"rifle": "rifle", "ar15": "rifle", "pistol": "pistol"}.get(family, "shell")
    cases = {"lifetime": 6.0, "velocity": throw, "spread": 0.45, "gravity": 18.0, "drag": 0.1, "spin": 5400.0,
             "spinSpread": 1800.0, "hasFloor": True, "floorHeight": FLOOR_Y, "bounciness": 0.33, "friction": 0.55,
             "startSize": ROUNDS[kind][1][0], "endSize": ROUNDS[kind][1][0], "startAlpha": 1.0, "endAlpha": 1.0, "seed": 13}
    if ART:
        flash["blend"] = "additive"
    return flash, smoke, cases


def obj(name, position=None, tag=None, components=(), children=(), rotation=None, active=True, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(size, color, shape="box", order=0):
    return {"type": "SpriteRenderer", "shape": shape, "size": size, "color": color, "sortingOrder": order}


def box(size):
    return {"type": "BoxCollider", "size": [size[0], size[1], 1]}


def sound(name, kind, duration, frequency, decay, gain=1.0):
    return obj(name, components=[{"type": "AudioSource", "clip": {
        "name": name, "kind": kind, "duration": duration, "frequency": frequency, "decay": decay, "gain": gain}}])


def clip(name, length, tracks=()):
    return {"name": name, "length": length, "tracks": list(tracks)}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def hud():
    menu = obj("menu", active=False, position=[640, 360], children=[obj("back", children=[
        obj("Smoke", [-200, 80], components=[{"type": "Toggle", "isOn": True}]),
        obj("Vibration", [-200, 20], components=[{"type": "Toggle"}]),
        obj("Shake", [-200, -40], components=[{"type": "Toggle"}]),
        obj("slider", [0, -120], components=[{"type": "Slider", "minValue": 1, "maxValue": 4, "value": 1}]),
    ])])
    status = obj("status", children=[
        obj("Text", [1180, 660], tag="text", components=[{"type": "Text", "text": "0", "fontSize": 48}]),
    ])
    return obj("Canvas", components=[{"type": "Canvas"}], children=[menu, status])


def common_sounds(extra=()):
    return obj("sounds", children=[
        sound("fire", "noise", 0.45, 2500, 0.12, 1.0),
        sound("no ammo", "click", 0.06, 2200, 0.02, 0.6),
        sound("rep pull", "metal", 0.15, 900, 0.05, 0.5),
        sound("rep release", "metal", 0.18, 1200, 0.06, 0.6),
        sound("eject shell sound main", "metal", 0.25, 3200, 0.08, 0.35),
        *extra,
    ])


def gun_scene(g):
    name = g["name"]
    family = g["family"]
    revolver = family == "revolver"
    shotgun = family in ("shotgun", "pump")
    magazine = family in ("rifle", "pistol", "ar15")
    muzzle = g["muzzle"]

    # The model: body sprites first, then the moving parts on top.
    gun = g["file"][:-len(".json")]
    flash_fx, smoke_fx, case_fx = effects(g)
    body = [obj(p["name"], p["at"], rotation=p.get("rot"),
                components=[with_art(sprite(p["size"], p["color"], p.get("shape", "box")), gun, p["name"])])
            for p in g["body"]]
    pivot_children = list(body)
    pivot_children += [
        obj("smoke", muzzle, components=[dict({"type": "ParticleSystem", "duration": 0.8, "count": 10}, **smoke_fx)]),
        obj("flash", muzzle, components=[dict({"type": "ParticleSystem", "duration": 0.06, "count": 12}, **flash_fx)]),
    ]
    if not revolver:
        port = g["port"]
        pivot_children.append(obj("cartridge", port, tag="bullet",
                                  components=[with_art(sprite([0.5, 0.22], BRASS, "rounded", 3), gun, "cartridge")],
                                  children=[obj("head", [0.3, 0], tag="bullet head",
                                                components=[with_art({"type": "MeshRenderer", "shape": "circle", "size": [0.2, 0.2],
                                                                      "color": COPPER, "sortingOrder": 4}, gun, "bullet")])]))
    if magazine:
        pivot_children.append(obj("mag button", g["magButton"], components=[
            {"type": "BoxCollider2D", "size": [0.5, 0.5]}, with_art(sprite([0.35, 0.35], "#8a9099", "circle", 2), gun, "mag button")]))
    if family == "pistol":
        pivot_children.append(obj("hammer", g["hammer"], tag="hammer", rotation=30,
                                  components=[with_art(sprite([0.3, 0.7], DARK, "rounded", 2), gun, "hammer")]))
    if revolver:
        markers = [obj("bullet %d" % i, [0.45 * (i - 2), 0], tag="bull%d" % i,
                       components=[with_art(sprite([0.3, 0.3], BRASS, "circle", 3), gun, "chamber")]) for i in range(5)]
        pivot_children.append(obj("lrc1_bure", g["cylinder"], components=[
            with_art(sprite([2.6, 1.1], METAL, "rounded", 2), gun, "lrc1_bure"),
            {"type": "Animator", "states": [{"name": name + " lrcbure1", "length": 0.2}], "defaultState": name + " lrcbure1"}],
            children=markers))

    fire_tracks = [track("pivot", "position", [(0, [0, 0, 0]), (0.05, [-0.25, 0.05, 0]), (0.2, [0, 0, 0])])]
    parts = obj("parts", components=[{"type": "Animation", "clips": [clip(name + " fire", 0.2, fire_tracks)]}],
                children=[obj("pivot", children=pivot_children)])

    extra_sounds = []
    if shotgun:
        extra_sounds.append(sound("ammo in", "metal", 0.2, 700, 0.07, 0.6))
    if magazine:
        extra_sounds += [sound("mag in", "metal", 0.2, 600, 0.06, 0.6), sound("mag out", "metal", 0.2, 500, 0.06, 0.5)]

    slide = g["slide"]
    slide_obj = obj("slide", slide["at"], tag="slide", rotation=slide.get("rot"), components=[
        box(slide["collider"]), with_art(sprite(slide["size"], slide.get("color", METAL), "rounded", 1), gun, "slide"),
        dict({"type": "Repertir"}, **slide.get("fields", {}))])

    weapon = {"type": "Prebacaj", "Count": g["count"], "delayedTimeMain": g["delay"], "SetModeOfFire": g["mode"],
              "recoilValue": g.get("recoil", 1.8),
              "isRifle": family == "rifle", "isPistol": family == "pistol", "isAr15": family == "ar15",
              "isShotgun": family == "shotgun", "isSemiShotgun": family == "pump", "isRevolver": revolver}
    if family == "pistol":
        weapon["pistol"] = {"withHammer": True}
    if not revolver:
        weapon["MovableRep"] = g["movable"]
    trigger = obj("trigger", g["trigger"], tag="tr", components=[
        box([1.2, 1.2]), with_art(sprite([0.25, 0.6], "#9aa0a6", "rounded", 2), gun, "trigger"), weapon])

    objects = [
        obj("Main Camera", [0, 0, -10], tag="MainCamera", components=[{"type": "Camera", "orthographicSize": 5}]),
        parts,
        common_sounds(extra_sounds),
        hud(),
        obj("shells", g.get("port", [0, 0]), tag="eject shell",
            components=[dict({"type": "ParticleSystem", "duration": 0.5, "count": 1}, **case_fx)]),
        obj("live rounds", g.get("port", [0, 0]), tag="eject bullet",
            components=[dict({"type": "ParticleSystem", "duration": 0.5, "count": 1}, **dict(case_fx, seed=14))]),
        slide_obj,
        trigger,
    ]
    if family == "rifle" or family == "ar15":
        objects.insert(2, obj("bolt", g["boltAt"], components=[with_art(sprite([2.2, 0.4], DARK, "box", 1), gun, "bolt")]))
    if family == "ar15":
        objects += [
            obj("door cover", g["cover"], components=[
                box([1.4, 0.6]), with_art(sprite([1.4, 0.3], DARK, "box", 2), gun, "door cover"),
                {"type": "Animator", "parameters": [{"name": "isClosed", "value": True}],
                 "states": [{"name": "closed"}, {"name": "open"}],
                 "transitions": [{"to": "open", "parameter": "isClosed", "value": False},
                                 {"to": "closed", "parameter": "isClosed", "value": True}],
                 "defaultState": "closed"}]),
            sound("ar15coverCloseSound", "metal", 0.12, 1800, 0.04, 0.5),
            sound("ar15coverOpenSound", "metal", 0.12, 1500, 0.04, 0.5),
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
        out_tracks = [track("", "position", [(0, mag_at), (0.35, [mag_at[0], mag_at[1] - 4, 0])])]
        in_tracks = [track("", "position", [(0, [mag_at[0], mag_at[1] - 4, 0]), (0.3, mag_at)])]
        objects.append(obj("magazine", mag_at, tag="magazin", rotation=g.get("magRot"), components=[
            {"type": "BoxCollider2D", "size": g["magSize"]}, with_art(sprite(g["magSize"], DARK, "rounded", -1), gun, "magazine"),
            {"type": "Animation", "clips": [clip(name + " magOut", 0.35, out_tracks), clip(name + " magIn", 0.3, in_tracks)]},
            {"type": "Reload", "setttings": {"translate": True, "EndPosT": [g["magButton"][0], g["magButton"][1] - 0.15, 0]}}],
            children=[obj("top round", [0, g["magSize"][1] / 2 - 0.2], tag="magazin bullet",
                          components=[with_art(sprite([0.5, 0.2], BRASS, "rounded", -2 if ART else 1), gun, "round")])]))
    if ART:
        objects += scenery()
    return {"objects": objects}


GUNS = [
    {"file": "ak47.json", "throw": [2.4, 3.4], "name": "AK-47", "family": "rifle", "count": 30, "delay": 0.12, "mode": 3,
     "muzzle": [8.3, 0.55], "port": [1.4, 0.95], "trigger": [0.3, -0.8], "boltAt": [1.6, 1.0], "movable": "bolt",
     "magazine": [1.6, -1.7], "magRot": -12, "magSize": [1.1, 2.4], "magButton": [0.9, -0.15],
     "slide": {"at": [3.1, 1.1], "size": [0.7, 0.45], "collider": [1.0, 0.9]},
     "body": [
         {"name": "stock", "at": [-3.9, 0.2], "size": [3.4, 1.2], "color": WOOD, "rot": -4},
         {"name": "receiver", "at": [0.6, 0.6], "size": [6.0, 1.3], "color": METAL},
         {"name": "barrel", "at": [5.8, 0.55], "size": [5.0, 0.3], "color": DARK},
         {"name": "handguard", "at": [4.6, 0.35], "size": [2.6, 0.7], "color": WOOD, "shape": "rounded"},
         {"name": "grip", "at": [-1.4, -1.0], "size": [0.9, 2.0], "color": WOOD, "rot": 18, "shape": "rounded"}]},
    {"file": "pistol.json", "throw": [-0.5, 3.6], "name": "Pistol", "family": "pistol", "count": 7, "delay": 0.12, "mode": 2,
     "muzzle": [4.1, 1.2], "port": [1.2, 1.55], "trigger": [0.1, -0.3], "movable": "slide", "hammer": [-2.2, 1.5],
     "magazine": [-1.2, -1.6], "magRot": -14, "magSize": [1.1, 2.6], "magButton": [-0.95, 0.2],
     "slide": {"at": [0.9, 1.2], "size": [6.2, 1.0], "collider": [6.2, 1.0], "color": "#596069"},
     "body": [
         {"name": "frame", "at": [0.6, 0.55], "size": [5.6, 0.6], "color": DARK},
         {"name": "grip", "at": [-1.3, -1.4], "size": [1.5, 3.2], "color": WOOD, "rot": -14, "shape": "rounded"},
         {"name": "trigger guard", "at": [0.2, -0.4], "size": [1.6, 0.2], "color": DARK}]},
    {"file": "ar15.json", "throw": [-1.3, 3.0], "name": "AR-15", "family": "ar15", "count": 30, "delay": 0.1, "mode": 3,
     "muzzle": [8.4, 0.75], "port": [1.0, 1.0], "trigger": [-0.2, -0.7], "boltAt": [1.2, 1.05], "movable": "bolt",
     "cover": [1.0, 0.75],
     "magazine": [1.0, -1.6], "magRot": -6, "magSize": [1.0, 2.2], "magButton": [0.8, 0.05],
     "slide": {"at": [-1.8, 1.6], "size": [0.8, 0.4], "collider": [1.1, 0.8]},
     "body": [
         {"name": "stock", "at": [-5.4, 0.5], "size": [3.0, 1.1], "color": DARK, "shape": "rounded"},
         {"name": "buffer tube", "at": [-3.4, 0.9], "size": [1.6, 0.5], "color": DARK},
         {"name": "receiver", "at": [0.2, 0.75], "size": [5.2, 1.3], "color": METAL},
         {"name": "carry handle", "at": [0.4, 1.75], "size": [3.0, 0.35], "color": DARK},
         {"name": "handguard", "at": [4.4, 0.75], "size": [3.0, 0.9], "color": DARK, "shape": "rounded"},
         {"name": "barrel", "at": [6.8, 0.75], "size": [3.2, 0.28], "color": DARK},
         {"name": "grip", "at": [-1.6, -0.9], "size": [0.9, 1.9], "color": DARK, "rot": 20, "shape": "rounded"}]},
    {"file": "shotgun.json", "throw": [0.8, 3.0], "name": "Shotgun", "family": "shotgun", "count": 6, "delay": 0.3, "mode": 2,
     "muzzle": [8.3, 0.85], "port": [1.4, 1.0], "trigger": [0.0, -0.6], "movable": "slide", "loadPort": [1.4, -0.2],
     "slide": {"at": [1.6, 1.05], "size": [1.8, 0.4], "collider": [1.8, 0.8], "fields": {"isShotgun": True}},
     "body": [
         {"name": "stock", "at": [-3.2, 0.3], "size": [3.8, 1.3], "color": DARK, "rot": -5, "shape": "rounded"},
         {"name": "receiver", "at": [0.8, 0.65], "size": [4.4, 1.2], "color": METAL},
         {"name": "barrel", "at": [5.6, 0.85], "size": [5.6, 0.4], "color": DARK},
         {"name": "tube", "at": [5.0, 0.3], "size": [4.4, 0.35], "color": METAL},
         {"name": "grip", "at": [-1.6, -0.8], "size": [0.9, 1.8], "color": DARK, "rot": 22, "shape": "rounded"}]},
    {"file": "pump.json", "throw": [0.6, 3.2], "name": "Pump Shotgun", "family": "pump", "count": 6, "delay": 0.3, "mode": 2,
     "muzzle": [8.3, 0.85], "port": [1.2, 1.0], "trigger": [0.0, -0.6], "movable": "slide", "loadPort": [1.4, -0.2],
     "slide": {"at": [4.4, 0.3], "size": [2.4, 0.7], "collider": [2.4, 0.9], "color": WOOD, "fields": {"isSemiShotgun": True}},
     "body": [
         {"name": "stock", "at": [-3.2, 0.3], "size": [3.8, 1.3], "color": WOOD, "rot": -5, "shape": "rounded"},
         {"name": "receiver", "at": [0.8, 0.65], "size": [4.4, 1.2], "color": METAL},
         {"name": "barrel", "at": [5.6, 0.85], "size": [5.6, 0.4], "color": DARK},
         {"name": "tube", "at": [5.6, 0.3], "size": [5.0, 0.35], "color": METAL},
         {"name": "grip", "at": [-1.6, -0.8], "size": [0.9, 1.8], "color": WOOD, "rot": 22, "shape": "rounded"}]},
    {"file": "revolver.json", "name": "Revolver", "family": "revolver", "count": 5, "delay": 0.2, "mode": 2,
     "muzzle": [5.0, 1.1], "trigger": [-0.3, -0.5], "cylinder": [-0.2, 0.7],
     "slide": {"at": [-2.0, 1.5], "rot": 30, "size": [0.35, 0.8], "collider": [0.9, 0.9], "color": DARK,
               "fields": {"isRevolver": True}},
     "body": [
         {"name": "frame", "at": [-0.4, 0.7], "size": [3.8, 1.4], "color": METAL, "shape": "rounded"},
         {"name": "barrel", "at": [2.9, 1.1], "size": [4.2, 0.5], "color": METAL},
         {"name": "grip", "at": [-2.2, -1.2], "size": [1.4, 2.8], "color": WOOD, "rot": -20, "shape": "rounded"},
         {"name": "trigger guard", "at": [-0.3, -0.35], "size": [1.4, 0.2], "color": DARK}]},
]


def main():
    for g in GUNS:
        path = OUT / g["file"]
        path.write_text(json.dumps(gun_scene(g), indent=1) + "\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
