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
OUTLINE = "#0b0d10d0"  # the rim of a word that stands on the backdrop rather than on a plate
# The layout is 720 high; a phone held sideways shows it 390 px high (a scale of 0.54), where a
# finger wants 44 px or more: 88 keeps the buttons at 47 px there.
BUTTON_HIGH = 88
# Dialogs keep inside the middle of the screen, clear of the menu's top and bottom rows and of a
# gun scene's HUD in its corners, so whatever they do not cover stays whole.
DIALOG = [600, 340]
# The shade under a dialog covers the widest (past 21:9) and the tallest (4:3) screens.
SHADE_SIZE = [2400, 1400]
# Anchor points: the corners and edges of the screen that a part keeps to.
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, LEFT, RIGHT = [0, 0], [0.5, 0], [1, 0], [0, 0.5], [1, 0.5]
TOP_LEFT, TOP, TOP_RIGHT = [0, 1], [0.5, 1], [1, 1]


def shape(size, color, kind="rounded"):
    return {"type": "SpriteRenderer", "shape": kind, "size": size, "color": color}


def text(name, position, words, size, color=LIGHT, outline=False, corner=None):
    t = {"type": "Text", "text": words, "fontSize": size, "color": color}
    if outline:
        t["outline"] = OUTLINE
    return obj(name, position, components=[t] + anchored(corner))


def anchored(corner):
    return [{"type": "Anchor", "point": corner}] if corner else []


def button(name, position, label, calls=(), color=BUTTON, width=260, label_name="Text", corner=None):
    """A button whose face is also where presses reach it, with its label as a child text."""
    return obj(name, position, components=[shape([width, BUTTON_HIGH], color), {"type": "Button", "onClick": list(calls)}]
               + anchored(corner), children=[text(label_name, [0, 0], label, 26)])


def call(target, method):
    return {"target": target, "method": method}


# The menu's sounds, under the shared canvas so that they go on playing over a scene load and the
# dialogs reach them in every scene: synthesised as the gun scenes' are (engine/audio/AudioClip.h).
SOUNDS = "SharedUI/sounds"


def ui_sound(name, duration, layers, peak, seed):
    clip = {"name": name, "duration": duration, "peak": peak, "seed": seed, "layers": layers}
    return obj(name, components=[{"type": "AudioSource", "clip": clip, "group": "interface"}, {"type": "UiSound"}])


def ring(start, partials, gain=1.0):
    return {"source": "white", "start": start, "decay": 0.0003, "filter": "highpass", "cutoff": 1200, "gain": gain,
            "modes": [{"frequency": f, "decay": d, "gain": g} for f, d, g in partials]}


def menu_sounds():
    """The carousel's step (a light detent click), PLAY (a slide racked home), a dialog opening (a
    short rising breath of air and a tick) and closing (a falling one), and the reward (a bright
    three-note chime over a ring of brass)."""
    def swell(start, length, centre, gain):
        return {"source": "white", "start": start, "attack": length * 0.6, "decay": length * 0.4, "envelope": "linear",
                "filter": "bandpass", "cutoff": centre, "q": 1.0, "stages": 2, "gain": gain}
    def note(start, f, gain):
        return {"source": "sine", "start": start, "frequency": f, "attack": 0.002, "decay": 0.22, "gain": gain}
    return obj("sounds", children=[
        ui_sound("step", 0.05, [ring(0, ((2600, 0.004, 1.0), (4100, 0.003, 0.5))),
                                {"source": "white", "decay": 0.0006, "filter": "highpass", "cutoff": 3000, "gain": 0.3}], 0.3, 201),
        ui_sound("play", 0.3, [swell(0, 0.06, 2200, 0.4), ring(0.06, ((2300, 0.008, 1.0), (3500, 0.006, 0.7), (5200, 0.004, 0.4))),
                               {"source": "sine", "start": 0.06, "frequency": 170, "endFrequency": 100, "glide": 0.04,
                                "attack": 0.0005, "decay": 0.03, "gain": 0.8}], 0.5, 202),
        ui_sound("open", 0.16, [swell(0, 0.1, 1400, 0.5), ring(0.1, ((3000, 0.004, 1.0), (4600, 0.003, 0.4)), 0.5)], 0.3, 203),
        ui_sound("close", 0.14, [swell(0, 0.08, 900, 0.5), ring(0.08, ((2200, 0.004, 1.0), (3400, 0.003, 0.4)), 0.5)], 0.3, 204),
        ui_sound("reward", 0.7, [note(0, 880, 0.6), note(0.09, 1108.7, 0.6), note(0.18, 1318.5, 0.7),
                                 ring(0.18, ((4200, 0.05, 1.0), (6100, 0.035, 0.5)), 0.4)], 0.5, 205),
    ])


