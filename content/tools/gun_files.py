"""Reads and checks the gun files (content/guns/NAME.json, one gun each; content/guns/README.md says
what each field is). make_gun_scenes.py builds a gun's scene from its file, and the build list and
the catalogue follow the files in the order of their "order" field. A file that is not sound is one
GunFileError naming the file, the field and what the field allows."""
import json
import math
import pathlib

GUNS = pathlib.Path(__file__).resolve().parent.parent / "guns"

FAMILIES = ("rifle", "pistol", "ar15", "shotgun", "pump", "revolver", "break", "lever", "bolt")
# The report of each calibre and the mechanical sounds of each action, as make_gun_scenes.py
# synthesises them (REPORTS, ACTIONS and the pump's and revolver's own).
CALIBRES = ("pistol", "ak47", "ar15", "12ga", "12ga pump", "38spl", "9mm", "9mm smg", "12ga auto", "7.62x51", "30 carbine", "12ga 28in", "30-30", "308")
ACTIONS = ("pistol", "rifle", "ar15", "shotgun", "striker", "smg", "pump", "revolver", "autoloader", "battle", "carbine", "lever", "bolt")
CALIBRES += ("45acp", "9mm compact", "38spl snub")
ACTIONS += ("commander", "compact", "snub")
CASE_KINDS = ("rifle", "pistol", "shell")
MAGAZINE_FAMILIES = ("rifle", "pistol", "ar15")


class GunFileError(Exception):
    pass


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def _point(n):
    return lambda v: isinstance(v, list) and len(v) == n and all(_number(x) for x in v)


def _positive_point(n):
    return lambda v: _point(n)(v) and all(x > 0 for x in v)


def _between(lo, hi, whole=False):
    return lambda v: _number(v) and lo <= v <= hi and (not whole or (isinstance(v, int) and not isinstance(v, bool)))


def _one_of(*names):
    return lambda v: v in names


def _text(v):
    return isinstance(v, str) and v.strip() != "" and len(v) <= 40


def _record(v):
    return isinstance(v, dict)


def _flag(v):
    return isinstance(v, bool)


POINT, SIZE = _point(2), _positive_point(2)
XY, WH = (POINT, "[x, y]"), (SIZE, "[width, height], both above 0")
NAMES = " | ".join  # how a list of allowed words reads in a message

