#!/usr/bin/env python3
"""Writes the menu scene (content/scenes/menu.json, build index 0): the gun carousel of every gun
in content/levels.json, each shown by its own menu picture (content/art/menu/FILE.svg, FILE the
name of its scene file in content/build.json) and launched by its build index; the menu's buttons
and the information panel; and the managers that survive scene loads: the game manager with the
settings of content/settings.json and that catalogue, the shared UI manager on its own canvas
with the pop-up dialog, the reward box, the out-of-bullets alert, the bullet offer and the
loading panel, and the ad manager. The managers come last so that their canvas draws over the
menu's. Rerun it after changing the settings, the catalogue, the build list or the look."""
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from scene_objects import obj  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parent.parent
MENU = CONTENT / "scenes" / "menu.json"

PANEL = "#20262e"
SHADE = "#000000a8"
ACCENT = "#f2b33d"
LIGHT = "#f2f2f2"
MUTED = "#aeb8c2"
BUTTON = "#3a4450"
# The layout is 720 high; a phone held sideways shows it 390 px high (a scale of 0.54), where a
# finger wants 44 px or more: 88 keeps the buttons at 47 px there.
BUTTON_HEIGHT = 88


def shape(size, color, kind="rounded"):
    return {"type": "SpriteRenderer", "shape": kind, "size": size, "color": color}


def text(name, position, words, size, color=LIGHT):
    return obj(name, position, components=[{"type": "Text", "text": words, "fontSize": size, "color": color}])


def button(name, position, label, calls=(), color=BUTTON, width=260, label_name="Text"):
    """A button whose face is also where presses reach it, with its label as a child text."""
    return obj(name, position, components=[shape([width, BUTTON_HEIGHT], color), {"type": "Button", "onClick": list(calls)}],
               children=[text(label_name, [0, 0], label, 26)])


def call(target, method):
    return {"target": target, "method": method}


def shade():
    # Under the dialog, over the scene: the screen dims and presses stop here.
    return obj("shade", [0, 0], components=[shape([1600, 900], SHADE, "box"), {"type": "Button"}])


def panel_animator():
    # Timing only: the panel's completion waits for these states to play through.
    return {"type": "Animator", "states": [{"name": "Show", "length": 0.25}, {"name": "Hide", "length": 0.2}],
            "defaultState": "Hide"}


def pop_up():
    path = "SharedUI/PopUp"
    return obj("PopUp", [640, 360], active=False, components=[
        {"type": "PopUpPanel", "anim": path, "_titleTxt": path + "/Title", "_messageTxt": path + "/Message",
         "_buttons": [{"button": path + "/Buttons/Button 0"}, {"button": path + "/Buttons/Button 1"}]},
        panel_animator(),
    ], children=[
        shade(),
        obj("Panel", [0, 0], components=[shape([640, 340], PANEL)]),
        text("Title", [0, 110], "", 40, ACCENT),
        text("Message", [0, 30], "", 28),
        obj("Buttons", [0, -100], children=[
            button("Button 0", [-150, 0], "No"),
            button("Button 1", [150, 0], "Yes", color="#2f7d4f"),
        ]),
    ])


def reward_box():
    path = "SharedUI/Reward"
    return obj("Reward", [640, 360], active=False, components=[
        {"type": "RewardPannelScript", "headerTxt": path + "/Header", "titleTxt": path + "/Title",
         "messageTxt": path + "/Message"},
    ], children=[
        shade(),
        obj("Panel", [0, 0], components=[shape([720, 380], PANEL)]),
        text("Header", [0, 130], "", 44, ACCENT),
        text("Title", [0, 55], "", 34),
        text("Message", [0, -10], "", 24, MUTED),
        button("OK", [0, -120], "OK", [call(path, "OkButton")], color="#2f7d4f"),
    ])