def dialog_sounds(opening="open"):
    return {"type": "UiSound", "showSound": f"{SOUNDS}/{opening}", "hideSound": f"{SOUNDS}/close"}


def shade():
    # Under the dialog, over the scene: the screen dims and presses stop here.
    return obj("shade", [0, 0], components=[shape(SHADE_SIZE, SHADE, "box"), {"type": "Button"}])


def panel_animator():
    # Timing only: the panel's completion waits for these states to play through.
    return {"type": "Animator", "states": [{"name": "Show", "length": 0.25}, {"name": "Hide", "length": 0.2}],
            "defaultState": "Hide"}


def pop_up():
    path = "SharedUI/PopUp"
    return obj("PopUp", [640, 360], active=False, components=[
        {"type": "PopUpPanel", "anim": path, "_titleTxt": path + "/Title", "_messageTxt": path + "/Message",
         "_buttons": [{"button": path + "/Buttons/Button 0"}, {"button": path + "/Buttons/Button 1"}]},
        panel_animator(), dialog_sounds(),
    ], children=[
        shade(),
        obj("Panel", [0, 0], components=[shape(DIALOG, PANEL)]),
        text("Title", [0, 105], "", 40, ACCENT),
        text("Message", [0, 35], "", 28),
        obj("Buttons", [0, -95], children=[
            button("Button 0", [-145, 0], "No", width=250),
            button("Button 1", [145, 0], "Yes", color="#2f7d4f", width=250),
        ]),
    ])


def reward_box():
    path = "SharedUI/Reward"
    return obj("Reward", [640, 360], active=False, components=[
        {"type": "RewardPannelScript", "headerTxt": path + "/Header", "titleTxt": path + "/Title",
         "messageTxt": path + "/Message"}, dialog_sounds("reward"),
    ], children=[
        shade(),
        obj("Panel", [0, 0], components=[shape(DIALOG, PANEL)]),
        text("Header", [0, 118], "", 44, ACCENT),
        text("Title", [0, 58], "", 34),
        text("Message", [0, 8], "", 24, MUTED),
        button("OK", [0, -100], "OK", [call(path, "OkButton")], color="#2f7d4f"),
    ])


def bullet_offer(name, behaviour, header, extra_fields, decline_label, decline_text_name):
    path = "SharedUI/" + name
    fields = {"type": behaviour, "bulletTxt": path + "/Bullets Text"}
    fields.update(extra_fields(path))
    return obj(name, [640, 360], active=False, components=[fields, dialog_sounds()], children=[
        shade(),
        obj("Panel", [0, 0], components=[shape(DIALOG, PANEL)]),
        text("Header", [0, 118], header, 40, ACCENT),
        text("Message", [0, 62], "Watch a short video to get", 26, MUTED),
        text("Bullets Text", [0, 8], "", 48),
        button("Accept", [145, -100], "WATCH VIDEO", [call(path, "OnPositive")], color="#2f7d4f", width=250),
        button("Decline", [-145, -100], decline_label, [call(path, "OnNegative")], label_name=decline_text_name, width=250),
    ])


def loading_panel():
    return obj("LoadingPanel", [640, 360], active=False, components=[{"type": "CanvasGroup", "alpha": 0}], children=[
        obj("Backdrop", [0, 0], components=[shape(SHADE_SIZE, "#000000", "box"), {"type": "Button"}]),
        text("Text", [0, 0], "Loading...", 40),
    ])