# field: (test, what is allowed); the fields a gun's family needs are in NEEDED below. The records
# (slide, selector, stock, ...) are checked for their own needed fields in RECORDS.
FIELDS = {
    "order": (_between(1, 10000, whole=True), "a whole number from 1 to 10000, unique among the guns"),
    "name": (_text, "a name of 1 to 40 characters, unique among the guns"),
    "family": (_one_of(*FAMILIES), NAMES(FAMILIES)),
    "calibre": (_one_of(*CALIBRES), NAMES(CALIBRES)),
    "action": (_one_of(*ACTIONS), NAMES(ACTIONS)),
    "caseKind": (_one_of(*CASE_KINDS), NAMES(CASE_KINDS)),
    "count": (_between(1, 200, whole=True), "a whole number of rounds from 1 to 200"),
    "delay": (_between(0.01, 5), "seconds between shots, from 0.01 to 5"),
    "mode": (_one_of(1, 2, 3), "1 (safe), 2 (single) or 3 (automatic)"),
    "stroke": (_between(0.01, 10), "world units from 0.01 to 10"),
    "recoil": (_between(0.01, 10), "world units from 0.01 to 10"),
    "throw": (POINT, "[x, y]: the case's speed, world units a second"),
    "kick": (lambda v: POINT(v) and -2 <= v[0] <= 0 <= v[1] <= 2, "[x, y]: the gun's jump at a shot, x from -2 to 0, y from 0 to 2"),
    "viewSize": (_between(1, 20), "half the view's height in world units, from 1 to 20"),
    "bigFlash": (_flag, "true or false"),
    "heavySelector": (_flag, "true or false"),
    "magPitch": (_between(0.25, 4), "a factor from 0.25 to 4"),
    "muzzle": (POINT, "[x, y] in world units"),
    "port": (POINT, "[x, y] in world units"),
    "trigger": (POINT, "[x, y] in world units"),
    "boltAt": (POINT, "[x, y] in world units"),
    "cover": (POINT, "[x, y] in world units"),
    "loadPort": (POINT, "[x, y] in world units"),
    "carrier": (POINT, "[x, y] in world units"),
    "leverThrow": (_between(10, 120), "degrees from 10 to 120"),
    "cylinder": (POINT, "[x, y] in world units"),
    "hammer": (POINT, "[x, y] in world units"),
    "cockingPiece": (POINT, "[x, y] in world units"),
    "movable": (_one_of("bolt", "slide"), "bolt | slide"),
    "magazine": (POINT, "[x, y] in world units"),
    "magRot": (_between(-90, 90), "degrees from -90 to 90"),
    "magSize": (SIZE, "[width, height], both above 0"),
    "magButton": (POINT, "[x, y] in world units"),
    "zoom": (_record, "a record {zoomedSize, endPos}"),
    "slide": (_record, "a record {at, size, collider, color?, rot?, fields?}"),
    "triggerLever": (_record, "a record {at, fields?}"),
    "selector": (_record, "a record {at, size, collider, offset?, fields}"),
    "stock": (_record, "a record {form, part, ...}"),
    "launcher": (_record, "a record {at, barrel, travel, seat, trigger, collider, colliderAt}"),
    "light": (_record, "a record {kind, object, at, lens, collider, switch?}"),
    "gripSafety": (_record, "a record {at, size, angle, blocks?, holdAt?}"),
    "break": (_record, "a record {hinge, open, lever, leverSize, foreEnd, chambers, muzzles, barrelSelector?}"),
    "body": (lambda v: isinstance(v, list) and len(v) > 0, "a list of at least one part {name, at, size, color, shape?, rot?}"),
    "inner": (lambda v: isinstance(v, list), "a list of the inner parts the x-ray shows {name, kind, at, size, drive, path, ...}"),
    "strip": (_record, "a record {steps, check?}"),
}

NEEDED = ("order", "name", "family", "count", "delay", "mode", "muzzle", "trigger", "slide", "triggerLever", "body")
NEEDED_BY_FAMILY = {
    "rifle": ("port", "movable", "boltAt", "magazine", "magSize", "magButton"),
    "ar15": ("port", "movable", "boltAt", "magazine", "magSize", "magButton", "cover"),
    "pistol": ("port", "movable", "magazine", "magSize", "magButton"),
    "shotgun": ("port", "movable", "loadPort"),
    "pump": ("port", "movable", "loadPort"),
    "revolver": ("cylinder",),
    "break": ("break",),
    "lever": ("port", "movable", "boltAt", "hammer", "carrier", "loadPort", "stroke", "leverThrow"),
    "bolt": ("port", "movable", "boltAt", "loadPort", "cockingPiece", "stroke"),
}

COLOR = (lambda v: isinstance(v, str) and len(v) in (7, 9) and v[0] == "#" and all(c in "0123456789abcdefABCDEF" for c in v[1:]),
         "a colour #rrggbb or #rrggbbaa")
