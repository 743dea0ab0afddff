#!/usr/bin/env python3
"""Writes the managers that survive scene loads into the menu scene (content/scenes/menu.json):
the game manager with the settings of content/settings.json and the catalogue of
content/levels.json, the shared UI manager on its own canvas with the pop-up dialog, the reward
box, the out-of-bullets alert, the bullet offer and the loading panel, and the ad manager.

The rest of the menu scene is left as it is: the objects this script owns (by root name) are
replaced, the others kept in their order, and the managers come last so that their canvas draws
over the menu's. Rerun it after changing the settings, the catalogue or the dialogs' look."""
import json
import pathlib
import sys

CONTENT = pathlib.Path(__file__).resolve().parent.parent
MENU = CONTENT / "scenes" / "menu.json"
OWNED = ("GameManager", "SharedUI", "AdsManager")

PANEL = "#20262e"
SHADE = "#000000a8"
ACCENT = "#f2b33d"
LIGHT = "#f2f2f2"
MUTED = "#aeb8c2"
BUTTON = "#3a4450"


def obj(name, position=None, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def shape(size, color, kind="rounded"):
    return {"type": "SpriteRenderer", "shape": kind, "size": size, "color": color}


def text(name, position, words, size, color=LIGHT):
    return obj(name, position, components=[{"type": "Text", "text": words, "fontSize": size, "color": color}])


def button(name, position, label, calls=(), color=BUTTON, width=260, label_name="Text"):
    """A button whose face is also where presses reach it, with its label as a child text."""
    return obj(name, position, components=[shape([width, 64], color), {"type": "Button", "onClick": list(calls)}],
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


def main():
    menu = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else MENU
    scene = json.loads(menu.read_text())
    kept = [o for o in scene["objects"] if o["name"] not in OWNED]
    scene["objects"] = kept + managers()
    menu.write_text(json.dumps(scene, indent=1) + "\n")
    print("wrote", menu)


if __name__ == "__main__":
    main()