def shared_ui():
    return obj("SharedUI", components=[
        {"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720},
        {"type": "SharedUIManager", "_rewardPannelScript": "SharedUI/Reward", "_popUP": "SharedUI/PopUp",
         "_alertPannelScript": "SharedUI/BulletAlert", "_addMoreBullets": "SharedUI/AddMoreBullets",
         "_LoadingPanel": "SharedUI/LoadingPanel", "_canvasGroup": "SharedUI/LoadingPanel"},
        # The player's volumes from the first frame, and the dialogs' words as large as the
        # player's text size has them (centred, they are never mirrored).
        {"type": "ComfortSettings"}, {"type": "HudLayoutOptions", "mirrors": False},
    ], children=[
        bullet_offer("AddMoreBullets", "AddMoreBullets", "MORE BULLETS", lambda p: {}, "NO THANKS", "Text"),
        bullet_offer("BulletAlert", "BulletAlertPannelScript", "OUT OF BULLETS", lambda p: {"homeTxt": p + "/Decline/Home Text"},
                     "CANCEL", "Home Text"),
        pop_up(),
        reward_box(),
        loading_panel(),
        menu_sounds(),
    ])


def game_manager():
    # The game manager names the content's one settings file and one catalogue (paths relative to
    # the content folder); the game reads and checks them when the menu loads.
    return obj("GameManager", components=[{"type": "GameManager", "_gameSettings": "settings.json",
                                           "_levelScriptable": "levels.json"}])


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


CAROUSEL_AT = [640, 400]
# Every gun's name at one height: on the bench, below the foot of the wall (about 280 px up)
# and above the bottom row of buttons, whose edge of the screen it keeps to.
NAME_Y = 222
# Each gun's plate under its name: the name, and under it where its page is ("3 / 17").
PLATE = [520, 84]
PLATE_COLOR = "#20262ec8"
# What a finger swipes to page through the guns: the carousel between the arrows.
SWIPE_AREA = [900, 300]
# From one page to the next while a swipe shows two: the widest picture and a gap, so the next
# gun comes into view from the side as soon as the finger moves.
PAGE_WIDTH = 880
# What covers the carousel while it is shown: the menu's panels and the shared dialogs. The keys
# leave the carousel alone then, as the shade under each keeps presses from it.
COVERS = ["Canvas/Info Panel/Content", "Canvas/Hints and Keys/Content", "SharedUI/PopUp", "SharedUI/Reward",
          "SharedUI/BulletAlert", "SharedUI/AddMoreBullets", "SharedUI/LoadingPanel"]


def carousel_item(name, index, k, aspect):
    """A gun's page: its picture (given to the renderer by the carousel when the page comes
    near, so nothing here names the art), a tap launching its build index, and its plate."""
    # As large as fits between the arrows, under the title and over the name.
    w = min(760.0, 280.0 / aspect)
    h = round(w * aspect, 1)
    y = NAME_Y - CAROUSEL_AT[1]
    return obj(name, CAROUSEL_AT, active=k == 0, components=[
        {"type": "SpriteRenderer", "size": [round(w, 1), h], "color": "#ffffff"},
        {"type": "Button", "onClick": [{"target": "Menu Scripts", "method": "transfermyLoadLevel", "intArgument": index}]},
    ], children=[obj("Plate", [0, y], components=[shape(PLATE, PLATE_COLOR)] + anchored(BOTTOM),
                     children=[text("Position", [0, -25], "", 24, MUTED)]),
                 text("Name", [0, y + 14], name, 34, outline=True, corner=BOTTOM)])


def carousel(guns):
    return obj("Guns", children=[carousel_item(name, index, k, aspect) for k, (name, index, art, aspect) in enumerate(guns)])


def carousel_entries(guns):
    return [{"gun": f"Canvas/Guns/{name}", "art": art, "position": f"Canvas/Guns/{name}/Plate/Position"}
            for name, _, art, _ in guns]


def round_button(name, position, label, target, method, corner=None):
    calls = [call(target, method), call(f"{SOUNDS}/step", "Play")]
    return obj(name, position, components=[shape([96, 96], BUTTON, "circle"), {"type": "Button", "onClick": calls}]
               + anchored(corner), children=[text("Text", [0, 0], label, 44)])


def info_panel():
    lines = ["Pick a gun and handle it by touch: the trigger or the fire",
             "button shoots, drag the slide or the charging handle to work",
             "the action, tap the magazine to swap it, flip the selector",
             "between LOCK, SEMI and AUTO.",
             "Every shot spends one bullet of your stock."]
    # Clear of the bottom row and of the top row's corners, so both stay whole.
    content = obj("Content", [0, 0], active=False, components=[dialog_sounds()], children=[
        obj("shade", [0, 0], components=[shape(SHADE_SIZE, SHADE, "box"), {"type": "Button"}]),
        obj("Panel", [0, 20], components=[shape([800, 400], PANEL)]),
        text("Title", [0, 180], "SLIDELOCK", 44, ACCENT),
    ] + [text(f"Line {i}", [0, 128 - 32 * i], line, 22) for i, line in enumerate(lines)] + [
        text("Credit", [0, -42], "Made by Quillmoor", 22, MUTED),
        button("Close", [0, -120], "CLOSE", [call("Menu Scripts", "ShowHideInfoPanel")]),
    ])
    animator = {"type": "Animator", "states": [{"name": "Hidden", "length": 0.2}, {"name": "Shown", "length": 0.2}],
                "parameters": [{"name": "ShowInfoPanel", "value": False}],
                "transitions": [{"from": "", "to": "Shown", "parameter": "ShowInfoPanel", "value": True},
                                {"from": "", "to": "Hidden", "parameter": "ShowInfoPanel", "value": False}],
                "defaultState": "Hidden"}
    return obj("Info Panel", [640, 360], components=[animator], children=[content])


# --- the options' hints and keys page: self-contained, opened from the menu's OPTIONS button.
# The keys of the keyboard's controls, in the order of game/core/KeyBindings.h, each with its word.
KEY_ROWS = [("space", "Fire"), ("r", "Reload"), ("f", "Rate of fire"), ("z", "Zoom"), ("o", "Options"),
            ("backspace", "Back to menu"), ("escape", "Device back"), ("j", "Shake"), ("k", "Screenshot"),
            ("v", "Burst of shots"), ("c", "X-ray"), ("t", "Field strip")]
PAGE = "Canvas/Hints and Keys"


def hints_and_keys_page(guns):
    """The page of the options for the first-time hints (the option, off unless turned on, and
    SHOW HINTS AGAIN) and for the keys (a button a key: press it, then the key), with RESET KEYS
    and CLOSE. Its behaviours sit on the page's root, which stays active; "Content" is the page."""
    content = PAGE + "/Content"
    rows, children = [], [
        obj("shade", [0, 0], components=[shape(SHADE_SIZE, SHADE, "box"), {"type": "Button"}]),
        obj("Panel", [0, 0], components=[shape([1200, 680], PANEL), {"type": "Panel"}]),
        text("Title", [0, 300], "HINTS AND KEYS", 40, ACCENT),
        text("Hints label", [-440, 215], "Hints", 30),
        obj("Hints", [-300, 215], components=[{"type": "Toggle", "size": 88}]),
        button("Show Hints Again", [150, 215], "SHOW HINTS AGAIN", [call(PAGE, "ShowHintsAgain")], width=380),
        text("Message", [0, -215], "", 24, MUTED),
        button("Reset Keys", [-150, -285], "RESET KEYS", [call(PAGE, "ResetKeys")], color="#6a2f2f", width=260),
        button("Close", [150, -285], "CLOSE", [call(PAGE, "ShowHidePage")], width=260),
    ]
    for i, (key, word) in enumerate(KEY_ROWS):
        x, y = -400 + 400 * (i % 3), 115 - 90 * (i // 3)
        name = f"Key {key}"
        children.append(text(f"{name} label", [x - 90, y], word, 24))
        children.append(obj(name, [x + 100, y], components=[
            shape([150, BUTTON_HIGH], BUTTON), {"type": "Button", "onClick": [dict(call(PAGE, "ChooseKey"), stringArgument=key)]}],
            children=[text("Text", [0, 0], "", 26)]))
        rows.append({"gameKey": key, "key": f"{content}/{name}/Text"})
    return obj("Hints and Keys", [640, 360], components=[
        {"type": "HintOptions", "toggle": content + "/Hints", "menuLine": "Canvas/Menu Hint", "message": content + "/Message",
         "guns": [{"name": name} for name, _, _, _ in guns]},
        {"type": "KeyBindingsPanel", "rows": rows, "message": content + "/Message", "content": content},
    ], children=[obj("Content", [0, 0], active=False, components=[dialog_sounds()], children=children)])


def hints_and_keys(guns):
    """What the menu holds of the hints and keys: the OPTIONS button under QUIT, the line on how
    to pick a gun (shown with hints on, at a first start), and the page, drawn over the rest."""
    return [
        button("Options", [110, 570], "OPTIONS", [call(PAGE, "ShowHidePage")], width=160, corner=TOP_LEFT),
        obj("Menu Hint", [640, 598], active=False, components=[
            {"type": "Text", "text": "Tap < or > to choose a gun, then PLAY", "fontSize": 26,
             "color": LIGHT, "outline": OUTLINE}, {"type": "Anchor", "point": TOP}]),
        hints_and_keys_page(guns),
    ]


def menu_canvas(guns):
    # The side buttons share the bottom row with PLAY; QUIT sits apart in the top corner.
    # Each keeps to its corner or edge of the screen (inside a phone's safe insets).
    row = [("More Games", 150, "MORE GAMES", "MoreApps", BOTTOM_LEFT), ("Rate", 385, "RATE US", "RateApp", BOTTOM_LEFT),
           ("Privacy", 895, "PRIVACY", "PrivacyPolicyLink", BOTTOM_RIGHT), ("Info", 1130, "INFO", "ShowHideInfoPanel", BOTTOM_RIGHT)]
    children = [
        text("title", [640, 665], "SLIDELOCK", 64, outline=True, corner=TOP),
        carousel(guns),
        obj("Swipe", CAROUSEL_AT, components=[{"type": "CarouselSwipe", "carousel": "Menu Scripts", "size": SWIPE_AREA}]),
        round_button("Prev", [120, 400], "<", "Menu Scripts", "Prev", corner=LEFT),
        round_button("Next", [1160, 400], ">", "Menu Scripts", "Next", corner=RIGHT),
        button("Play", [640, 135], "PLAY", [call(f"{SOUNDS}/play", "Play"), call("Menu Scripts", "LoadLevelPlay")], color="#2f7d4f",
               width=240, corner=BOTTOM),
        text("Bullets Txt", [1150, 665], "", 28, outline=True, corner=TOP_RIGHT),
        button("Add Bullets", [1150, 580], "+ BULLETS", [call("Menu Scripts", "ShowAddMoreBullets")], color="#8a5a12", width=200,
               corner=TOP_RIGHT),
        button("Quit", [110, 665], "QUIT", [call("Menu Scripts", "AppQuit")], color="#6a2f2f", width=160, corner=TOP_LEFT),
    ]
    children += [button(n, [x, 135], label, [call("Menu Scripts", m)], width=210, corner=c) for n, x, label, m, c in row]
    children.append(info_panel())
    children += hints_and_keys(guns)
    return obj("Canvas", components=[{"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720}], children=children)


def menu_scripts(guns):
    return obj("Menu Scripts", components=[
        {"type": "StartSceneCS"},
        {"type": "GunSelection", "listOgGun": carousel_entries(guns),
         "addMoreBulletsButton": "Canvas/Add Bullets", "prevButton": "Canvas/Prev", "nextButton": "Canvas/Next",
         "stepSound": f"{SOUNDS}/step", "pageWidth": PAGE_WIDTH, "coveredBy": [{"panel": p} for p in COVERS]},
        {"type": "UIManagerForMainScene", "bulletsTxt": "Canvas/Bullets Txt", "DeveloperName": "Quillmoor"},
    ])


def menu_scene():
    guns = menu_guns()
    # K takes a screenshot of what the player sees, V one a frame: PNG at the window's size.
    recorder = {"type": "ScreenRecorder", "captureWidth": 0, "captureHeight": 0, "format": "png"}
    camera = obj("Main Camera", [0, 0, -10], tag="MainCamera",
                 components=[{"type": "Camera", "orthographicSize": 5}, recorder])
    backdrop = obj("backdrop", [0, 0, 5], components=[
        {"type": "SpriteRenderer", "art": "scene/backdrop.svg", "size": [28, 14], "sortingOrder": -100}])
    return {"objects": [camera, backdrop, menu_canvas(guns), menu_scripts(guns)] + managers()}


def main():
    menu = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else MENU
    menu.write_text(json.dumps(menu_scene(), indent=1) + "\n")
    print("wrote", menu)


if __name__ == "__main__":
    main()