SHAPE = (_one_of("box", "rounded", "circle"), "box | rounded | circle")
ANGLE = (_between(-360, 360), "degrees from -360 to 360")
FIELDS_RECORD = (_record, "a record of the behaviour's own fields")
# record: {field: (needed, (test, allowed))}
RECORDS = {
    "slide": {"at": (True, XY), "size": (True, WH),
              "collider": (True, WH), "color": (False, COLOR), "rot": (False, ANGLE),
              "fields": (False, FIELDS_RECORD)},
    "triggerLever": {"at": (True, XY), "fields": (False, FIELDS_RECORD)},
    "zoom": {"zoomedSize": (True, (_between(0.1, 20), "half the zoomed view's height, from 0.1 to 20")),
             "endPos": (True, (_point(3), "[x, y, z]"))},
    "selector": {"at": (True, XY), "size": (True, WH),
                 "collider": (True, WH), "offset": (False, XY),
                 "fields": (True, FIELDS_RECORD)},
    "stock": {"form": (True, (_one_of("rotating", "sliding", "sprite"), "rotating | sliding | sprite")),
              "part": (True, (_one_of("folding stock", "stock"), "folding stock | stock")),
              "collider": (True, WH), "hinge": (False, XY),
              "colliderAt": (False, XY), "at": (False, XY),
              "travel": (False, (_between(-20, 20), "world units from -20 to 20")), "foldZ": (False, ANGLE),
              "order": (False, (_between(-100, 100, whole=True), "a whole sorting order from -100 to 100")),
              "affectFireing": (False, (_flag, "true or false")), "sounds": (False, (_one_of("wire"), "wire"))},
    "launcher": {k: (True, XY) for k in ("at", "barrel", "seat", "trigger", "colliderAt")}
    | {"travel": (True, (_between(0.1, 10), "world units from 0.1 to 10")), "collider": (True, WH)},
    "light": {"kind": (True, (_one_of("toggle", "two buttons"), "toggle | two buttons")), "object": (True, (_text, "an object name")),
              "at": (True, XY), "lens": (True, XY), "collider": (True, WH),
              "switch": (False, XY)},
    "gripSafety": {"at": (True, XY), "size": (True, WH), "angle": (True, ANGLE),
                   "blocks": (False, (_flag, "true or false")), "holdAt": (False, XY)},
    # A break-open double: the barrels turn about the hinge pin; the chambers' breeches and the
    # muzzles are the upper barrel's, then the lower's, as the gun stands shut.
    "break": {"hinge": (True, XY), "open": (True, (_between(-60, -5), "degrees from -60 to -5 (the muzzles drop)")),
              "lever": (True, XY), "leverSize": (True, WH), "foreEnd": (True, XY), "barrelSelector": (False, XY),
              "chambers": (True, (lambda v: isinstance(v, list) and len(v) == 2 and all(POINT(p) for p in v),
                                  "two points [[x, y], [x, y]]: the upper barrel's breech, then the lower's")),
              "muzzles": (True, (lambda v: isinstance(v, list) and len(v) == 2 and all(POINT(p) for p in v),
                                 "two points [[x, y], [x, y]]: the upper barrel's muzzle, then the lower's"))},
}
BODY_PART = {"name": (True, (_text, "a part name")), "at": (True, XY), "size": (True, WH),
             "color": (True, COLOR), "shape": (False, SHAPE), "rot": (False, ANGLE),
             "order": (False, (_between(-100, 100, whole=True), "a whole sorting order from -100 to 100"))}
# The x-ray's inner parts: what each one is drawn as (content/tools/art_xray.py draws each kind),
# the part of the gun it rides on, what moves it (game/weapon/XRay.h) and the parts whose travel
# or turn can drive one.
INNER_KINDS = ("hammer", "sear", "disconnector", "trigger bar", "firing pin", "striker", "bolt", "bolt carrier", "gas piston",
               "spring", "guide rod", "follower", "round", "case", "barrel", "link", "shell carrier", "hand", "cylinder stop",
               "roller bolt", "operating slide", "lug", "tumbler", "cocking rod", "ejector", "locking block")
INNER_ON = ("pivot", "magazine", "bolt", "slide", "barrels")
INNER_DRIVES = ("trigger", "travel", "turn", "hammer", "rounds", "chamber", "case", "lift", "open", "cock", "eject")
# The drives that read a bolt, break or lever action's own state, and the families that have it.
INNER_ACTION_DRIVES = {"lift": ("bolt",), "open": ("bolt", "break", "lever"), "cock": ("bolt", "break", "lever"), "eject": ("break",)}
INNER_OF = ("bolt", "slide", "hammer", "grip safety")


def _path_key(v):
    return isinstance(v, list) and len(v) in (4, 5) and all(_number(x) for x in v) and 0 <= v[0] <= 1 and (len(v) == 4 or v[4] > 0)


