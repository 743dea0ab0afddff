"""The field strip's parts of the bolt, break and lever guns that their own art does not draw on its
own: the bolt-action rifle's whole bolt, its bolt release, its action screws and its barrelled
action lifted out of the stock; the double's two shells; the lever rifle's lever off its screw, the
lever screw and the tang screw. Each is drawn in its own object's frame, as art_strip's parts are;
art_strip.py takes them into its table with the rest."""
import make_art as a
from art_strip import moved

BOLT_AT = (-0.3, 0.6)  # the middle of the rifle's bolt with its handle and cocking piece
BARRELLED_AT = (4.48, 1.27)  # the middle of its barrel, receiver and scope
LEVER_AT = (-0.12, -0.72)  # the middle of the lever rifle's lever, its loop and its arm


def action_screw():
    """An action screw seen side on, standing in its hole: the slotted head at the bottom, the
    threaded shank up into the receiver."""
    out = a.rect(-0.035, -0.22, 0.035, 0.3, "url(#blued)", 0.01, "#0d0e10", 0.008)
    out += "".join(a.line(-0.035, -0.12 + i * 0.05, 0.035, -0.1 + i * 0.05, "#0d0e10", 0.01, 0.8) for i in range(8))
    out += a.rect(-0.08, -0.3, 0.08, -0.22, "url(#blued)", 0.02, "#0d0e10", 0.01)
    return out + a.line(-0.02, -0.3, -0.02, -0.24, "#0d0e10", 0.015) + a.edge(-0.07, 0.07, -0.235, "#c8d0da", 0.01, 0.7)


def bolt_release():
    """The bolt stop's release lever ahead of the trigger: a narrow blade, its face serrated."""
    out = a.curve([("M", -0.04, 0.1), ("L", 0.04, 0.1), ("L", 0.05, -0.06), ("Q", 0.02, -0.11, -0.05, -0.09)],
                  "url(#blued)", "#0a0b0d", 0.01)
    return out + a.serrations(-0.03, 0.03, -0.07, 0.05, 4, "#0a0b0d", 0.7) + a.pin(0.0, 0.07, 0.02)


def shells():
    """The double's two shells, one over the other as its chambers hold them."""
    return (f'<g transform="translate(0 {-0.165 * a.S:.1f})">{a.shell(True)}</g>'
            + f'<g transform="translate(0 {0.165 * a.S:.1f})">{a.shell(True)}</g>')


def parts():
    """Each gun's parts: piece name -> (drawing, [width, height] of its file in world units)."""
    bolt = a.GUNS["boltrifle"][0]()
    lever = a.GUNS["lever"][0]()
    return {
        "boltrifle": {
            "strip bolt": (moved(bolt["bolt"] + bolt["slide"] + bolt["cocking piece"], BOLT_AT), [4.3, 1.0]),
            "strip bolt release": (bolt_release(), [0.16, 0.26]),
            "strip action screw": (action_screw(), [0.2, 0.66]),
            "strip barrelled action": (moved(bolt["barrel"] + bolt["action"] + bolt["scope"], BARRELLED_AT), [14.5, 1.9]),
        },
        "overunder": {"strip shells": (shells(), [1.0, 0.72])},
        "lever": {
            "strip lever": (moved(lever["slide"], LEVER_AT), [3.2, 1.2]),
            "strip lever screw": (a.screw(0, 0, 0.075, 60), [0.2, 0.2]),
            "strip tang screw": (a.screw(0, 0, 0.06, 20), [0.16, 0.16]),
        },
    }