def bullet_offer(name, behaviour, header, extra_fields, decline_label, decline_text_name):
    path = "SharedUI/" + name
    fields = {"type": behaviour, "bulletTxt": path + "/Bullets Text"}
    fields.update(extra_fields(path))
    return obj(name, [640, 360], active=False, components=[fields], children=[
        shade(),
        obj("Panel", [0, 0], components=[shape([720, 400], PANEL)]),
        text("Header", [0, 140], header, 40, ACCENT),
        text("Message", [0, 70], "Watch a short video to get", 26, MUTED),
        text("Bullets Text", [0, 10], "", 48),
        button("Accept", [150, -120], "WATCH VIDEO", [call(path, "OnPositive")], color="#2f7d4f"),
        button("Decline", [-150, -120], decline_label, [call(path, "OnNegative")], label_name=decline_text_name),
    ])


def loading_panel():
    return obj("LoadingPanel", [640, 360], active=False, components=[{"type": "CanvasGroup", "alpha": 0}], children=[
        obj("Backdrop", [0, 0], components=[shape([1600, 900], "#000000", "box"), {"type": "Button"}]),
        text("Text", [0, 0], "Loading...", 40),
    ])


def shared_ui():
    return obj("SharedUI", components=[
        {"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720},
        {"type": "SharedUIManager", "_rewardPannelScript": "SharedUI/Reward", "_popUP": "SharedUI/PopUp",
         "_alertPannelScript": "SharedUI/BulletAlert", "_addMoreBullets": "SharedUI/AddMoreBullets",
         "_LoadingPanel": "SharedUI/LoadingPanel", "_canvasGroup": "SharedUI/LoadingPanel"},
    ], children=[
        bullet_offer("AddMoreBullets", "AddMoreBullets", "MORE BULLETS", lambda p: {}, "NO THANKS", "Text"),
        bullet_offer("BulletAlert", "BulletAlertPannelScript", "OUT OF BULLETS", lambda p: {"homeTxt": p + "/Decline/Home Text"},
                     "CANCEL", "Home Text"),
        pop_up(),
        reward_box(),
        loading_panel(),
    ])


def game_manager():
    settings = json.loads((CONTENT / "settings.json").read_text())
    levels = json.loads((CONTENT / "levels.json").read_text())
    return obj("GameManager", components=[{"type": "GameManager", "_gameSettings": settings, "_levelScriptable": levels}])


def ads_manager():
    return obj("AdsManager", components=[{"type": "AdsManager"}])


def managers():
    return [game_manager(), shared_ui(), ads_manager()]


def menu_guns():
    """(scene name, build index, menu picture, picture's aspect) of each gun of the catalogue."""
    build = json.loads((CONTENT / "build.json").read_text())["scenes"]
    index = {e["name"]: (i, pathlib.Path(e["file"]).stem) for i, e in enumerate(build)}
    guns = []
    for level in json.loads((CONTENT / "levels.json").read_text())["_levelList"]:
        name = level["_sceneName"]
        if name not in index:
            sys.exit(f"levels.json: {name} is not in build.json")
        i, stem = index[name]
        art = f"menu/{stem}.svg"
        box = re.search(r'viewBox="([^"]+)"', (CONTENT / "art" / art).read_text()).group(1).split()
        guns.append((name, i, art, float(box[3]) / float(box[2])))
    return guns


def carousel(guns):
    items = []
    for k, (name, index, art, aspect) in enumerate(guns):
        # As large as fits between the arrows and under the title.
        w = min(760.0, 300.0 / aspect)
        h = round(w * aspect, 1)
        items.append(obj(name, [640, 400], active=k == 0, components=[
            {"type": "SpriteRenderer", "art": art, "size": [round(w, 1), h], "color": "#ffffff"},
            {"type": "Button", "onClick": [{"target": "Menu Scripts", "method": "transfermyLoadLevel", "intArgument": index}]},
        ], children=[text("Name", [0, -h / 2 - 36], name, 36)]))
    return obj("Guns", children=items)


def round_button(name, position, label, target, method):
    return obj(name, position, components=[shape([96, 96], BUTTON, "circle"), {"type": "Button", "onClick": [call(target, method)]}],
               children=[text("Text", [0, 0], label, 44)])


def info_panel():
    lines = ["Pick a gun and handle it by touch: the trigger or the fire button shoots,",
             "drag the slide or the charging handle to work the action, tap the magazine",
             "to swap it, flip the selector between LOCK, SEMI and AUTO.",
             "Every shot spends one bullet of your stock."]
    content = obj("Content", [0, 0], active=False, children=[
        obj("shade", [0, 0], components=[shape([1600, 900], SHADE, "box"), {"type": "Button"}]),
        obj("Panel", [0, 0], components=[shape([860, 440], PANEL)]),
        text("Title", [0, 160], "SLIDELOCK", 44, ACCENT),
    ] + [text(f"Line {i}", [0, 90 - 40 * i], line, 22) for i, line in enumerate(lines)] + [
        text("Credit", [0, -90], "Made by Quillmoor", 22, MUTED),
        button("Close", [0, -165], "CLOSE", [call("Menu Scripts", "ShowHideInfoPanel")]),
    ])
    animator = {"type": "Animator", "states": [{"name": "Hidden", "length": 0.2}, {"name": "Shown", "length": 0.2}],
                "parameters": [{"name": "ShowInfoPanel", "value": False}],
                "transitions": [{"from": "", "to": "Shown", "parameter": "ShowInfoPanel", "value": True},
                                {"from": "", "to": "Hidden", "parameter": "ShowInfoPanel", "value": False}],
                "defaultState": "Hidden"}
    return obj("Info Panel", [640, 360], components=[animator], children=[content])


def menu_canvas(guns):
    # The side buttons share the bottom row with PLAY; QUIT sits apart in the top corner.
    row = [("More Games", 150, "MORE GAMES", "MoreApps"), ("Rate", 385, "RATE US", "RateApp"),
           ("Privacy", 895, "PRIVACY", "PrivacyPolicyLink"), ("Info", 1130, "INFO", "ShowHideInfoPanel")]
    children = [
        text("title", [640, 665], "SLIDELOCK", 64),
        carousel(guns),
        round_button("Prev", [120, 400], "<", "Menu Scripts", "Prev"),
        round_button("Next", [1160, 400], ">", "Menu Scripts", "Next"),
        button("Play", [640, 135], "PLAY", [call("Menu Scripts", "LoadLevelPlay")], color="#2f7d4f", width=240),
        text("Bullets Txt", [1150, 665], "", 28),
        button("Add Bullets", [1150, 580], "+ BULLETS", [call("Menu Scripts", "ShowAddMoreBullets")], color="#8a5a12", width=200),
        button("Quit", [110, 665], "QUIT", [call("Menu Scripts", "AppQuit")], color="#6a2f2f", width=160),
    ]
    children += [button(n, [x, 135], label, [call("Menu Scripts", m)], width=210) for n, x, label, m in row]
    children.append(info_panel())
    return obj("Canvas", components=[{"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720}], children=children)


def menu_scripts(guns):
    return obj("Menu Scripts", components=[
        {"type": "StartSceneCS"},
        {"type": "GunSelection", "listOgGun": [{"gun": "Canvas/Guns/" + name} for name, _, _, _ in guns],
         "addMoreBulletsButton": "Canvas/Add Bullets"},
        {"type": "UIManagerForMainScene", "bulletsTxt": "Canvas/Bullets Txt", "DeveloperName": "Quillmoor"},
    ])


def menu_scene():
    guns = menu_guns()
    camera = obj("Main Camera", [0, 0, -10], tag="MainCamera", components=[{"type": "Camera", "orthographicSize": 5}])
    backdrop = obj("backdrop", [0, 0, 5], components=[
        {"type": "SpriteRenderer", "art": "scene/backdrop.svg", "size": [20, 10], "sortingOrder": -100}])
    return {"objects": [camera, backdrop, menu_canvas(guns), menu_scripts(guns)] + managers()}


def main():
    menu = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else MENU
    menu.write_text(json.dumps(menu_scene(), indent=1) + "\n")
    print("wrote", menu)


if __name__ == "__main__":
    main()
