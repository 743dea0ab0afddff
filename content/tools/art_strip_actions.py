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
    out = a.rect(-0.05, -0.2, 0.05, 0.3, "url(#blued)", 0.015, "#0d0e10", 0.008)
    out += "".join(a.line(-0.05, -0.1 + i * 0.05, 0.05, -0.07 + i * 0.05, "#0d0e10", 0.012, 0.8) for i in range(8))
    out += a.rect(-0.1, -0.3, 0.1, -0.2, "url(#blued)", 0.025, "#0d0e10", 0.01)
    return out + a.line(-0.02, -0.3, -0.02, -0.23, "#0d0e10", 0.018) + a.edge(-0.09, 0.09, -0.215, "#c8d0da", 0.012, 0.7)


def stock_inletting():
    """What the rifle's stock draws of the action behind its port, its far wall and the magazine's
    mouth (as art_boltrifle draws them): gone with the barrelled action."""
    return (a.rect(0.3, 0.6, 1.6, 1.02, "#141518", 0.04, "#000", 0.01)
            + a.rect(0.3, 0.6, 1.6, 0.7, "#08090a", 0.02, None)
            + a.line(0.34, 0.99, 1.56, 0.99, "#3a3f47", 0.02, 0.8))


def screw_head(r, angle):
    """A screw's slotted head seen end on, a light rim round it where it was turned out."""
    return a.circle(0, 0, r * 1.12, "none", "#9aa4b0", r * 0.18) + a.screw(0, 0, r, angle)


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
            "strip barrelled action": (moved(bolt["barrel"] + bolt["action"] + bolt["scope"] + bolt["trigger"], BARRELLED_AT),
                                       [14.5, 2.6]),
        },
        "overunder": {"strip shells": (shells(), [1.0, 0.72])},
        "lever": {
            "strip lever": (moved(lever["slide"], LEVER_AT), [3.2, 1.2]),
            "strip lever screw": (screw_head(0.1, 60), [0.28, 0.28]),
            "strip tang screw": (screw_head(0.08, 20), [0.22, 0.22]),
        },
    }


# Each gun's stand-ins: piece name -> (the gun's part, the drawings taken out of it).
STAND_INS = {"boltrifle": {"strip stock": ("stock", (stock_inletting,))}}