def _inner_path(v):
    return (isinstance(v, list) and len(v) >= 1 and all(_path_key(k) for k in v)
            and all(a[0] < b[0] for a, b in zip(v, v[1:])))


INNER_PART = {"name": (True, (_text, "a part name")), "kind": (True, (_one_of(*INNER_KINDS), NAMES(INNER_KINDS))),
              "at": (True, XY), "size": (True, WH), "centre": (False, XY), "rot": (False, ANGLE),
              "on": (False, (_one_of(*INNER_ON), NAMES(INNER_ON))),
              "drive": (True, (_one_of(*INNER_DRIVES), NAMES(INNER_DRIVES))),
              "of": (False, (_one_of(*INNER_OF), NAMES(INNER_OF))),
              "range": (False, (lambda v: _number(v) and v != 0 and abs(v) <= 360, "a travel in world units or a turn in degrees, not 0")),
              "cocksAt": (False, (_between(0.05, 1), "the share of the stroke that cocks the hammer, from 0.05 to 1")),
              "path": (True, (_inner_path, "a list of poses [value, x, y, degrees] or [value, x, y, degrees, stretch above 0], "
                                           "values from 0 to 1 rising")),
              "atLeast": (False, (_between(1, 200, whole=True), "a whole number of rounds from 1 to 200")),
              "barrel": (False, (lambda v: v in (0, 1) and not isinstance(v, bool), "0 (the upper barrel) or 1 (the lower)")),
              "color": (False, COLOR),
              "order": (False, (_between(-100, 100, whole=True), "a whole sorting order from -100 to 100"))}


def _line(v):
    return isinstance(v, str) and v.strip() != "" and len(v) <= 80


LINE = (_line, "a line of 1 to 80 characters")
GESTURES = ("drag", "tap", "hold", "turn")
# The field strip: the parts in the order they come off, each with the gesture that takes it off.
STRIP = {"steps": (True, (lambda v: isinstance(v, list) and len(v) > 0, "a list of at least one step {part, name, gesture, ...}")),
         "check": (False, LINE),
         "standIns": (False, (lambda v: isinstance(v, list), "a list of {part, art?}: a part of the gun drawn otherwise (or not) while stripped"))}
STAND_IN = {"part": (True, (_text, "a part of the gun's own")),
            "art": (False, (_text, "an art piece of the gun that draws the part as it is while stripped (none: hidden)"))}
STRIP_STEP = {"part": (True, (_text, "a part name, one step each")), "name": (True, (_text, "the name on the bench")),
              "gesture": (True, (_one_of(*GESTURES), NAMES(GESTURES))),
              "move": (False, (lambda v: _point(2)(v) and math.hypot(*v) > 0.05, "[dx, dy], the drag's way and length, longer than 0.05")),
              "turn": (False, (lambda v: _between(-360, 360)(v) and abs(v) >= 5, "degrees from 5 to 360 either way")),
              "hold": (False, (_between(0.1, 5), "seconds from 0.1 to 5")),
              "by": (False, (_text, "the part of another step that a finger works for this one")),
              "hides": (False, (_text, "the gun's own part this one stands for while stripped (default: its part)")),
              "pivot": (False, XY),
              "first": (True, LINE), "back": (False, LINE),
              "at": (False, XY), "rot": (False, ANGLE), "size": (False, WH), "color": (False, COLOR),
              "art": (False, (lambda v: isinstance(v, list) and len(v) > 0 and all(_text(a) for a in v), "a list of art pieces of the gun")),
              "order": (False, (_between(-100, 100, whole=True), "a whole sorting order from -100 to 100")),
              "bench": (True, XY), "benchRot": (False, ANGLE), "stays": (False, (_flag, "true or false")),
              "label": (False, (lambda v: v is False or XY[0](v), "[x, y], or false: no name (a part worked and left on the gun)")),
              "carries": (False, (lambda v: isinstance(v, list) and all(_text(p) for p in v), "a list of other steps' parts"))}
GESTURE_NEEDS = {"drag": "move", "turn": "turn", "hold": "hold"}

