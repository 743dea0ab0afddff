"""The gun files of content/guns: the generators write from them exactly the scenes, build list,
catalogue and menu that ship; a new file adds a gun and "order" places it; a file that is not sound
is one error naming the file, the field and what it allows. Run by ctest (GunFiles.Python), or
`python3 -m unittest tests/content/tools/test_gun_files.py` from the repository's root."""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
TOOLS = CONTENT / "tools"
sys.path.insert(0, str(TOOLS))
import gun_files  # noqa: E402


def run(tool, *args, env=None):
    return subprocess.run([sys.executable, str(TOOLS / tool), *map(str, args)], capture_output=True, text=True,
                          env=dict(os.environ, **(env or {})))


class ShippedGuns(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tmp)

    def test_the_generators_write_what_ships_byte_for_byte(self):
        (self.tmp / "scenes").mkdir()
        done = run("make_gun_scenes.py", self.tmp / "scenes")
        self.assertEqual(done.returncode, 0, done.stderr)
        guns = sorted(p.name for p in (CONTENT / "guns").glob("*.json"))
        self.assertEqual(len(guns), len(json.loads((CONTENT / "build.json").read_text())["scenes"]) - 1)  # one scene a file
        for name in guns + ["../build.json", "../levels.json"]:
            with self.subTest(name):
                self.assertEqual((self.tmp / "scenes" / name).read_bytes(), (CONTENT / "scenes" / name).read_bytes(),
                                 f"{name} differs: rerun content/tools/make_gun_scenes.py")
        done = run("make_ui_scene.py", self.tmp / "menu.json")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual((self.tmp / "menu.json").read_bytes(), (CONTENT / "scenes" / "menu.json").read_bytes())

    def test_a_guns_kick_is_its_fire_clips_jump(self):
        # The AK-47 gives none (the jump every gun had), the battle rifle its own harder one.
        for gun, kick in (("ak47", [-0.25, 0.05]), ("battle", [-0.4, 0.12])):
            with self.subTest(gun):
                scene = json.loads((CONTENT / "scenes" / f"{gun}.json").read_text())
                parts = [o for o in scene["objects"] if o["name"] == "parts"][0]
                clips = [c for comp in parts["components"] if comp["type"] == "Animation" for c in comp["clips"]]
                fire = [c for c in clips if c["name"].endswith(" fire")][0]
                keys = [k["value"] for t in fire["tracks"] if t["path"] == "pivot" for k in t["keys"]]
                self.assertEqual(keys, [[0, 0, 0], kick + [0], [0, 0, 0]])

    def test_the_art_comes_out_as_it_ships(self):
        done = run("make_art.py", self.tmp / "art")
        self.assertEqual(done.returncode, 0, done.stderr)
        written = sorted(p.relative_to(self.tmp / "art") for p in (self.tmp / "art").rglob("*") if p.is_file())
        shipped = sorted(p.relative_to(CONTENT / "art") for p in (CONTENT / "art").rglob("*") if p.is_file() and p.name != "README.md")
        self.assertEqual(written, shipped)
        for name in written:
            self.assertEqual((self.tmp / "art" / name).read_bytes(), (CONTENT / "art" / name).read_bytes(), f"{name} differs")

    def test_a_part_moved_in_its_gun_file_moves_its_art(self):
        sys.path.insert(0, str(TOOLS))
        import make_art
        g = gun_files.read(CONTENT / "guns" / "ak47.json")
        at, rot = gun_files.placement(g, "slide")
        self.assertEqual((at, rot), ([3.1, 1.1], 0))
        self.assertEqual(gun_files.placement(g, "magazine"), ([1.6, -1.7], -12))
        self.assertEqual(gun_files.placement(g, "folding stock"), ([-2.45, 0.1], 0))
        self.assertIsNone(gun_files.placement(g, "hammer"))
        make_art.gun_file.cache_clear()
        try:
            moved = dict(g, slide=dict(g["slide"], at=[3.6, 1.1]))
            original = make_art.gun_file
            make_art.gun_file = lambda gun: moved if gun == "ak47" else original(gun)
            slide = make_art.pieces()["ak47"][0]["slide"]
            self.assertEqual(slide["at"], [3.6, 1.1])
        finally:
            make_art.gun_file = original
            make_art.gun_file.cache_clear()

    def test_a_new_file_adds_a_gun_and_order_places_it(self):
        guns = self.tmp / "guns"
        shutil.copytree(CONTENT / "guns", guns)
        mine = json.loads((guns / "pistol.json").read_text())
        mine.update(order=9000, name="My Pistol", count=9)
        (guns / "mine.json").write_text(json.dumps(mine))
        ak = json.loads((guns / "ak47.json").read_text())
        (guns / "ak47.json").write_text(json.dumps(dict(ak, order=9500)))
        (self.tmp / "scenes").mkdir()
        done = run("make_gun_scenes.py", self.tmp / "scenes", "--guns", guns)
        self.assertEqual(done.returncode, 0, done.stderr)
        names = [s["name"] for s in json.loads((self.tmp / "build.json").read_text())["scenes"]]
        # The shipped guns as the build list has them, less the AK-47 moved after the new one.
        shipped = [s["name"] for s in json.loads((CONTENT / "build.json").read_text())["scenes"]]
        self.assertEqual(names, [n for n in shipped if n != "AK-47"] + ["My Pistol", "AK-47"])
        levels = json.loads((self.tmp / "levels.json").read_text())["_levelList"]
        last = len(shipped)
        self.assertEqual([(lv["_lvlNo"], lv["_sceneName"]) for lv in levels][-2:], [(last - 1, "My Pistol"), (last, "AK-47")])
        scene = json.loads((self.tmp / "scenes" / "mine.json").read_text())
        trigger = [o for o in scene["objects"] if o["name"] == "trigger"][0]
        weapon = [c for c in trigger["components"] if c["type"] == "Prebacaj"][0]
        self.assertEqual(weapon["Count"], 9)
        # make_art draws no art for it: its parts are the flat shapes its file gives, and it
        # names no art file, nor a collider shaped by art (the game would refuse either).
        text = (self.tmp / "scenes" / "mine.json").read_text()
        self.assertNotIn('"art"', text)
        self.assertIn('"shape": "rounded"', text)

    def test_one_gun_file_writes_one_scene(self):
        done = run("make_gun_scenes.py", "--gun", CONTENT / "guns" / "revolver.json", "--out", self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual([p.name for p in self.tmp.iterdir()], ["revolver.json"])
        self.assertEqual((self.tmp / "revolver.json").read_bytes(), (CONTENT / "scenes" / "revolver.json").read_bytes())


class OwnGunFiles(unittest.TestCase):
    def test_a_gun_make_art_does_not_draw_is_written_in_flat_shapes_naming_no_art(self):
        fixture = ROOT / "tests" / "fixtures" / "own_guns" / "guns"
        with tempfile.TemporaryDirectory() as out:
            done = run("make_gun_scenes.py", "--gun", fixture / "compact.json", "--out", out)
            self.assertEqual(done.returncode, 0, done.stderr)
            written = (pathlib.Path(out) / "compact.json").read_text()
        self.assertNotIn('"art"', written)
        self.assertNotIn('"shape": "art"', written)
        # The suite's own-gun fixture is what the tool writes from its gun file.
        self.assertEqual(written, (fixture / "scenes" / "compact.json").read_text(),
                         "rerun make_gun_scenes.py --gun tests/fixtures/own_guns/guns/compact.json --out tests/fixtures/own_guns/guns/scenes")


class FieldStripOrder(unittest.TestCase):
    def test_a_strip_order_gives_the_scene_its_control_and_steps_and_no_order_gives_none(self):
        def canvas_names(scene):
            canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
            return [c["name"] for c in canvas.get("children", [])]
        with tempfile.TemporaryDirectory() as out:
            pistol = json.loads((CONTENT / "guns" / "pistol.json").read_text())
            bare = dict(pistol)
            del bare["strip"]
            for name, g in (("with.json", pistol), ("bare.json", bare)):
                (pathlib.Path(out) / name).write_text(json.dumps(dict(g, name=name[:-5])))
                done = run("make_gun_scenes.py", "--gun", pathlib.Path(out) / name, "--out", pathlib.Path(out) / "scenes")
                self.assertEqual(done.returncode, 0, done.stderr)
            with_strip = json.loads((pathlib.Path(out) / "scenes" / "with.json").read_text())
            bare_scene = json.loads((pathlib.Path(out) / "scenes" / "bare.json").read_text())
        self.assertIn("strip", canvas_names(with_strip))
        strip = next(c for o in with_strip["objects"] if o["name"] == "field strip" for c in o["components"])
        self.assertEqual([st["name"] for st in strip["steps"]], [st["name"] for st in pistol["strip"]["steps"]])
        self.assertEqual([st["part"] for st in strip["steps"]], ["strip/" + st["part"] for st in pistol["strip"]["steps"]])
        self.assertNotIn("strip", canvas_names(bare_scene))
        self.assertNotIn("strip view", canvas_names(bare_scene))
        self.assertFalse(any(o["name"] in ("strip", "field strip") for o in bare_scene["objects"]))


def without(key):
    def change(g):
        del g[key]
    return change


def setting(path, value):
    def change(g):
        *outer, last = path
        for k in outer:
            g = g[k]
        g[last] = value
    return change


def inner(name, **fields):
    """Changes the gun's inner part of that name: a field set, or removed where given None."""
    def change(g):
        part = next(p for p in g["inner"] if p["name"] == name)
        for k, v in fields.items():
            if v is None:
                del part[k]
            else:
                part[k] = v
    return change


# (what is wrong, base gun, change, the field named, words of what is allowed)
BROKEN = [
    ("an unknown family", "ak47", setting(["family"], "musket"), "family", "rifle | pistol | ar15"),
    ("no count", "pistol", without("count"), "count", "a whole number of rounds"),
    ("a count of none", "pistol", setting(["count"], 0), "count", "from 1 to 200"),
    ("a count in words", "pistol", setting(["count"], "seven"), "count", "a whole number"),
    ("a fractional count", "pistol", setting(["count"], 7.5), "count", "a whole number"),
    ("a delay of none", "smg", setting(["delay"], 0), "delay", "from 0.01 to 5"),
    ("a mode outside the selector", "ak47", setting(["mode"], 4), "mode", "1 (safe), 2 (single) or 3 (automatic)"),
    ("a muzzle with one coordinate", "ak47", setting(["muzzle"], [8.3]), "muzzle", "[x, y]"),
    ("a calibre with no report", "striker", setting(["calibre"], "10mm"), "calibre", "9mm"),
    ("a grip safety that blocks given in words", "commander", setting(["gripSafety", "blocks"], "yes"), "gripSafety.blocks",
     "true or false"),
    ("a revolver of six chambers", "snub", setting(["count"], 6), "count", "five chambers"),
    ("a grip safety held at no point", "commander", setting(["gripSafety", "holdAt"], [1.0]), "gripSafety.holdAt", "[x, y]"),
    ("a magazine gun with no magazine", "ak47", without("magazine"), "magazine", "[x, y]"),
    ("a revolver with no cylinder", "revolver", without("cylinder"), "cylinder", "[x, y]"),
    ("a misspelt field", "ak47", lambda g: g.update(dleay=0.1), "dleay", "not a field of a gun"),
    ("a slide with no size", "pistol", lambda g: g["slide"].pop("size"), "slide.size", "[width, height]"),
    ("a magazine of no size", "pistol", setting(["magSize"], [1.0, 0]), "magSize", "both above 0"),
    ("a body part with a bad colour", "ak47", setting(["body", 0, "color"], "grey"), "body[0].color", "#rrggbb"),
    ("an empty body", "ak47", setting(["body"], []), "body", "at least one part"),
    ("a stock of an unknown form", "ak47", setting(["stock", "form"], "telescopic"), "stock.form", "rotating | sliding | sprite"),
    ("a rotating stock with no hinge", "ak47", lambda g: g["stock"].pop("hinge"), "stock.hinge", "needs hinge"),
    ("a two-button light with no switch", "pump", lambda g: g["light"].pop("switch"), "light.switch", "its switch"),
    ("a gun named as the menu", "pistol", setting(["name"], "Menu"), "name", "any other name"),
    ("a double with no break", "overunder", without("break"), "break", "a record {hinge, open"),
    ("barrels that open upwards", "overunder", setting(["break", "open"], 20), "break.open", "from -60 to -5"),
    ("a double with one chamber", "overunder", setting(["break", "chambers"], [[0.85, 1.05]]), "break.chambers", "two points"),
    ("a double's muzzle with one coordinate", "overunder", setting(["break", "muzzles"], [[9.8], [9.8, 0.7]]), "break.muzzles", "two points"),
    ("an order that is not whole", "pistol", setting(["order"], 2.5), "order", "a whole number"),
    ("a not-a-number delay", "ak47", setting(["delay"], float("nan")), "delay", "seconds between shots"),
    ("a kick that throws the gun forward", "battle", setting(["kick"], [0.3, 0.1]), "kick", "x from -2 to 0"),
    ("a kick with one coordinate", "carbine", setting(["kick"], [-0.2]), "kick", "[x, y]"),
    ("a lever rifle with no carrier", "lever", without("carrier"), "carrier", "[x, y]"),
    ("a lever rifle with no throw", "lever", without("leverThrow"), "leverThrow", "degrees from 10 to 120"),
    ("a lever thrown past what a lever swings", "lever", setting(["leverThrow"], 170), "leverThrow", "degrees from 10 to 120"),
    ("a lever rifle with no bolt travel", "lever", without("stroke"), "stroke", "world units from 0.01 to 10"),
    ("a carrier on a pump gun", "pump", lambda g: g.update(carrier=[0, 0]), "carrier", "only a lever rifle has it"),
    ("an exposed hammer on a shotgun", "shotgun", lambda g: g.update(hammer=[0, 0]), "hammer", "a lever rifle"),
    ("a bolt action with no cocking piece", "boltrifle", without("cockingPiece"), "cockingPiece", "[x, y]"),
    ("a bolt action with no stroke", "boltrifle", without("stroke"), "stroke", "world units"),
    ("a cocking piece on a gun with no bolt action", "ak47", setting(["cockingPiece"], [-2.0, 0.8]), "cockingPiece", "family bolt"),
    ("an inner part of a kind nothing draws", "ak47", setting(["inner", 0, "kind"], "widget"), "inner[0].kind", "hammer | sear"),
    ("an inner part with no drive", "ak47", setting(["inner", 0], {"name": "x", "kind": "sear", "at": [0, 0], "size": [1, 1],
                                                                   "path": [[0, 0, 0, 0]]}), "inner[0].drive", "missing"),
    ("an inner part's path running backwards", "ak47", setting(["inner", 0, "path"], [[1, 0, 0, 0], [0, 0, 0, 0]]), "inner[0].path",
     "values from 0 to 1 rising"),
    ("a spring stretched to nothing", "ak47", setting(["inner", 0, "path", 1], [1, 0, 0, 0, 0]), "inner[0].path", "stretch above 0"),
    ("two inner parts of one name", "ak47", setting(["inner", 1, "name"], "recoil spring"), "inner[1].name", "one part each"),
    ("a part the hammer's turn drives with no range", "pistol", inner("mainspring", range=None), "inner[8].range", "needs of and range"),
    ("an inner part in a magazine the gun has not", "pump", inner("follower", on="magazine"), "inner[7].on", "the gun has none"),
    ("a revolver's part driven by a stroke", "revolver", inner("hand", drive="hammer"), "inner[1].drive", "allowed: trigger, turn"),
    ("a cocking point on a part the trigger moves", "ak47", inner("sear", cocksAt=0.5), "inner[7].cocksAt", "only a part the hammer"),
    ("a stack round shown for half a round", "ak47", inner("stack 2", atLeast=1.5), "inner[12].atLeast", "a whole number of rounds"),
    ("a part of the revolver travelling with nothing", "revolver", inner("hand", drive="travel", of=None), "inner[1].of",
     "needs the part whose travel"),
    ("a part turned by a grip safety the gun has not", "pistol", inner("sear", drive="turn", of="grip safety", range=4), "inner[5].of",
     "the gun has no gripSafety"),
    ("a lift of a bolt the gun has not", "lever", inner("locking block", drive="lift"), "inner[1].drive", "follows a bolt action"),
    ("an ejector's throw on a gun that does not break", "boltrifle", inner("striker", drive="eject"), "inner[0].drive",
     "follows a break action"),
    ("a part on barrels the gun has not", "lever", inner("follower", on="barrels"), "inner[4].on", "does not break open"),
    ("a lock of a third barrel", "overunder", inner("lower tumbler", barrel=2), "inner[1].barrel", "0 (the upper barrel) or 1"),
    ("a strip step of an unknown gesture", "pistol", setting(["strip", "steps", 0, "gesture"], "wiggle"), "strip.steps[0].gesture",
     "drag | tap | hold | turn"),
    ("a strip drag with no way", "pistol", lambda g: g["strip"]["steps"][0].pop("move"), "strip.steps[0].move", "a drag needs its move"),
    ("a strip drag of no length", "pistol", setting(["strip", "steps", 0, "move"], [0, 0]), "strip.steps[0].move", "longer than 0.05"),
    ("a part that comes off twice", "pistol", setting(["strip", "steps", 4, "part"], "magazine"), "strip.steps[4].part", "one step a part"),
    ("a step worked by no other step's part", "pistol", setting(["strip", "steps", 1, "by"], "ejector"), "strip.steps[1].by",
     "no other step's part"),
    ("a strip part of no place", "pistol", lambda g: g["strip"]["steps"][2].pop("at"), "strip.steps[2].at", "give its [x, y]"),
    ("a strip part with no bench place", "pistol", lambda g: g["strip"]["steps"][0].pop("bench"), "strip.steps[0].bench", "[x, y]"),
    ("a strip line too long", "pistol", setting(["strip", "steps", 0, "first"], "x" * 81), "strip.steps[0].first", "1 to 80 characters"),
    ("a stand-in for no part of the body", "pistol", setting(["strip", "standIns", 0, "part"], "cylinder"), "strip.standIns[0].part",
     "frame, grip"),
    ("a part carrying no other step's part", "pistol", setting(["strip", "steps", 3, "carries"], ["bolt"]), "strip.steps[3].carries",
     "no other step's part"),
    ("an empty strip order", "pistol", setting(["strip", "steps"], []), "strip.steps", "at least one step"),
]


class NamedSounds(unittest.TestCase):
    def test_the_names_a_gun_file_allows_are_the_sounds_the_generator_has(self):
        import make_gun_scenes
        self.assertEqual(set(gun_files.CALIBRES), set(make_gun_scenes.REPORTS))
        self.assertEqual(set(gun_files.ACTIONS), set(make_gun_scenes.ACTIONS) | {"pump", "revolver", "lever", "snub"})
        self.assertEqual(set(gun_files.FAMILIES), set(make_gun_scenes.CALIBRE))


class BrokenGunFiles(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tmp)

    def test_each_fault_is_one_error_naming_the_file_the_field_and_what_is_allowed(self):
        for what, base, change, field, allowed in BROKEN:
            with self.subTest(what):
                g = json.loads((CONTENT / "guns" / f"{base}.json").read_text())
                change(g)
                path = self.tmp / f"{base}.json"
                path.write_text(json.dumps(g))
                with self.assertRaises(gun_files.GunFileError) as raised:
                    gun_files.read(path)
                message = str(raised.exception)
                self.assertTrue(message.startswith(f"{path}: field {field}: "), message)
                self.assertIn(allowed, message)
                self.assertNotIn("\n", message)

    def test_faults_of_the_file_itself(self):
        cases = [("not JSON", "bad.json", '{"name": "X",', "not JSON"),
                 ("a field given twice", "twice.json", '{"count": 1, "count": 2}', "field count: given twice"),
                 ("not an object", "list.json", "[1, 2]", "one JSON object"),
                 ("a name the scene cannot take", "my gun.json", "{}", "letters, digits")]
        for what, name, text, words in cases:
            with self.subTest(what):
                (self.tmp / name).write_text(text)
                with self.assertRaises(gun_files.GunFileError) as raised:
                    gun_files.read(self.tmp / name)
                self.assertIn(str(self.tmp / name), str(raised.exception))
                self.assertIn(words, str(raised.exception))

    def test_two_guns_with_one_name_or_order(self):
        for field in ("name", "order"):
            with self.subTest(field):
                guns = self.tmp / field
                shutil.copytree(CONTENT / "guns", guns)
                ak = json.loads((guns / "ak47.json").read_text())
                ak[field] = json.loads((guns / "pistol.json").read_text())[field]
                (guns / "ak47.json").write_text(json.dumps(ak))
                with self.assertRaises(gun_files.GunFileError) as raised:
                    gun_files.read_all(guns)
                self.assertIn(f"field {field}:", str(raised.exception))
                self.assertIn("ak47.json", str(raised.exception))

    def test_the_generator_stops_with_the_one_line(self):
        guns = self.tmp / "guns"
        shutil.copytree(CONTENT / "guns", guns)
        g = json.loads((guns / "smg.json").read_text())
        g["count"] = -3
        (guns / "smg.json").write_text(json.dumps(g))
        (self.tmp / "scenes").mkdir()
        done = run("make_gun_scenes.py", self.tmp / "scenes", "--guns", guns)
        self.assertNotEqual(done.returncode, 0)
        self.assertEqual(done.stderr.strip().splitlines(), [f"make_gun_scenes.py: {guns / 'smg.json'}: field count: -3 is not allowed; "
                                                            "allowed: a whole number of rounds from 1 to 200"])
        self.assertEqual(list((self.tmp / "scenes").iterdir()), [])


if __name__ == "__main__":
    unittest.main()
