#!/usr/bin/env python3
"""Writes the gun scenes of content/scenes/ from one description per weapon family.

The scenes share a layout: the model under "parts" (pivot, cartridge, muzzle effects), the
sounds under "sounds", the HUD and options menu under "Canvas", the trigger (tag "tr") with the
weapon controller, the part that is racked (tag "slide") and, for magazine-fed guns, the
magazine (tag "magazin"). Run it after changing a family; the JSON it writes is committed.
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "scenes"

METAL, DARK, WOOD, BRASS, COPPER = "#3b4048", "#23272e", "#7a4a26", "#c9a23a", "#b0663a"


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
    body = [obj(p["name"], p["at"], rotation=p.get("rot"), components=[sprite(p["size"], p["color"], p.get("shape", "box"))])
            for p in g["body"]]
    pivot_children = list(body)
    pivot_children += [
        obj("smoke", muzzle, components=[{"type": "ParticleSystem", "duration": 0.8, "count": 10}]),
        obj("flash", muzzle, components=[{"type": "ParticleSystem", "duration": 0.06, "count": 12}]),
    ]
    if not revolver:
        port = g["port"]
        pivot_children.append(obj("cartridge", port, tag="bullet", components=[sprite([0.5, 0.22], BRASS, "rounded", 3)],
                                  children=[obj("head", [0.3, 0], tag="bullet head",
                                                components=[{"type": "MeshRenderer", "shape": "circle", "size": [0.2, 0.2],
                                                             "color": COPPER, "sortingOrder": 4}])]))
    if magazine:
        pivot_children.append(obj("mag button", g["magButton"], components=[
            {"type": "BoxCollider2D", "size": [0.5, 0.5]}, sprite([0.35, 0.35], "#8a9099", "circle", 2)]))
    if family == "pistol":
        pivot_children.append(obj("hammer", g["hammer"], tag="hammer", rotation=30,
                                  components=[sprite([0.3, 0.7], DARK, "rounded", 2)]))
    if revolver:
        markers = [obj("bullet %d" % i, [0.45 * (i - 2), 0], tag="bull%d" % i,
                       components=[sprite([0.3, 0.3], BRASS, "circle", 3)]) for i in range(5)]
        pivot_children.append(obj("lrc1_bure", g["cylinder"], components=[
            sprite([2.6, 1.1], METAL, "rounded", 2),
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
        box(slide["collider"]), sprite(slide["size"], slide.get("color", METAL), "rounded", 1),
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
        box([1.2, 1.2]), sprite([0.25, 0.6], "#9aa0a6", "rounded", 2), weapon])

    objects = [
        obj("Main Camera", [0, 0, -10], tag="MainCamera", components=[{"type": "Camera", "orthographicSize": 5}]),
        parts,
        common_sounds(extra_sounds),
        hud(),
        obj("shells", g.get("port", [0, 0]), tag="eject shell", components=[{"type": "ParticleSystem", "duration": 0.5, "count": 3}]),
        obj("live rounds", g.get("port", [0, 0]), tag="eject bullet", components=[{"type": "ParticleSystem", "duration": 0.5, "count": 1}]),
        slide_obj,
        trigger,
    ]
    if family == "rifle" or family == "ar15":
        objects.insert(2, obj("bolt", g["boltAt"], components=[sprite([2.2, 0.4], DARK, "box", 1)]))
    if family == "ar15":
        objects += [
            obj("door cover", g["cover"], components=[
                box([1.4, 0.6]), sprite([1.4, 0.3], DARK, "box", 2),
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
            sprite([0.9, 0.35], "#b02828", "rounded", 3),
            {"type": "Animation", "clips": [clip(name + " ammo", 0.3, [
                track("", "position", [(0, [lp[0], lp[1] - 0.8, 0]), (0.3, [lp[0], lp[1], 0])])])]}]))
    if magazine:
        mag_at = g["magazine"]
        out_tracks = [track("", "position", [(0, mag_at), (0.35, [mag_at[0], mag_at[1] - 4, 0])])]
        in_tracks = [track("", "position", [(0, [mag_at[0], mag_at[1] - 4, 0]), (0.3, mag_at)])]
        objects.append(obj("magazine", mag_at, tag="magazin", rotation=g.get("magRot"), components=[
            {"type": "BoxCollider2D", "size": g["magSize"]}, sprite(g["magSize"], DARK, "rounded", -1),
            {"type": "Animation", "clips": [clip(name + " magOut", 0.35, out_tracks), clip(name + " magIn", 0.3, in_tracks)]},
            {"type": "Reload", "setttings": {"translate": True, "EndPosT": [g["magButton"][0], g["magButton"][1] - 0.15, 0]}}],
            children=[obj("top round", [0, g["magSize"][1] / 2 - 0.2], tag="magazin bullet",
                          components=[sprite([0.5, 0.2], BRASS, "rounded", 1)])]))
    return {"objects": objects}


GUNS = [
    {"file": "ak47.json", "name": "AK-47", "family": "rifle", "count": 30, "delay": 0.12, "mode": 3,
     "muzzle": [8.3, 0.55], "port": [1.4, 0.95], "trigger": [0.3, -0.8], "boltAt": [1.6, 1.0], "movable": "bolt",
     "magazine": [1.6, -1.7], "magRot": -12, "magSize": [1.1, 2.4], "magButton": [0.9, -0.15],
     "slide": {"at": [3.1, 1.1], "size": [0.7, 0.45], "collider": [1.0, 0.9]},
     "body": [
         {"name": "stock", "at": [-3.9, 0.2], "size": [3.4, 1.2], "color": WOOD, "rot": -4},
         {"name": "receiver", "at": [0.6, 0.6], "size": [6.0, 1.3], "color": METAL},
         {"name": "barrel", "at": [5.8, 0.55], "size": [5.0, 0.3], "color": DARK},
         {"name": "handguard", "at": [4.6, 0.35], "size": [2.6, 0.7], "color": WOOD, "shape": "rounded"},
         {"name": "grip", "at": [-1.4, -1.0], "size": [0.9, 2.0], "color": WOOD, "rot": 18, "shape": "rounded"}]},
    {"file": "pistol.json", "name": "Pistol", "family": "pistol", "count": 7, "delay": 0.12, "mode": 2,
     "muzzle": [4.1, 1.2], "port": [1.2, 1.55], "trigger": [0.1, -0.3], "movable": "slide", "hammer": [-2.2, 1.5],
     "magazine": [-1.2, -1.6], "magRot": -14, "magSize": [1.1, 2.6], "magButton": [-0.95, 0.2],
     "slide": {"at": [0.9, 1.2], "size": [6.2, 1.0], "collider": [6.2, 1.0], "color": "#596069"},
     "body": [
         {"name": "frame", "at": [0.6, 0.55], "size": [5.6, 0.6], "color": DARK},
         {"name": "grip", "at": [-1.3, -1.4], "size": [1.5, 3.2], "color": WOOD, "rot": -14, "shape": "rounded"},
         {"name": "trigger guard", "at": [0.2, -0.4], "size": [1.6, 0.2], "color": DARK}]},
    {"file": "ar15.json", "name": "AR-15", "family": "ar15", "count": 30, "delay": 0.1, "mode": 3,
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
    {"file": "shotgun.json", "name": "Shotgun", "family": "shotgun", "count": 6, "delay": 0.3, "mode": 2,
     "muzzle": [8.3, 0.85], "port": [1.4, 1.0], "trigger": [0.0, -0.6], "movable": "slide", "loadPort": [1.4, -0.2],
     "slide": {"at": [1.6, 1.05], "size": [1.8, 0.4], "collider": [1.8, 0.8], "fields": {"isShotgun": True}},
     "body": [
         {"name": "stock", "at": [-3.2, 0.3], "size": [3.8, 1.3], "color": DARK, "rot": -5, "shape": "rounded"},
         {"name": "receiver", "at": [0.8, 0.65], "size": [4.4, 1.2], "color": METAL},
         {"name": "barrel", "at": [5.6, 0.85], "size": [5.6, 0.4], "color": DARK},
         {"name": "tube", "at": [5.0, 0.3], "size": [4.4, 0.35], "color": METAL},
         {"name": "grip", "at": [-1.6, -0.8], "size": [0.9, 1.8], "color": DARK, "rot": 22, "shape": "rounded"}]},
    {"file": "pump.json", "name": "Pump Shotgun", "family": "pump", "count": 6, "delay": 0.3, "mode": 2,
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