# What each stock form needs besides form, part and collider.
STOCK_FORMS = {"rotating": ("hinge", "foldZ", "colliderAt"), "sliding": ("at", "travel"), "sprite": ("hinge", "colliderAt")}


def _fail(where, field, message):
    raise GunFileError(f"{where}: field {field}: {message}")


def _check_record(where, prefix, record, table):
    for key in record:
        if key not in table:
            _fail(where, f"{prefix}.{key}", "not a field here; the fields are " + ", ".join(table))
    for key, (needed, (test, allowed)) in table.items():
        if key not in record:
            if needed:
                _fail(where, f"{prefix}.{key}", f"missing; allowed: {allowed}")
            continue
        if not test(record[key]):
            _fail(where, f"{prefix}.{key}", f"{json.dumps(record[key])} is not allowed; allowed: {allowed}")


def check(g, where):
    """Checks one gun's description (the file's JSON) and raises GunFileError at the first fault."""
    if not isinstance(g, dict):
        raise GunFileError(f"{where}: a gun file is one JSON object {{\"name\": ..., \"family\": ...}}")
    for key in g:
        if key not in FIELDS:
            _fail(where, key, "not a field of a gun (content/guns/README.md lists them)")
    family = g.get("family")
    for key in NEEDED + NEEDED_BY_FAMILY.get(family if family in FAMILIES else "", ()):
        if key not in g:
            _fail(where, key, f"missing; allowed: {FIELDS[key][1]}")
    for key, value in g.items():
        test, allowed = FIELDS[key]
        if not test(value):
            _fail(where, key, f"{json.dumps(value)} is not allowed; allowed: {allowed}")
        if key in RECORDS:
            _check_record(where, key, value, RECORDS[key])
    for i, part in enumerate(g["body"]):
        if not isinstance(part, dict):
            _fail(where, f"body[{i}]", "not a record; allowed: {name, at, size, color, shape?, rot?}")
        _check_record(where, f"body[{i}]", part, BODY_PART)
    if "stock" in g:
        form = g["stock"]["form"]
        for key in STOCK_FORMS[form]:
            if key not in g["stock"]:
                _fail(where, f"stock.{key}", f"missing; a {form} stock needs " + ", ".join(STOCK_FORMS[form]))
    if "light" in g and g["light"]["kind"] == "two buttons" and "switch" not in g["light"]:
        _fail(where, "light.switch", "missing; a light with two buttons needs its switch's [x, y]")
    _check_inner(g, where)
    if g["name"] == "Menu":
        _fail(where, "name", "\"Menu\" is the menu scene's; allowed: any other name")
    if "cockingPiece" in g and family != "bolt":
        _fail(where, "cockingPiece", "only a bolt action has a cocking piece at the bolt's rear; allowed: family bolt")
    if "hammer" in g and family not in ("pistol", "lever"):
        _fail(where, "hammer", "only a pistol and a lever rifle have an exposed hammer here (the revolver's is its slide)")
    for key in ("carrier", "leverThrow"):
        if key in g and family != "lever":
            _fail(where, key, "only a lever rifle has it")
    if family == "revolver" and g["count"] != 5:
        # The revolver's cylinder, its chamber markers and its reload are five chambers' (Prebacaj's fire1 to fire5).
        _fail(where, "count", f"{json.dumps(g['count'])} is not allowed; allowed: 5, the revolver's cylinder has five chambers")
    if "strip" in g:  # last: its parts' places need the rest sound
        _check_strip(g, where)
    return g


def _check_inner(g, where):
    seen = set()
    for i, part in enumerate(g.get("inner", ())):
        at = f"inner[{i}]"
        if not isinstance(part, dict):
            _fail(where, at, "not a record; allowed: {name, kind, at, size, drive, path, ...}")
        _check_record(where, at, part, INNER_PART)
        if part["name"] in seen:
            _fail(where, f"{at}.name", f"{json.dumps(part['name'])} is another inner part's too; allowed: one part each")
        seen.add(part["name"])
        on = part.get("on", "pivot")
        if on == "magazine" and "magazine" not in g:
            _fail(where, f"{at}.on", "magazine, but the gun has none; allowed: pivot, slide" + (", bolt" if "boltAt" in g else ""))
        if on == "bolt" and "boltAt" not in g:
            _fail(where, f"{at}.on", "bolt, but the gun has no boltAt; allowed: pivot, slide")
        drive = part["drive"]
        if drive in ("turn",) and ("of" not in part or "range" not in part):
            _fail(where, f"{at}.{'of' if 'of' not in part else 'range'}", "missing; a part the turn of another drives needs of and range")
        if drive in ("hammer", "chamber", "case") and g["family"] == "revolver":
            _fail(where, f"{at}.drive", f"{drive} follows a slide's or bolt's stroke, which a revolver has none of; allowed: trigger, turn")
        of = part.get("of")
        if drive == "travel" and of is None and "movable" not in g:
            _fail(where, f"{at}.of", "missing; a gun with no slide or bolt that recoils needs the part whose travel drives this")
        if of == "bolt" and "boltAt" not in g:
            _fail(where, f"{at}.of", "bolt, but the gun has no boltAt; allowed: slide")
        if drive in INNER_ACTION_DRIVES and g["family"] not in INNER_ACTION_DRIVES[drive]:
            _fail(where, f"{at}.drive", f"{drive} follows a {' or '.join(INNER_ACTION_DRIVES[drive])} action, which this gun has none of")
        if on == "barrels" and g["family"] != "break":
            _fail(where, f"{at}.on", "barrels, but the gun does not break open; allowed: pivot")
        if of == "hammer" and "hammer" not in g:
            _fail(where, f"{at}.of", "hammer, but the gun has no hammer of its own; allowed: slide, bolt")
        if of == "grip safety" and "gripSafety" not in g:
            _fail(where, f"{at}.of", "grip safety, but the gun has no gripSafety; allowed: slide, bolt, hammer")
        if "cocksAt" in part and drive != "hammer":
            _fail(where, f"{at}.cocksAt", "only a part the hammer drives has one")


def _check_strip(g, where):
    _check_record(where, "strip", g["strip"], STRIP)
    steps = g["strip"]["steps"]
    parts = [st.get("part") if isinstance(st, dict) else None for st in steps]
    for i, st in enumerate(steps):
        at = f"strip.steps[{i}]"
        if not isinstance(st, dict):
            _fail(where, at, "not a record; allowed: {part, name, gesture, first, bench, ...}")
        _check_record(where, at, st, STRIP_STEP)
        need = GESTURE_NEEDS.get(st["gesture"])
        if need and need not in st:
            _fail(where, f"{at}.{need}", f"missing; a {st['gesture']} needs its {need}")
        if st["part"] in parts[:i]:
            _fail(where, f"{at}.part", f"{json.dumps(st['part'])} comes off twice; allowed: one step a part")
        if "by" in st and (st["by"] == st["part"] or (st["by"] not in parts and placement(g, st["by"]) is None)):
            _fail(where, f"{at}.by", f"{json.dumps(st['by'])} is no other step's part nor one of the gun's own; allowed: "
                  + ", ".join(p for p in parts if p != st["part"]) + ", mag button, ...")
        for c in st.get("carries", []):
            if c not in parts or c == st["part"]:
                _fail(where, f"{at}.carries", f"{json.dumps(c)} is no other step's part; allowed: " + ", ".join(p for p in parts if p != st["part"]))
        if "hides" in st and placement(g, st["hides"]) is None:
            _fail(where, f"{at}.hides", f"{json.dumps(st['hides'])} is no part of the gun's own; allowed: slide, magazine, bolt, a body part, ...")
        if st["part"] in [p["name"] for p in g["body"]] and "at" in st:
            _fail(where, f"{at}.at", "a part of the body comes off from where the body has it; allowed: no at")
        if "at" not in st and placement(g, st["part"]) is None:
            _fail(where, f"{at}.at", f"missing; {json.dumps(st['part'])} is no part of the gun's own, so give its [x, y]")


    body = [p["name"] for p in g["body"]]
    for i, si in enumerate(g["strip"].get("standIns", [])):
        at = f"strip.standIns[{i}]"
        if not isinstance(si, dict):
            _fail(where, at, "not a record; allowed: {part, art}")
        _check_record(where, at, si, STAND_IN)
        if placement(g, si["part"]) is None:
            _fail(where, f"{at}.part", f"{json.dumps(si['part'])} is no part of the gun's own; allowed: " + ", ".join(body) + ", slide, bolt, ...")


def read(path):
    """One gun file, checked: its description with "file", the scene file's name (the gun file's own)."""
    path = pathlib.Path(path)
    where = str(path)
    try:
        text = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as e:
        raise GunFileError(f"{where}: cannot be read ({e})") from None
    if not path.stem or not all(c.isalnum() or c in "-_" for c in path.stem) or path.stem == "menu":
        raise GunFileError(f"{where}: the file's name is the scene's and the art folder's: letters, digits, - and _, and not menu")
    try:
        g = json.loads(text, object_pairs_hook=_no_repeats(where))
    except json.JSONDecodeError as e:
        raise GunFileError(f"{where}: not JSON: {e.msg} at line {e.lineno} column {e.colno}") from None
    check(g, where)
    return dict(g, file=path.stem + ".json")


def _no_repeats(where):
    def pairs(items):
        seen = {}
        for k, v in items:
            if k in seen:
                raise GunFileError(f"{where}: field {k}: given twice")
            seen[k] = v
        return seen
    return pairs


def read_all(folder=GUNS):
    """Every gun file of a folder, checked, in the order of their "order" fields."""
    files = sorted(pathlib.Path(folder).glob("*.json"))
    if not files:
        raise GunFileError(f"{folder}: no gun files (NAME.json)")
    guns = [read(f) for f in files]
    for field in ("order", "name"):
        seen = {}
        for f, g in zip(files, guns):
            if g[field] in seen:
                _fail(str(f), field, f"{json.dumps(g[field])} is {seen[g[field]].name}'s too; allowed: one gun each")
            seen[g[field]] = f
    return sorted(guns, key=lambda g: g["order"])


def placement(g, part):
    """Where the object that draws a part sits in its gun's scene and how it is turned: (at, rot),
    from the part's own field of the gun file; None for a part the gun does not have."""
    for p in g["body"]:
        if p["name"] == part:
            return p["at"], p.get("rot") or 0
    places = {"slide": (g["slide"]["at"], g["slide"].get("rot") or 0), "trigger": (g["triggerLever"]["at"], 0)}
    if "selector" in g:
        places["selector"] = (g["selector"]["at"], 0)
    if "boltAt" in g:
        places["bolt"] = (g["boltAt"], 0)
    if "magazine" in g:
        places["magazine"] = (g["magazine"], g.get("magRot") or 0)
        places["mag button"] = (g["magButton"], 0)
    if "hammer" in g:
        places["hammer"] = (g["hammer"], 30)  # the scene shows it cocked back at rest
    if "carrier" in g:
        places["carrier"] = (g["carrier"], 0)
        places["loading gate"] = (g["loadPort"], 0)
    if "cylinder" in g:
        places["lrc1_bure"] = (g["cylinder"], 0)
    if "cockingPiece" in g:
        places["cocking piece"] = (g["cockingPiece"], 0)
    if "gripSafety" in g:
        places["grip safety"] = (g["gripSafety"]["at"], 0)
    if "cover" in g:
        places["door cover"] = (g["cover"], 0)
    if "stock" in g:
        st = g["stock"]
        places[st["part"]] = (st["at"] if st["form"] == "sliding" else st["hinge"], 0)
    if "launcher" in g:
        places["launcher"] = (g["launcher"]["at"], 0)
        places["launcher barrel"] = (g["launcher"]["barrel"], 0)
    if "light" in g:
        places["light"] = (g["light"]["at"], 0)
    if "break" in g:
        br = g["break"]
        places.update({"top lever": (br["lever"], 0), "fore-end": (br["foreEnd"], 0)})
        if "barrelSelector" in br:
            places["barrel selector"] = (br["barrelSelector"], 0)
    return places.get(part)
