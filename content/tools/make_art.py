#!/usr/bin/env python3
"""Writes the SVG artwork of content/art/ from one drawing per gun.

Every gun is drawn in its scene's own frame: world units times 100, y flipped (SVG y grows
down), origin at the scene origin. Each part's file shows only its window of that frame: a
box centred on the part object's position, so the engine, which centres a renderer's art on
its object, puts every part where it belongs and the parts line up at rest. A part whose
object is turned gets its drawing turned back inside the file, since the engine turns the
art with the object. PIECES (read by make_gun_scenes.py) gives each file's box in world units.
Run it after changing a drawing; the SVG it writes is committed.
"""
import functools
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import art_lever  # noqa: E402
import gun_files  # noqa: E402
import art_autoshot, art_battle, art_carbine  # noqa: E402,E401  (guns drawn in modules of their own)
from art_extent import entry  # noqa: E402
import art_boltrifle  # noqa: E402
import art_xray  # noqa: E402
import art_strip  # noqa: E402  (the field strip's parts)

ART = pathlib.Path(__file__).resolve().parent.parent / "art"
S = 100  # SVG units per world unit

# Materials: base, mid, highlight (light from the top left).
BLUED = ("#23262b", "#3a3f47", "#7d8794")
PARK = ("#35362f", "#4b4d45", "#6d7064")
ANOD = ("#1e2023", "#2e3136", "#5a606a")
POLY = ("#1a1b1d", "#292b2e", "#4a4d52")
WALNUT = ("#4a2a17", "#7a4525", "#a8663a")
BIRCH = ("#5c2616", "#7d3520", "#a65434")
BRASS = ("#8a6423", "#c9993f", "#f0d37a")
COPPER = ("#7a3a1c", "#a2552c", "#d58a5a")
HULL = ("#6e1512", "#a8231f", "#d4524a")
MATERIALS = {"blued": BLUED, "park": PARK, "anod": ANOD, "poly": POLY, "walnut": WALNUT, "birch": BIRCH,
             "brass": BRASS, "copper": COPPER, "hull": HULL}


def defs():
    out = ["<defs>"]
    for name, (base, mid, hi) in MATERIALS.items():
        out.append(f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">'
                   f'<stop offset="0" stop-color="{hi}"/><stop offset="0.18" stop-color="{mid}"/>'
                   f'<stop offset="0.75" stop-color="{base}"/><stop offset="1" stop-color="{base}" stop-opacity="1"/>'
                   '</linearGradient>')
        out.append(f'<linearGradient id="{name}-side" x1="0%" y1="0%" x2="100%" y2="0%">'
                   f'<stop offset="0" stop-color="{base}"/><stop offset="0.35" stop-color="{hi}"/>'
                   f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{base}"/>'
                   '</linearGradient>')
    out.append('<radialGradient id="pin" cx="35%" cy="35%" r="65%"><stop offset="0" stop-color="#e4e9ef"/>'
               '<stop offset="0.45" stop-color="#7d8794"/><stop offset="1" stop-color="#1a1c20"/></radialGradient>')
    out.append('<radialGradient id="bore" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#000"/>'
               '<stop offset="0.7" stop-color="#0b0c0e"/><stop offset="1" stop-color="#30343a"/></radialGradient>')
    out.append('<linearGradient id="shade" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#000" stop-opacity="0"/>'
               '<stop offset="1" stop-color="#000" stop-opacity="0.45"/></linearGradient>')
    out.append("</defs>")
    return "".join(out)


def pt(x, y):
    return f"{x * S:.1f},{-y * S:.1f}"


def path(d, fill, stroke=None, width=0.02, opacity=None):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width * S:.1f}" stroke-linejoin="round"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def poly(points, fill, stroke="#111317", width=0.02, opacity=None):
    d = "M" + " L".join(pt(x, y) for x, y in points) + " Z"
    return path(d, fill, stroke, width, opacity)


def curve(cmds, fill, stroke="#111317", width=0.02, opacity=None):
    """cmds: ("M", x, y) / ("L", x, y) / ("Q", cx, cy, x, y) / ("C", ...) in world units."""
    d = []
    for c in cmds:
        op, nums = c[0], c[1:]
        d.append(op + " ".join(pt(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)))
    return path(" ".join(d) + " Z", fill, stroke, width, opacity)


def stroke(cmds, color, width=0.012, opacity=1.0):
    """An open line along curve commands (see curve): a highlight or a seam, not filled."""
    d = " ".join(c[0] + " ".join(pt(c[i], c[i + 1]) for i in range(1, len(c), 2)) for c in cmds)
    return (f'<path d="{d}" stroke="{color}" stroke-width="{width * S:.1f}" stroke-linecap="round" fill="none"'
            f' opacity="{opacity}"/>')


def rect(x0, y0, x1, y1, fill, rx=0.0, stroke="#111317", width=0.02, opacity=None):
    s = (f'<rect x="{x0 * S:.1f}" y="{-y1 * S:.1f}" width="{(x1 - x0) * S:.1f}" height="{(y1 - y0) * S:.1f}"'
         f' rx="{rx * S:.1f}" fill="{fill}"')
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width * S:.1f}"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def circle(x, y, r, fill, stroke="#111317", width=0.01):
    s = f'<circle cx="{x * S:.1f}" cy="{-y * S:.1f}" r="{r * S:.1f}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width * S:.1f}"'
    return s + "/>"


def line(x0, y0, x1, y1, color, width=0.02, opacity=1.0):
    return (f'<path d="M{pt(x0, y0)} L{pt(x1, y1)}" stroke="{color}" stroke-width="{width * S:.1f}"'
            f' stroke-linecap="round" fill="none" opacity="{opacity}"/>')


def edge(x0, x1, y, color="#c8d0da", width=0.018, opacity=0.8):
    """The thin specular line along a top edge."""
    return line(x0, y, x1, y, color, width, opacity)


def pin(x, y, r=0.045):
    return circle(x, y, r, "url(#pin)", "#0d0e10", 0.008)


def screw(x, y, r=0.06, angle=30):
    a = math.radians(angle)
    dx, dy = math.cos(a) * r * 0.8, math.sin(a) * r * 0.8
    return pin(x, y, r) + line(x - dx, y - dy, x + dx, y + dy, "#15171a", r * 0.35)


def serrations(x0, x1, y0, y1, n, color="#15171a", opacity=0.8):
    step = (x1 - x0) / max(1, n - 1)
    return "".join(line(x0 + i * step, y0, x0 + i * step, y1, color, 0.02, opacity) for i in range(n))


def grain(x0, x1, y0, y1, n, slope=0.0, color="#2e180b", opacity=0.35):
    """Long thin darker streaks along the wood, bending slightly."""
    out = []
    for i in range(n):
        y = y0 + (y1 - y0) * (i + 0.5) / n
        wob = 0.04 * math.sin(i * 2.3)
        d = (f"M{pt(x0, y + wob)} Q{pt((x0 + x1) / 2, y + slope * (x1 - x0) / 2 - wob * 2)} "
             f"{pt(x1, y + slope * (x1 - x0) + wob)}")
        out.append(f'<path d="{d}" stroke="{color}" stroke-width="{0.012 * S:.1f}" fill="none" opacity="{opacity}"/>')
    return "".join(out)


def clip(p0, p1, hull):
    """The part of segment p0-p1 inside a convex polygon (counter-clockwise or not), or None."""
    t0, t1 = 0.0, 1.0
    n = len(hull)
    area = sum(hull[i][0] * hull[(i + 1) % n][1] - hull[(i + 1) % n][0] * hull[i][1] for i in range(n))
    sign = 1 if area > 0 else -1
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    for i in range(n):
        ax, ay = hull[i]
        bx, by = hull[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        # inside when cross(e, p - a) * sign >= 0
        num = sign * (ex * (p0[1] - ay) - ey * (p0[0] - ax))
        den = sign * (ex * dy - ey * dx)
        if abs(den) < 1e-12:
            if num < 0:
                return None
            continue
        t = -num / den
        if den > 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return (p0[0] + dx * t0, p0[1] + dy * t0), (p0[0] + dx * t1, p0[1] + dy * t1)


def streaks(hull, n, angle, color="#2e180b", opacity=0.35, width=0.012, seed=1):
    """Wood grain inside a convex outline: long thin darker streaks along a direction."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    cx = sum(x for x, _ in hull) / len(hull)
    cy = sum(y for _, y in hull) / len(hull)
    span = max(math.hypot(x - cx, y - cy) for x, y in hull)
    out = []
    for i in range(n):
        off = span * (2 * (i + 0.5) / n - 1) * 0.95 + 0.03 * math.sin(i * 2.7 + seed)
        c0 = (cx + vx * off - ux * span * 1.2, cy + vy * off - uy * span * 1.2)
        c1 = (cx + vx * off + ux * span * 1.2, cy + vy * off + uy * span * 1.2)
        seg = clip(c0, c1, hull)
        if seg:
            (x0, y0), (x1, y1) = seg
            k = 0.15 + 0.1 * math.sin(i * 1.3 + seed)
            x0, y0 = x0 + (x1 - x0) * k * 0.3, y0 + (y1 - y0) * k * 0.3
            x1, y1 = x1 - (x1 - x0) * k * 0.3, y1 - (y1 - y0) * k * 0.3
            out.append(line(x0, y0, x1, y1, color, width * (1 + 0.6 * (i % 3 == 0)), opacity))
    return "".join(out)


def checkered(hull, step=0.09, color="#0e0f11", opacity=0.5):
    """Checkering inside a convex outline: two sets of crossing lines."""
    return streaks(hull, int(2 * max(math.hypot(x - hull[0][0], y - hull[0][1]) for x, y in hull) / step), 45, color, opacity, 0.012) + \
        streaks(hull, int(2 * max(math.hypot(x - hull[0][0], y - hull[0][1]) for x, y in hull) / step), -45, color, opacity, 0.012)


def checkering(x0, y0, x1, y1, step=0.09, color="#0e0f11", opacity=0.5):
    out = []
    k = x0 - (y1 - y0)
    while k < x1:
        out.append(line(max(x0, k), y0 + max(0, x0 - k), min(x1, k + (y1 - y0)), y0 + min(y1 - y0, x1 - k), color, 0.012, opacity))
        out.append(line(max(x0, k), y1 - max(0, x0 - k), min(x1, k + (y1 - y0)), y1 - min(y1 - y0, x1 - k), color, 0.012, opacity))
        k += step
    return "".join(out)


def ribs(x0, x1, y0, y1, n, color="#101215", light="#7d8794"):
    out = []
    step = (x1 - x0) / n
    for i in range(n):
        x = x0 + (i + 0.5) * step
        out.append(line(x, y0, x, y1, color, 0.035, 0.9))
        out.append(line(x + 0.03, y0, x + 0.03, y1, light, 0.012, 0.5))
    return "".join(out)


# ---------------------------------------------------------------- cartridges (own frames)

def rifle_round(loaded=True):
    """A bottlenecked rifle round, nose to the right, centred on the origin, 0.6 x 0.2."""
    case = curve([("M", -0.3, 0.09), ("L", 0.08, 0.09), ("L", 0.16, 0.055), ("L", 0.16, -0.055), ("L", 0.08, -0.09),
                  ("L", -0.3, -0.09)], "url(#brass)", "#5a4015", 0.012)
    rim = rect(-0.31, -0.1, -0.27, 0.1, "url(#brass)", 0.01, "#5a4015", 0.01)
    out = case + rim + edge(-0.26, 0.06, 0.07, "#fff2c0", 0.012, 0.8)
    if loaded:
        out += curve([("M", 0.16, 0.055), ("Q", 0.3, 0.05, 0.33, 0.0), ("Q", 0.3, -0.05, 0.16, -0.055)], "url(#copper)", "#5a2a10", 0.01)
    return out


def pistol_round(loaded=True):
    case = rect(-0.25, -0.1, 0.1, 0.1, "url(#brass)", 0.015, "#5a4015", 0.012)
    out = case + rect(-0.27, -0.1, -0.23, 0.1, "url(#brass)", 0.01, "#5a4015", 0.01) + edge(-0.22, 0.08, 0.075, "#fff2c0", 0.012)
    if loaded:
        out += curve([("M", 0.1, 0.085), ("Q", 0.28, 0.08, 0.28, 0.0), ("Q", 0.28, -0.08, 0.1, -0.085)], "url(#copper)", "#5a2a10", 0.01)
    return out


def shell(loaded=True):
    """A shotshell, crimp to the right, 0.9 x 0.34; the crimped end is the part hidden once fired."""
    hull = rect(-0.25, -0.16, 0.2 if not loaded else 0.4, 0.16, "url(#hull)", 0.02, "#3c0a08", 0.012)
    head = rect(-0.45, -0.17, -0.22, 0.17, "url(#brass)", 0.015, "#5a4015", 0.012)
    ribsx = "".join(line(-0.1 + i * 0.08, -0.14, -0.1 + i * 0.08, 0.14, "#5c100d", 0.01, 0.5) for i in range(4 if not loaded else 7))
    return head + hull + ribsx + line(-0.44, -0.17, -0.44, 0.17, "#5a4015", 0.02) + edge(-0.2, 0.18, 0.12, "#f0a0a0", 0.012, 0.6)


def open_chamber(kind, loaded):
    """The chamber check, centred on the port: the gap the slide or bolt opens when drawn back a
    little, the breech face on the left and the barrel's breech on the right, and between them
    the rear of the chambered case (its rim, groove and body running on into the chamber) or, with
    none, the chamber's dark mouth. Returns the drawing and its size."""
    w, h = (0.6, 0.5) if kind == "shell" else (0.5, 0.34)
    r = ROUNDS[kind][1][1] / 2  # the case's half height
    x0, x1, y0, y1 = -w / 2 + 0.02, w / 2 - 0.02, -h / 2 + 0.02, h / 2 - 0.02
    face, breech = x0 + 0.07, x1 - 0.09
    out = rect(x0, y0, x1, y1, "#08090b", 0.03, "#000000", 0.015)  # the gap, in shadow
    out += rect(x0, y0, x0 + 0.06, y1, "url(#blued-side)", 0.015, "#0b0c0e", 0.01)  # the breech face drawn back
    out += edge(x0 + 0.005, x0 + 0.055, y1 - 0.01, "#c8d0da", 0.012, 0.7)
    if loaded:
        if kind == "shell":
            out += rect(face + 0.05, -r + 0.015, breech + 0.02, r - 0.015, "url(#hull)", 0.015, "#3c0a08", 0.01)
            out += rect(face, -r, face + 0.1, r, "url(#brass)", 0.015, "#5a4015", 0.01)
            out += line(face + 0.012, -r, face + 0.012, r, "#5a4015", 0.016)
            out += edge(face + 0.11, breech, r - 0.04, "#f0a0a0", 0.012, 0.6)
        else:
            out += rect(face + 0.04, -r + 0.01, breech + 0.02, r - 0.01, "url(#brass)", 0.01, "#5a4015", 0.01)
            out += rect(face, -r, face + 0.035, r, "url(#brass)", 0.008, "#5a4015", 0.008)  # the rim
            out += line(face + 0.045, -r + 0.02, face + 0.045, r - 0.02, "#5a4015", 0.012, 0.9)  # the extractor groove
            out += edge(face + 0.06, breech, r - 0.03, "#fff2c0", 0.014, 0.85)
            out += circle(face + 0.012, 0, 0.012, "#d8b25a", "#5a4015", 0.004)  # the primer's edge
    out += rect(breech, y0, x1, y1, "url(#blued)", 0.015, "#0b0c0e", 0.01)  # the barrel's breech
    if not loaded:
        out += f'<ellipse cx="{breech * S:.1f}" cy="0" rx="{0.035 * S:.1f}" ry="{r * S:.1f}" fill="url(#bore)" stroke="#5a606a" stroke-width="1"/>'
    out += edge(breech + 0.01, x1 - 0.01, y1 - 0.01, "#c8d0da", 0.012, 0.7)
    return out, [w, h]


def bullet_tip(kind):
    """The projectile alone (the cartridge's "head", hidden once fired), nose right. The head
    object sits 0.3 ahead of its cartridge, so the drawing starts where the case ends."""
    if kind == "shell":
        return (rect(-0.1, -0.16, 0.1, 0.16, "url(#hull)", 0.03, "#3c0a08", 0.012)
                + "".join(line(-0.06 + i * 0.05, -0.15, 0.08, -0.15 + i * 0.1, "#5c100d", 0.012, 0.6) for i in range(4)))
    x0 = -0.14 if kind == "rifle" else -0.2
    x1 = x0 + (0.17 if kind == "rifle" else 0.18)
    r = 0.055 if kind == "rifle" else 0.085
    return (curve([("M", x0, r), ("Q", x1 - 0.02, r * 0.9, x1, 0.0), ("Q", x1 - 0.02, -r * 0.9, x0, -r)], "url(#copper)", "#5a2a10", 0.01)
            + edge(x0 + 0.02, x0 + 0.08, r * 0.6, "#ffd0b0", 0.01, 0.7))


# ---------------------------------------------------------------- guns (scene frames)

def ak47():
    p = {}
    p["stock"] = (curve([("M", -2.35, 1.0), ("L", -5.55, 0.62), ("Q", -5.62, 0.0, -5.55, -0.6), ("L", -4.6, -0.45),
                         ("Q", -3.5, -0.15, -2.35, 0.4)], "url(#walnut)", "#24130a")
                  + streaks([(-5.5, 0.58), (-2.45, 0.95), (-2.45, 0.45), (-4.6, -0.38), (-5.5, -0.52)], 9, -7)
                  + poly([(-5.55, 0.64), (-5.66, 0.64), (-5.68, -0.62), (-5.55, -0.61)], "url(#blued-side)", "#0d0e10", 0.015)
                  + line(-5.5, 0.6, -2.4, 0.97, "#d08a55", 0.015, 0.6) + screw(-2.6, 0.72) + screw(-5.45, 0.0, 0.04)
                  + rect(-4.1, -0.43, -3.8, -0.3, "url(#blued)", 0.03, "#0d0e10", 0.012))
    p["receiver"] = (
        # trigger guard, behind the body
        curve([("M", -0.45, 0.38), ("Q", -0.5, -0.42, 0.3, -0.42), ("L", 1.05, -0.4), ("L", 1.05, 0.38), ("L", 0.95, 0.38),
               ("L", 0.95, -0.3), ("L", 0.3, -0.3), ("Q", -0.35, -0.3, -0.33, 0.38)], "url(#blued)", "#0d0e10", 0.015)
        + rect(-2.45, 0.35, 3.05, 1.05, "url(#blued)", 0.03)
        + rect(-2.45, 0.35, 3.05, 0.5, "url(#shade)", 0, None)
        # ribbed top cover
        + curve([("M", -2.4, 1.05), ("L", -2.4, 1.12), ("Q", -2.3, 1.25, -2.0, 1.25), ("L", 2.9, 1.25), ("L", 3.05, 1.05)],
                "url(#blued)", "#0d0e10")
        + ribs(-1.6, 2.6, 1.08, 1.24, 9) + edge(-2.1, 2.85, 1.23)
        # trunnion and rear sight block
        + rect(3.0, 0.38, 3.45, 1.08, "url(#blued)", 0.02)
        + poly([(3.05, 1.05), (3.8, 1.05), (3.8, 1.16), (3.15, 1.2)], "url(#blued)", "#0d0e10", 0.015)
        # ejection port and magazine well
        + rect(0.65, 0.78, 2.35, 1.03, "#0b0c0e", 0.02, "#000", 0.01)
        + rect(1.0, 0.28, 2.2, 0.42, "url(#blued)", 0.02)
        + "".join(pin(x, y, 0.04) for x, y in [(-2.1, 0.55), (-1.1, 0.55), (-0.35, 0.55), (0.25, 0.55), (0.8, 0.55), (2.7, 0.55),
                                                (3.2, 0.55), (3.2, 0.9)])
        + edge(-2.4, 3.0, 1.04, "#c8d0da", 0.012, 0.5))
    p["barrel"] = (
        rect(3.4, 0.44, 7.95, 0.66, "url(#blued)", 0.0)
        + edge(3.4, 7.9, 0.64, "#c8d0da", 0.012, 0.6)
        # gas block and tube
        + rect(6.05, 0.42, 6.5, 0.98, "url(#blued)", 0.03)
        + rect(3.5, 0.72, 6.1, 0.92, "url(#blued)", 0.05)
        # upper handguard
        + curve([("M", 3.55, 0.7), ("L", 5.55, 0.7), ("Q", 5.7, 0.86, 5.55, 1.02), ("L", 3.55, 1.02)], "url(#walnut)", "#24130a")
        + streaks([(3.6, 0.74), (5.5, 0.74), (5.6, 0.86), (5.5, 0.98), (3.6, 0.98)], 3, 0) + edge(3.6, 5.5, 1.0, "#d08a55", 0.012, 0.6)
        # front sight block and post
        + poly([(7.2, 0.42), (7.65, 0.42), (7.62, 0.95), (7.52, 1.22), (7.35, 1.22), (7.25, 0.95)], "url(#blued)", "#0d0e10")
        + rect(7.41, 0.95, 7.46, 1.16, "#0b0c0e", 0, None)
        # slant muzzle brake
        + poly([(7.95, 0.42), (8.3, 0.42), (8.38, 0.68), (7.95, 0.7)], "url(#blued)", "#0d0e10")
        + line(8.1, 0.46, 8.18, 0.66, "#0b0c0e", 0.02)
        + pin(6.28, 0.85, 0.035) + pin(7.43, 0.55, 0.035))
    p["handguard"] = (curve([("M", 3.45, 0.62), ("L", 5.8, 0.62), ("Q", 5.95, 0.35, 5.8, 0.08), ("Q", 5.3, 0.02, 4.9, 0.1),
                             ("Q", 4.5, 0.02, 4.1, 0.1), ("Q", 3.75, 0.02, 3.45, 0.1)], "url(#walnut)", "#24130a")
                      + streaks([(3.5, 0.58), (5.78, 0.58), (5.85, 0.35), (5.78, 0.12), (3.5, 0.14)], 5, 0) + line(3.5, 0.58, 5.75, 0.58, "#d08a55", 0.012, 0.6)
                      + rect(3.35, 0.05, 3.5, 0.66, "url(#blued-side)", 0.02, "#0d0e10", 0.012)
                      + rect(5.85, 0.4, 6.05, 0.68, "url(#blued)", 0.02, "#0d0e10", 0.012))
    p["grip"] = (curve([("M", -1.05, 0.38), ("L", -0.35, 0.38), ("Q", -0.45, 0.0, -1.05, -1.5), ("Q", -1.2, -1.78, -1.55, -1.72),
                        ("L", -1.8, -1.6), ("Q", -1.75, -0.5, -1.05, 0.38)], "url(#walnut-side)", "#24130a")
                 + streaks([(-1.0, 0.33), (-0.42, 0.33), (-1.1, -1.5), (-1.72, -1.55)], 6, -62) + screw(-1.12, -0.6, 0.05)
                 + line(-1.0, 0.3, -1.72, -1.5, "#d08a55", 0.014, 0.5))
    p["trigger"] = curve([("M", 0.15, 0.36), ("L", 0.3, 0.36), ("Q", 0.38, -0.05, 0.5, -0.18), ("Q", 0.3, -0.12, 0.15, 0.2)],
                         "url(#blued)", "#0a0b0d", 0.012)
    # the long selector lever on the right, drawn on safe (up); it turns about its pivot pin
    p["selector"] = (poly([(2.25, 0.95), (2.05, 0.98), (-0.05, 0.82), (-0.1, 0.74), (0.0, 0.7), (2.1, 0.86)], "url(#blued)",
                          "#0a0b0d", 0.015)
                     + pin(2.18, 0.9, 0.07) + line(0.0, 0.8, 2.0, 0.94, "#9aa4b0", 0.012, 0.7))
    # the bolt carrier, seen through the ejection port
    p["bolt"] = (rect(0.55, 0.82, 2.45, 1.0, "url(#blued)", 0.03) + edge(0.6, 2.4, 0.98, "#dfe6ee", 0.012)
                 + rect(0.7, 0.85, 1.1, 0.97, "#16181b", 0.03, None) + pin(2.3, 0.9, 0.035))
    # the charging handle on the carrier's right
    p["slide"] = (rect(2.45, 0.98, 2.95, 1.06, "url(#blued)", 0.02, "#0a0b0d", 0.012)
                  + curve([("M", 2.9, 0.92), ("L", 3.3, 0.92), ("Q", 3.45, 0.92, 3.45, 1.08), ("Q", 3.45, 1.24, 3.3, 1.24),
                           ("L", 2.9, 1.2)], "url(#blued)", "#0a0b0d", 0.015) + edge(2.95, 3.3, 1.2, "#dfe6ee", 0.012))
    # the curved 30-round magazine of blued stamped steel: its reinforcing ribs follow the curve,
    # light on their upper side, and a floor plate with a lip at the foot
    def rib(x0, y0, xm, ym, x1, y1, dark, light):
        return ('<path d="M{} Q{} {}" stroke="{}" stroke-width="{:.1f}" fill="none" opacity="0.85"/>'
                '<path d="M{} Q{} {}" stroke="{}" stroke-width="1.1" fill="none" opacity="0.55"/>').format(
            pt(x0, y0), pt(xm, ym), pt(x1, y1), dark[0], dark[1] * S,
            pt(x0 - 0.035, y0), pt(xm - 0.035, ym), pt(x1 - 0.03, y1 + 0.02), light)
    p["magazine"] = (curve([("M", 1.15, 0.42), ("L", 2.15, 0.42), ("Q", 2.25, -1.5, 3.45, -2.55), ("L", 2.55, -3.0),
                            ("Q", 1.25, -1.7, 1.15, 0.42)], "url(#blued-side)", "#0b0c0e", 0.02)
                     # the darker lower band along the back edge, where the curve turns from the light
                     + '<path d="M{} Q{} {}" stroke="#15171a" stroke-width="9" fill="none" opacity="0.45"/>'.format(
                         pt(1.26, 0.3), pt(1.38, -1.65), pt(2.6, -2.88))
                     + rib(1.9, 0.22, 2.0, -1.5, 3.05, -2.6, ("#121417", 0.035), "#8d97a3")
                     + rib(1.52, 0.2, 1.66, -1.58, 2.78, -2.72, ("#121417", 0.03), "#8d97a3")
                     + '<path d="M{} Q{} {}" stroke="#c8d0da" stroke-width="1.2" fill="none" opacity="0.45"/>'.format(
                         pt(2.12, 0.3), pt(2.22, -1.45), pt(3.38, -2.5))
                     # a spot weld of the rib's end and the witness dimple of the spring's rest
                     + pin(2.08, 0.1, 0.03) + pin(1.62, -0.9, 0.028)
                     + poly([(3.45, -2.55), (3.58, -2.66), (2.62, -3.14), (2.55, -3.0)], "url(#blued)", "#0b0c0e", 0.015)
                     + line(2.62, -3.04, 3.48, -2.6, "#9aa4b0", 0.012, 0.6))
    p["mag button"] = poly([(0.75, -0.1), (1.05, -0.1), (1.1, 0.35), (0.95, 0.35)], "url(#blued)", "#0a0b0d", 0.012)
    return p


# The 1911-type pistol's grip leans back at the magazine well's angle; both are drawn upright
# about the grip's top middle and turned there.
PISTOL_GRIP_TOP, PISTOL_GRIP_ROT = (-1.37, 0.3), -14


def turned_cmds(cmds, centre, degrees):
    """A curve's commands (see curve) with every point turned about a centre."""
    out = []
    for c in cmds:
        nums = c[1:]
        pts = turned([(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)], centre, degrees)
        out.append((c[0], *[v for q in pts for v in q]))
    return out


def pistol():
    """A single-action service pistol of the 1911 pattern: a long flat slide with rear
    serrations, an exposed hammer over a beavertail grip safety, a raked grip with walnut panels
    in double-diamond checkering over a single-stack magazine, a squared trigger guard."""
    p = {}
    C, R = PISTOL_GRIP_TOP, PISTOL_GRIP_ROT

    def up(points):  # upright grip coordinates (x across the grip, y along it) to the scene's
        return turned([(C[0] + x, C[1] + y) for x, y in points], C, R)

    def up_cmds(cmds):
        return turned_cmds([(c[0], *[v + (C[0] if i % 2 == 0 else C[1]) for i, v in enumerate(c[1:])]) for c in cmds], C, R)

    p["frame"] = (curve([("M", -2.15, 0.75), ("L", 3.3, 0.75), ("L", 3.3, 0.3), ("Q", 3.3, 0.24, 3.2, 0.24), ("L", 1.05, 0.24),
                         ("L", 0.95, 0.3), ("L", -0.55, 0.3), ("L", -2.1, 0.3), ("Q", -2.2, 0.5, -2.15, 0.75)], "url(#blued)", "#0a0b0d", 0.02)
                  + rect(-2.1, 0.26, 3.3, 0.42, "url(#shade)", 0, None)
                  + rect(2.4, 0.28, 3.3, 0.72, "url(#blued)", 0.05)  # recoil spring plug housing
                  + circle(3.25, 0.5, 0.12, "url(#bore)", "#0a0b0d", 0.01)
                  # the plunger tube and the thumb safety in front of the hammer
                  + rect(-1.45, 0.6, -0.75, 0.7, "url(#blued)", 0.05, "#0a0b0d", 0.01)
                  + curve([("M", -2.05, 0.52), ("Q", -2.15, 0.62, -2.05, 0.72), ("L", -1.55, 0.74), ("L", -1.3, 0.8),
                           ("Q", -1.2, 0.76, -1.3, 0.68), ("L", -1.6, 0.55)], "url(#blued)", "#0a0b0d", 0.012)
                  + serrations(-1.42, -1.3, 0.7, 0.78, 3, "#0c0d0f", 0.8) + pin(-1.9, 0.62, 0.045)
                  # slide stop lever
                  + curve([("M", -0.2, 0.55), ("L", 0.9, 0.6), ("Q", 1.05, 0.65, 0.95, 0.78), ("L", -0.1, 0.75)],
                          "url(#blued)", "#0a0b0d", 0.012) + pin(0.85, 0.62, 0.045)
                  + serrations(-0.15, 0.1, 0.6, 0.73, 3, "#0c0d0f", 0.7)
                  + pin(-0.55, 0.42, 0.04) + pin(1.8, 0.45, 0.04) + edge(-2.0, 3.2, 0.73, "#c8d0da", 0.012, 0.4)
                  + line(1.1, 0.27, 3.2, 0.27, "#7d8794", 0.012, 0.45))
    # upright: the front strap at x = +0.72, the back strap at -0.72, the grip's foot 2.62 down
    foot = -2.62
    strap = [(0.72, 0.1), (0.72, foot + 0.06), (0.66, foot), (-0.7, foot), (-0.74, foot + 0.06), (-0.74, -0.3), (0.72, -0.3)]
    panel = [(0.58, -0.12), (0.58, foot + 0.22), (-0.5, foot + 0.22), (-0.5, -0.12)]
    mainspring = [(-0.74, -0.62), (-0.5, -0.62), (-0.5, foot + 0.04), (-0.74, foot + 0.04)]
    diamonds = "".join(poly(up([(0.04, y + 0.3), (0.26, y), (0.04, y - 0.3), (-0.18, y)]), "url(#walnut-side)", None, 0)
                       for y in (-0.5, foot + 0.62))
    p["grip"] = (curve([("M", *up([(0.72, 0.15)])[0]), ("L", *up([(0.72, foot + 0.06)])[0]),
                        ("Q", *up([(0.72, foot)])[0], *up([(0.62, foot)])[0]), ("L", *up([(-0.68, foot)])[0]),
                        ("Q", *up([(-0.74, foot)])[0], *up([(-0.74, foot + 0.06)])[0]), ("L", *up([(-0.74, -0.2)])[0]),
                        ("L", -2.25, 0.35), ("L", -0.55, 0.35)], "url(#blued-side)", "#0a0b0d", 0.02)
                 # the light along the front strap, the shade along the back
                 + line(*up([(0.66, 0.0)])[0], *up([(0.66, foot + 0.1)])[0], "#9aa4b0", 0.014, 0.55)
                 # the flat mainspring housing, its serrations square to the grip, its pin at the foot
                 + poly(up(mainspring), "url(#blued-side)", "#0a0b0d", 0.012)
                 + "".join(line(*up([(-0.72, y)])[0], *up([(-0.52, y)])[0], "#0c0d0f", 0.02, 0.85)
                           for y in [-0.72 - 0.09 * i for i in range(20)])
                 + pin(*up([(-0.62, foot + 0.14)])[0], 0.035)
                 # the grip safety along the top of the back strap, its beavertail out under the hammer
                 + curve([("M", -2.1, 0.76), ("Q", -2.5, 0.78, -2.8, 0.64), ("Q", -2.95, 0.55, -2.82, 0.46),
                          ("Q", -2.5, 0.36, *up([(-0.78, -0.08)])[0]), ("Q", *up([(-0.86, -0.38)])[0], *up([(-0.74, -0.62)])[0]),
                          ("L", *up([(-0.6, -0.6)])[0]), ("L", -2.0, 0.3), ("L", -2.0, 0.76)], "url(#blued)", "#0a0b0d", 0.012)
                 + stroke([("M", -2.15, 0.74), ("Q", -2.5, 0.76, -2.78, 0.62)], "#c8d0da", 0.012, 0.7)
                 # walnut panel with double-diamond checkering, smooth around its two screws
                 + poly(up(panel), "url(#walnut-side)", "#24130a", 0.015)
                 + checkered(up([(0.53, -0.17), (0.53, foot + 0.27), (-0.45, foot + 0.27), (-0.45, -0.17)]), 0.085, "#2a1609", 0.6)
                 + diamonds
                 + line(*up([(0.52, -0.16)])[0], *up([(0.52, foot + 0.28)])[0], "#c27d4c", 0.012, 0.5)
                 + screw(*up([(0.04, -0.5)])[0], 0.06, 50) + screw(*up([(0.04, foot + 0.62)])[0], 0.06, 110))
    # the squared guard of the 1911: straight front, flat bottom, its back curving into the front strap
    p["trigger guard"] = (curve([("M", -0.78, -0.35), ("Q", -0.7, -0.6, -0.4, -0.6), ("L", 0.85, -0.6), ("Q", 1.0, -0.6, 1.0, -0.45),
                                 ("L", 1.0, 0.3), ("L", 0.88, 0.3), ("L", 0.88, -0.42), ("Q", 0.88, -0.48, 0.82, -0.48),
                                 ("L", -0.38, -0.48), ("Q", -0.58, -0.48, -0.66, -0.3)], "url(#blued)", "#0a0b0d", 0.012)
                          + line(-0.4, -0.58, 0.85, -0.58, "#0a0b0d", 0.01, 0.6)
                          + line(0.98, -0.4, 0.98, 0.25, "#9aa4b0", 0.01, 0.5))
    # the flat trigger shoe with its grooves; it slides straight back
    p["trigger"] = (curve([("M", -0.2, 0.3), ("L", 0.28, 0.3), ("Q", 0.3, 0.0, 0.26, -0.1), ("L", -0.2, -0.1),
                           ("Q", -0.22, 0.1, -0.2, 0.3)], "url(#blued-side)", "#0a0b0d", 0.012)
                    + serrations(-0.12, 0.22, -0.05, 0.22, 7, "#101215", 0.75)
                    + line(0.26, 0.25, 0.25, -0.05, "#c8d0da", 0.01, 0.5))
    p["slide"] = (
        curve([("M", -2.25, 0.72), ("L", -2.25, 1.55), ("Q", -2.2, 1.68, -2.05, 1.68), ("L", 3.85, 1.68), ("Q", 4.0, 1.68, 4.0, 1.5),
               ("L", 4.0, 0.72)], "url(#blued)", "#0a0b0d", 0.02)
        + rect(-2.25, 0.72, 4.0, 0.95, "url(#shade)", 0, None)
        + serrations(-2.05, -1.25, 0.85, 1.55, 9, "#0c0d0f", 0.9)
        + serrations(-2.0, -1.2, 0.85, 1.55, 9, "#8a94a0", 0.35)
        + rect(0.55, 1.3, 1.85, 1.66, "#0b0c0e", 0.03, "#000", 0.01)  # ejection port
        + rect(1.85, 1.42, 2.25, 1.48, "#15171a", 0.01, None)  # extractor
        + poly([(-2.15, 1.68), (-2.15, 1.82), (-1.85, 1.82), (-1.8, 1.68)], "url(#blued)", "#0a0b0d", 0.012)  # rear sight
        + poly([(3.55, 1.68), (3.6, 1.8), (3.78, 1.8), (3.8, 1.68)], "url(#blued)", "#0a0b0d", 0.012)  # front sight
        + edge(-2.1, 3.85, 1.66) + line(-2.2, 1.2, 3.9, 1.2, "#6b7480", 0.01, 0.5)
        # the barrel bushing at the muzzle
        + rect(3.6, 0.9, 4.0, 1.5, "url(#blued-side)", 0.06, "#0a0b0d", 0.012)
        + circle(4.0, 1.2, 0.1, "url(#bore)", None))
    p["hammer"] = (curve([("M", -2.1, 1.45), ("L", -2.15, 1.85), ("Q", -2.45, 2.05, -2.62, 1.9), ("L", -2.45, 1.75),
                          ("Q", -2.35, 1.55, -2.35, 1.4), ("Q", -2.25, 1.3, -2.1, 1.45)], "url(#blued)", "#0a0b0d", 0.015)
                   + serrations(-2.55, -2.3, 1.84, 1.96, 4, "#0c0d0f", 0.8) + pin(-2.2, 1.5, 0.045))
    # the single-stack magazine: a blued tube with its witness holes, the follower in the feed
    # lips, a base plate at the foot; at rest only the plate shows under the grip. The magazine
    # object sits at the middle of the tube, on the well's axis
    tube = [(0.48, 0.25), (0.48, foot), (-0.48, foot), (-0.48, 0.17)]
    p["magazine"] = (poly(up(tube), "url(#blued-side)", "#0a0b0d", 0.015)
                     + line(*up([(0.4, 0.1)])[0], *up([(0.4, foot + 0.05)])[0], "#c8d0da", 0.012, 0.5)
                     + "".join(circle(*up([(-0.2, -0.25 - 0.3 * i)])[0], 0.05, "#0b0c0e", "#7d8794", 0.008) for i in range(7))
                     + curve(up_cmds([("M", -0.42, 0.17), ("L", 0.42, 0.25), ("L", 0.42, 0.35), ("Q", 0.0, 0.37, -0.42, 0.27)]),
                             "url(#blued)", "#0a0b0d", 0.01)
                     + curve(up_cmds([("M", 0.52, foot + 0.02), ("L", -0.54, foot + 0.02), ("L", -0.54, foot - 0.12),
                                      ("L", 0.45, foot - 0.12), ("Q", 0.56, foot - 0.08, 0.52, foot + 0.02)]),
                             "url(#blued)", "#0a0b0d", 0.012))
    p["mag button"] = circle(-0.95, 0.2, 0.13, "url(#pin)", "#0a0b0d", 0.012) + checkering(-1.05, 0.1, -0.85, 0.3, 0.05, "#222", 0.4)
    return p


def ar15():
    p = {}
    # the carbine's sliding stock: the housing round the buffer tube along its top, a moulded web
    # under it with the sling slot, a ribbed rubber butt pad and the lock lever under the front
    p["stock"] = (curve([("M", -3.95, 1.17), ("L", -6.5, 1.2), ("Q", -6.68, 1.2, -6.7, 1.04), ("L", -6.76, -0.18),
                         ("Q", -6.76, -0.3, -6.64, -0.3), ("L", -6.3, -0.28), ("Q", -5.4, 0.2, -4.75, 0.56), ("L", -3.95, 0.64)],
                        "url(#poly)", "#050506")
                  # the tube housing, a rounded band with its light along the top
                  + curve([("M", -3.95, 1.17), ("L", -6.45, 1.2), ("L", -6.45, 0.74), ("L", -3.95, 0.7)], "url(#poly)", "#050506", 0.012)
                  + edge(-6.4, -4.0, 1.16, "#7a8088", 0.014, 0.7) + line(-6.4, 0.78, -4.0, 0.74, "#000", 0.02, 0.5)
                  # the recessed web and the sling slot at its foot
                  + poly([(-6.4, 0.66), (-4.85, 0.64), (-5.5, 0.3), (-6.35, -0.12)], "#141517", "#000", 0.01, 0.85)
                  + line(-6.35, -0.1, -4.9, 0.6, "#4a4d52", 0.012, 0.6)
                  + rect(-6.32, -0.02, -5.95, 0.28, "#050506", 0.08, "#2e3136", 0.01)
                  # the rubber butt pad
                  + rect(-6.95, -0.32, -6.72, 1.22, "#1c1d1f", 0.06, "#000", 0.012)
                  + "".join(line(-6.93, -0.22 + 0.1 * i, -6.75, -0.22 + 0.1 * i, "#000", 0.014, 0.6) for i in range(14))
                  + line(-6.9, 1.18, -6.76, 1.18, "#5a606a", 0.012, 0.6)
                  # the lock lever under the front, its pin, and the housing's screw
                  + curve([("M", -4.75, 0.58), ("L", -4.0, 0.64), ("L", -3.98, 0.55), ("Q", -4.3, 0.48, -4.78, 0.5)], "url(#anod)",
                          "#050506", 0.01)
                  + pin(-4.62, 0.54, 0.03) + screw(-4.3, 0.95, 0.045))
    p["buffer tube"] = (rect(-4.3, 0.7, -2.4, 1.1, "url(#anod)", 0.03) + ribs(-4.2, -3.0, 0.72, 1.08, 6, "#0c0d0e", "#5a606a")
                        + rect(-2.7, 0.66, -2.45, 1.14, "url(#anod)", 0.02))
    p["receiver"] = (
        # lower receiver: the magazine well with its flared foot, the lugs the trigger guard pins
        # to behind it, and the guard's rear ear before the grip
        curve([("M", -2.45, 0.55), ("L", 2.4, 0.55), ("L", 2.4, 0.42), ("Q", 2.0, 0.4, 1.74, 0.12), ("L", 1.8, -0.36),
               ("L", 0.48, -0.36), ("L", 0.42, -0.2), ("L", 0.3, -0.2), ("L", 0.3, 0.2),
               ("L", -1.0, 0.2), ("L", -1.05, 0.05), ("L", -1.25, 0.05), ("L", -1.6, 0.35), ("L", -2.45, 0.35)], "url(#anod)", "#050506")
        + rect(-2.45, 0.35, 2.4, 0.45, "url(#shade)", 0, None)
        + line(0.52, -0.27, 1.76, -0.27, "#5a606a", 0.012, 0.6)  # the flare's edge
        + line(0.55, -0.2, 0.55, 0.5, "#000", 0.012, 0.5)
        # the trigger guard: pinned in the lugs behind the well, its rear in the ear before the grip
        + curve([("M", 0.46, -0.12), ("L", 0.46, -0.46), ("Q", 0.46, -0.54, 0.38, -0.54), ("L", -0.7, -0.54),
                 ("Q", -1.08, -0.54, -1.2, -0.2), ("L", -1.22, 0.08), ("L", -1.08, 0.08), ("L", -1.06, -0.16),
                 ("Q", -0.98, -0.42, -0.68, -0.42), ("L", 0.34, -0.42), ("L", 0.34, -0.12)], "url(#anod)", "#050506", 0.012)
        + line(-0.68, -0.44, 0.36, -0.44, "#5a606a", 0.01, 0.5)
        + pin(0.4, -0.12, 0.035) + pin(-1.14, 0.0, 0.03)
        # the bolt catch on the well's rear
        + curve([("M", 0.6, 0.25), ("L", 0.9, 0.3), ("Q", 0.98, 0.38, 0.9, 0.46), ("L", 0.6, 0.44)], "url(#anod)", "#050506", 0.01)
        + serrations(0.68, 0.86, 0.31, 0.43, 4, "#000", 0.7)
        # upper receiver and the forward assist
        + rect(-2.45, 0.55, 2.85, 1.32, "url(#anod)", 0.03)
        + rect(-2.45, 0.55, 2.85, 0.8, "url(#shade)", 0, None)
        + curve([("M", -0.95, 1.05), ("L", -0.4, 1.12), ("Q", -0.25, 1.0, -0.4, 0.88), ("L", -0.95, 0.92)], "url(#anod)", "#050506", 0.012)
        + circle(-0.38, 1.0, 0.09, "url(#pin)", "#050506")
        # flat-top rail
        + rect(-2.3, 1.32, 2.8, 1.45, "url(#anod)", 0.01)
        + "".join(rect(-2.25 + i * 0.2, 1.45, -2.15 + i * 0.2, 1.52, "url(#anod)", 0.0, "#050506", 0.008) for i in range(26))
        # selector and pins
        + circle(-1.75, 0.45, 0.12, "url(#anod)", "#050506", 0.01) + poly([(-1.75, 0.45), (-1.4, 0.5), (-1.4, 0.4)], "#3a3e44", "#050506", 0.008)
        + pin(-0.2, 0.4, 0.045) + pin(0.2, 0.4, 0.045) + pin(2.2, 0.7, 0.05) + pin(-2.25, 0.7, 0.05)
        # the case deflector behind the port and the seam between upper and lower
        + curve([("M", -0.02, 0.75), ("Q", -0.12, 0.95, -0.02, 1.15), ("L", 0.15, 1.15), ("L", 0.15, 0.75)], "url(#anod)", "#050506", 0.01)
        + line(-2.4, 0.56, 2.8, 0.56, "#000", 0.014, 0.7) + line(-2.4, 0.585, 2.8, 0.585, "#5a606a", 0.01, 0.5)
        + edge(-2.3, 2.75, 1.3, "#8a929c", 0.012, 0.5))
    p["carry handle"] = (curve([("M", -0.9, 1.52), ("L", -0.8, 2.0), ("L", 1.6, 2.0), ("L", 1.75, 1.52), ("L", 1.45, 1.52), ("L", 1.35, 1.85),
                                ("L", -0.5, 1.85), ("L", -0.6, 1.52)], "url(#anod)", "#050506", 0.015)
                         + rect(-0.85, 2.0, -0.45, 2.12, "url(#anod)", 0.03, "#050506", 0.01) + screw(1.2, 1.7, 0.045)
                         + edge(-0.75, 1.55, 1.98, "#8a929c", 0.012, 0.6))
    # the round handguard, tapering to its cap, ribbed along its length, with vents in the top rib
    hg = [(3.0, 1.22), (5.82, 1.14), (5.82, 0.36), (3.0, 0.28)]
    p["handguard"] = (curve([("M", 3.0, 1.22), ("L", 5.8, 1.14), ("Q", 5.9, 0.75, 5.8, 0.36), ("L", 3.0, 0.28),
                             ("Q", 2.9, 0.75, 3.0, 1.22)], "url(#poly)", "#050506")
                      + "".join(line(3.05, y0, 5.78, y1, "#000", 0.035, 0.75) + line(3.05, y0 + 0.035, 5.78, y1 + 0.03, "#5a5e64", 0.012, 0.5)
                                for y0, y1 in [(1.02, 0.97), (0.86, 0.83), (0.7, 0.69), (0.54, 0.55)])
                      + "".join(rect(3.2 + i * 0.34, 1.06, 3.4 + i * 0.34, 1.14 - 0.01 * i, "#050506", 0.04, None) for i in range(7))
                      + line(3.05, 0.3, 5.78, 0.38, "#000", 0.03, 0.5)
                      + edge(3.05, 5.75, 1.19, "#6a7078", 0.012, 0.55)
                      # the delta ring behind and the steel cap in front
                      + rect(2.8, 0.22, 3.02, 1.28, "url(#anod-side)", 0.04, "#050506", 0.012)
                      + rect(5.8, 0.4, 5.95, 1.1, "url(#blued-side)", 0.03, "#0a0b0d", 0.012))
    # the barrel, black like the rest of the steel; the front sight base a triangle rising from its
    # collar to the protecting ears round the post, the bayonet lug under it; a birdcage flash hider
    p["barrel"] = (rect(5.9, 0.64, 8.0, 0.86, "url(#blued)", 0.0, "#0a0b0d")
                   + edge(5.95, 7.95, 0.84, "#c8d0da", 0.012, 0.55)
                   + rect(6.0, 0.58, 6.66, 0.92, "url(#blued)", 0.03, "#0a0b0d", 0.015)
                   + poly([(6.02, 0.9), (6.64, 0.9), (6.56, 1.52), (6.24, 1.52)], "url(#blued-side)", "#0a0b0d", 0.015)
                   + line(6.07, 0.92, 6.27, 1.5, "#9aa4b0", 0.012, 0.6)
                   + curve([("M", 6.22, 1.5), ("L", 6.24, 1.78), ("Q", 6.25, 1.84, 6.31, 1.84), ("L", 6.5, 1.84), ("Q", 6.56, 1.84, 6.56, 1.78),
                            ("L", 6.58, 1.5)], "url(#blued)", "#0a0b0d", 0.012)
                   + circle(6.4, 1.68, 0.045, "#5d6670", "#0a0b0d", 0.008)
                   + edge(6.28, 6.52, 1.82, "#c8d0da", 0.01, 0.6)
                   + pin(6.16, 0.75, 0.03) + pin(6.5, 0.75, 0.03)
                   + poly([(6.3, 0.58), (6.62, 0.58), (6.62, 0.45), (6.4, 0.45)], "url(#blued)", "#0a0b0d", 0.012)
                   # flash hider with slots
                   + rect(8.0, 0.6, 8.45, 0.9, "url(#blued)", 0.03, "#0a0b0d", 0.015)
                   + "".join(line(8.1 + i * 0.1, 0.64, 8.1 + i * 0.1, 0.72, "#000", 0.03) for i in range(3))
                   + "".join(line(8.1 + i * 0.1, 0.78, 8.1 + i * 0.1, 0.86, "#000", 0.03) for i in range(3))
                   + edge(8.02, 8.43, 0.88, "#c8d0da", 0.01, 0.5))
    p["grip"] = (curve([("M", -1.55, 0.36), ("L", -0.95, 0.36), ("Q", -1.0, -0.2, -1.45, -1.6), ("Q", -1.6, -1.8, -1.95, -1.72),
                        ("L", -2.2, -1.6), ("Q", -2.1, -0.6, -1.55, 0.36)], "url(#poly-side)", "#050506")
                 + checkered([(-1.55, 0.1), (-1.05, 0.1), (-1.4, -1.4), (-1.95, -1.45)], 0.08, "#000", 0.45)
                 + "".join(line(-1.05 - i * 0.1, -0.2 - i * 0.38, -1.2 - i * 0.1, -0.25 - i * 0.38, "#000", 0.03, 0.6) for i in range(3)))
    # the selector above the grip, drawn on safe (pointing forward); it turns about its pin
    p["selector"] = (curve([("M", -1.05, 0.54), ("L", -0.68, 0.5), ("Q", -0.6, 0.45, -0.68, 0.4), ("L", -1.05, 0.36)], "url(#anod)",
                           "#050506", 0.012)
                     + circle(-1.05, 0.45, 0.1, "url(#anod)", "#050506", 0.012) + pin(-1.05, 0.45, 0.04)
                     + line(-1.0, 0.51, -0.72, 0.48, "#8a929c", 0.01, 0.6))
    p["trigger"] = curve([("M", -0.45, 0.22), ("L", -0.3, 0.22), ("Q", -0.25, -0.1, -0.1, -0.25), ("Q", -0.35, -0.2, -0.45, 0.1)],
                         "url(#park)", "#0a0a08", 0.012)
    p["bolt"] = (rect(0.2, 0.78, 2.2, 1.12, "url(#park)", 0.03, "#0c0c0a") + edge(0.25, 2.15, 1.1, "#b8bcae", 0.012)
                 + circle(0.6, 0.95, 0.08, "url(#pin)", "#0a0a08"))
    p["slide"] = (rect(-2.4, 1.45, -1.2, 1.58, "url(#anod)", 0.03, "#050506", 0.012)
                  + curve([("M", -2.4, 1.4), ("L", -2.25, 1.4), ("L", -2.25, 1.75), ("Q", -2.3, 1.8, -2.4, 1.78)], "url(#anod)", "#050506", 0.012)
                  + rect(-1.4, 1.42, -1.25, 1.62, "url(#anod)", 0.03, "#050506", 0.012))
    p["door cover"] = (rect(0.2, 0.76, 1.85, 1.14, "url(#anod)", 0.02, "#050506", 0.015)
                       + line(0.3, 0.95, 1.75, 0.95, "#000", 0.02, 0.7) + edge(0.25, 1.8, 1.12, "#8a929c", 0.012, 0.5)
                       + rect(1.3, 0.82, 1.5, 0.9, "#3a3e44", 0.02, None))
    # the 30-round aluminium magazine: straight where it sits in the well, curving gently forward
    # below it, its stamped ribs along the sides, a floor plate with a tab at the front
    p["magazine"] = (curve([("M", 0.52, 0.25), ("L", 1.58, 0.25), ("L", 1.58, -0.85), ("Q", 1.62, -1.85, 1.9, -2.45), ("L", 0.95, -2.67),
                            ("Q", 0.62, -1.85, 0.52, -0.85)], "url(#anod-side)", "#050506", 0.02)
                     + "".join('<path d="M{} L{} Q{} {}" stroke="{}" stroke-width="{:.1f}" fill="none" opacity="{}"/>'.format(
                         pt(x, 0.15), pt(x, -0.85), pt(x + 0.04, -1.8), pt(x + 0.28 + 0.02 * k, -2.45 - 0.05 * (3 - k)), c, w * S, o)
                         for k, x in enumerate((0.68, 0.86, 1.26, 1.44))
                         for c, w, o in (("#050506", 0.035, 0.8), ("#6a7078", 0.01, 0.55)))
                     + line(0.58, 0.15, 0.6, -1.05, "#8a929c", 0.012, 0.6)
                     # the feed lips over the follower, seen once the magazine is out
                     + poly([(0.6, 0.25), (1.5, 0.25), (1.42, 0.33), (0.68, 0.33)], "url(#anod)", "#050506", 0.01)
                     + rect(0.7, 0.25, 1.4, 0.29, "#3a3e44", 0.01, None)
                     + curve([("M", 0.9, -2.61), ("L", 1.96, -2.37), ("Q", 2.02, -2.41, 1.98, -2.47), ("L", 0.96, -2.75),
                              ("Q", 0.88, -2.71, 0.9, -2.61)], "url(#poly)", "#050506", 0.012)
                     + line(0.96, -2.63, 1.92, -2.4, "#5a606a", 0.01, 0.6))
    # The release is a steel button standing proud of the anodised lower: parkerized, with a bright
    # rim where the light catches its edge, so that it reads (and is found) against the receiver.
    p["mag button"] = (circle(0.8, 0.05, 0.12, "url(#pin)", "#050506", 0.012) + circle(0.8, 0.05, 0.085, "url(#park)", None)
                       + checkering(0.74, -0.01, 0.86, 0.11, 0.04, "#23241f", 0.5))
    return p


def shotgun_parts(pump):
    p = {}
    wood = "url(#walnut)" if pump else "url(#poly)"
    woodside = "url(#walnut-side)" if pump else "url(#poly-side)"
    outline = "#24130a" if pump else "#050506"
    if pump:
        p["stock"] = (curve([("M", -1.35, 1.05), ("L", -5.1, 0.7), ("Q", -5.2, 0.0, -5.1, -0.75), ("L", -4.3, -0.6),
                             ("Q", -2.8, -0.05, -1.35, 0.4)], wood, outline)
                      + rect(-5.25, -0.78, -5.08, 0.72, "#1a1b1d", 0.04, "#000", 0.012)
                      + streaks([(-5.0, 0.64), (-1.45, 0.98), (-1.45, 0.45), (-4.3, -0.52), (-5.0, -0.66)], 9, -6)
                      + line(-5.0, 0.66, -1.45, 1.0, "#d08a55", 0.015, 0.55))
    else:
        # The semi-automatic's side-folding polymer stock: a straight comb from the hinge block,
        # a slim wrist whose underside stays level with the receiver's so that, folded along the
        # receiver, it lies above the trigger guard; the butt drops to the toe behind, with a
        # moulded cheek piece, a lightening recess, a sling cup and a ribbed rubber pad.
        p["stock"] = (curve([("M", -1.55, 1.08), ("L", -4.95, 1.0), ("Q", -5.05, 1.0, -5.06, 0.9), ("L", -5.1, -0.58),
                             ("Q", -5.1, -0.68, -5.0, -0.68), ("L", -4.75, -0.66), ("Q", -4.1, -0.2, -3.75, 0.3),
                             ("Q", -3.6, 0.4, -3.3, 0.4), ("L", -1.55, 0.42)], "url(#poly)", "#050506")
                      # the light along the comb and the shade along the belly
                      + edge(-4.9, -1.6, 1.04, "#6a6e74", 0.016, 0.7)
                      + stroke([("M", -4.72, -0.6), ("Q", -4.1, -0.18, -3.72, 0.34)], "#000", 0.03, 0.5)
                      # the raised cheek piece, its edge catching the light
                      + curve([("M", -2.55, 0.98), ("L", -4.6, 0.93), ("Q", -4.75, 0.75, -4.6, 0.55), ("L", -3.3, 0.62),
                               ("Q", -2.75, 0.7, -2.55, 0.98)], "url(#poly)", "#050506", 0.01)
                      + stroke([("M", -4.58, 0.56), ("L", -3.3, 0.64), ("Q", -2.78, 0.72, -2.58, 0.95)], "#5a5e64", 0.012, 0.6)
                      + stipple([(-2.7, 0.93), (-4.5, 0.89), (-4.6, 0.62), (-3.3, 0.68)], 0.08, "#000", 0.3)
                      # the lightening recess in the butt and the sling cup at its foot
                      + curve([("M", -4.55, 0.35), ("L", -4.1, 0.32), ("Q", -4.15, -0.05, -4.55, -0.35)], "#0c0d0e", "#000", 0.01, 0.9)
                      + stroke([("M", -4.1, 0.3), ("Q", -4.15, -0.05, -4.52, -0.33)], "#4a4d52", 0.01, 0.6)
                      + circle(-4.8, -0.45, 0.07, "#0c0d0e", "#4a4d52", 0.01) + circle(-4.8, -0.45, 0.03, "url(#pin)", None)
                      # the ribbed rubber recoil pad and its screws
                      + rect(-5.26, -0.72, -5.06, 1.04, "#1c1d1f", 0.05, "#000", 0.012)
                      + "".join(line(-5.24, -0.62 + 0.1 * i, -5.08, -0.62 + 0.1 * i, "#000", 0.014, 0.6) for i in range(17))
                      + pin(-5.0, 0.8, 0.028) + pin(-5.02, -0.45, 0.028)
                      # the steel hinge block at the front, the stock's pin and its latch
                      + rect(-1.7, 0.4, -1.32, 1.1, "url(#blued-side)", 0.04, "#0a0b0d", 0.012)
                      + pin(-1.45, 0.95, 0.05) + pin(-1.45, 0.52, 0.035)
                      + rect(-1.68, 0.62, -1.56, 0.86, "#15171a", 0.02, None)
                      + edge(-1.66, -1.36, 1.08, "#c8d0da", 0.012, 0.7))
    p["receiver"] = (rect(-1.45, 0.3, 3.0, 1.25, "url(#blued)", 0.06)
                     + rect(-1.45, 0.3, 3.0, 0.6, "url(#shade)", 0, None)
                     + rect(0.5, 0.85, 2.2, 1.15, "#0b0c0e", 0.03, "#000", 0.01)  # ejection port
                     + curve([("M", -0.5, 0.32), ("Q", -0.55, -0.45, 0.2, -0.5), ("L", 0.75, -0.5), ("Q", 0.95, -0.2, 0.95, 0.32),
                              ("L", 0.8, 0.32), ("Q", 0.8, -0.38, 0.2, -0.38), ("Q", -0.38, -0.38, -0.38, 0.32)],
                             "url(#blued)", "#0a0b0d", 0.012)
                     + rect(1.0, 0.1, 2.4, 0.32, "#101113", 0.05, "#000", 0.01)  # loading port
                     + pin(-0.8, 0.5, 0.045) + pin(1.05, 0.5, 0.045) + pin(2.75, 0.5, 0.045)
                     + poly([(1.0, 0.45), (1.3, 0.45), (1.3, 0.55), (1.0, 0.55)], "#8a2020", "#300", 0.008)  # safety
                     + edge(-1.4, 2.95, 1.23) + line(-1.35, 1.25, 2.95, 1.25, "#9aa4b0", 0.01, 0.4))
    if not pump:
        # the semi-automatic's receiver: a milled bevel along the top, the shell lifter seen in the
        # loading port, the bolt release button before the port, the trigger group's seam
        p["receiver"] += (rect(-1.4, 1.08, 2.95, 1.16, "#0c0d0f", 0.01, None, opacity=0.5)
                          + line(-1.4, 1.07, 2.95, 1.07, "#7d8794", 0.01, 0.5)
                          + rect(1.12, 0.14, 2.3, 0.26, "url(#blued)", 0.03, "#0a0b0d", 0.008)
                          + line(1.2, 0.2, 2.2, 0.2, "#0a0b0d", 0.015, 0.6)
                          + circle(2.55, 0.7, 0.08, "url(#pin)", "#0a0b0d", 0.01) + circle(2.55, 0.7, 0.035, "#23262b", None)
                          + stroke([("M", -1.4, 0.42), ("L", 0.98, 0.42), ("L", 1.0, 0.32)], "#0a0b0d", 0.012, 0.7))
    p["barrel"] = (rect(2.9, 0.65, 8.35, 1.05, "url(#blued)", 0.03)
                   + edge(2.95, 8.3, 1.02) + circle(8.15, 1.1, 0.06, "url(#pin)", "#0a0b0d")  # bead sight
                   + rect(7.7, 0.35, 7.95, 0.7, "url(#blued)", 0.02, "#0a0b0d", 0.012)
                   + rect(8.3, 0.68, 8.4, 1.02, "#0a0b0d", 0.02, None))
    tube_end = 8.0 if pump else 7.2
    p["tube"] = (rect(2.8, 0.12, tube_end, 0.48, "url(#blued)", 0.08) + edge(2.9, tube_end - 0.1, 0.45, "#c8d0da", 0.012, 0.5)
                 + circle(tube_end - 0.06, 0.3, 0.1, "url(#pin)", "#0a0b0d"))
    if not pump:
        # the semi-automatic's fixed polymer forend around the tube and the gas system
        p["tube"] += (curve([("M", 3.0, 0.7), ("L", 6.1, 0.7), ("Q", 6.3, 0.7, 6.35, 0.5), ("L", 6.35, 0.1), ("Q", 6.3, -0.05, 6.1, -0.05),
                             ("L", 3.0, -0.05), ("Q", 2.9, 0.3, 3.0, 0.7)], "url(#poly)", "#050506")
                      + checkered([(3.6, 0.55), (5.7, 0.55), (5.7, 0.08), (3.6, 0.08)], 0.09, "#000", 0.45)
                      + line(3.1, 0.66, 6.1, 0.66, "#6a6e74", 0.014, 0.6))
    p["grip"] = (curve([("M", -1.3, 0.4), ("L", -0.55, 0.4), ("Q", -0.7, -0.3, -1.2, -1.4), ("Q", -1.35, -1.65, -1.7, -1.6),
                        ("L", -2.0, -1.45), ("Q", -1.95, -0.4, -1.3, 0.4)], woodside, outline)
                 + (streaks([(-1.25, 0.35), (-0.62, 0.35), (-1.2, -1.35), (-1.85, -1.4)], 6, -64) if pump
                    else checkered([(-1.3, 0.1), (-0.75, 0.1), (-1.15, -1.2), (-1.75, -1.25)], 0.09, "#000", 0.45))
                 + rect(-2.02, -1.62, -1.2, -1.48, "#151618", 0.04, "#000", 0.01))
    p["trigger"] = curve([("M", -0.1, 0.32), ("L", 0.05, 0.32), ("Q", 0.15, -0.05, 0.3, -0.2), ("Q", 0.05, -0.15, -0.1, 0.1)],
                         "url(#blued)", "#0a0b0d", 0.012)
    if pump:
        p["slide"] = (curve([("M", 3.2, 0.62), ("L", 5.6, 0.62), ("Q", 5.7, 0.3, 5.6, -0.02), ("L", 3.2, -0.02), ("Q", 3.1, 0.3, 3.2, 0.62)],
                            "url(#walnut)", "#24130a")
                      + "".join(line(3.5 + i * 0.16, 0.05, 3.5 + i * 0.16, 0.55, "#3a1f0e", 0.05, 0.8) for i in range(12))
                      + "".join(line(3.53 + i * 0.16, 0.05, 3.53 + i * 0.16, 0.55, "#b87444", 0.012, 0.5) for i in range(12))
                      + line(3.25, 0.59, 5.55, 0.59, "#d08a55", 0.015, 0.6)
                      # action bars running back to the bolt
                      + rect(1.3, 0.38, 3.25, 0.48, "url(#blued)", 0.01, "#0a0b0d", 0.01))
    else:
        p["slide"] = (rect(0.6, 0.88, 2.15, 1.12, "url(#blued)", 0.03, "#0a0b0d")
                      + curve([("M", 2.0, 0.92), ("L", 2.4, 0.92), ("Q", 2.6, 0.92, 2.6, 1.0), ("Q", 2.6, 1.16, 2.4, 1.16), ("L", 2.0, 1.1)],
                              "url(#blued)", "#0a0b0d", 0.015)
                      + edge(0.65, 2.4, 1.1, "#dfe6ee", 0.012))
    return p


def revolver():
    """A small-frame five-shot revolver with a two-inch barrel: the fluted cylinder in the frame's
    window under the top strap, the shrouded ejector rod under the barrel with its ramp sight, a
    spur hammer, a round-butt walnut grip, the cylinder latch behind the cylinder."""
    p = {}
    # the frame's outline with the window the cylinder turns in cut through it (wound the other
    # way, so it stays open: with the cylinder swung out the frame shows what is behind it)
    outer = [("M", -2.42, 0.95), ("Q", -2.45, 1.32, -2.1, 1.42), ("L", -1.3, 1.52), ("L", 0.72, 1.52), ("L", 0.86, 1.4),
             ("L", 0.86, 0.02), ("Q", 0.8, -0.08, 0.65, -0.08), ("L", -1.1, -0.08), ("L", -1.45, -0.02),
             ("L", -2.35, 0.45), ("Q", -2.44, 0.7, -2.42, 0.95)]
    hole = [("M", -1.02, 1.37), ("L", -1.02, 0.04), ("L", 0.72, 0.04), ("L", 0.72, 1.37)]
    d = " ".join(c[0] + " ".join(pt(c[i], c[i + 1]) for i in range(1, len(c), 2)) for c in outer) + " Z " + \
        " ".join(c[0] + " ".join(pt(c[i], c[i + 1]) for i in range(1, len(c), 2)) for c in hole) + " Z"
    p["frame"] = (path(d, "url(#blued)", "#0a0b0d", 0.02)
                  + poly([(-2.3, 0.42), (-1.45, -0.0), (-1.1, -0.06), (-1.02, -0.06), (-1.02, 0.35), (-2.3, 0.42)], "url(#shade)", None)
                  + rect(0.72, 0.0, 0.86, 0.35, "url(#shade)", 0, None)
                  + rect(-1.02, -0.06, 0.72, 0.04, "url(#blued)", 0, None) + line(-1.0, 0.04, 0.7, 0.04, "#050506", 0.015, 0.8)
                  + rect(-0.3, 0.04, -0.18, 0.1, "url(#blued)", 0.01, "#050506", 0.006)  # the cylinder stop
                  # the recoil shield's rounded face behind the cylinder and the forcing cone before it
                  + curve([("M", -1.02, 1.35), ("Q", -1.22, 0.7, -1.02, 0.06), ("L", -1.08, 0.06), ("Q", -1.3, 0.7, -1.08, 1.35)],
                          "url(#blued-side)", "#0a0b0d", 0.008)
                  + rect(0.6, 0.92, 0.74, 1.28, "url(#blued)", 0.02, "#0a0b0d", 0.008)
                  # top strap with the sight groove, its light along the top
                  + line(-1.25, 1.5, 0.62, 1.5, "#0a0b0d", 0.03) + edge(-2.05, 0.7, 1.51, "#c8d0da", 0.014, 0.7)
                  # the side plate's seam and screws, the yoke screw ahead of the window
                  + curve([("M", -2.25, 0.55), ("L", -1.2, 0.08), ("L", -1.2, 1.25), ("Q", -1.8, 1.4, -2.3, 1.15)], "none", "#0a0b0d", 0.012)
                  + screw(-2.1, 0.85, 0.055, 40) + screw(-1.45, 0.3, 0.05, 100) + screw(0.79, 0.2, 0.045, 70)
                  + pin(-1.42, 1.3, 0.035) + pin(-0.5, 0.0, 0.03)
                  # the cylinder latch, pushed forward to swing the cylinder out
                  + curve([("M", -1.9, 0.72), ("L", -1.35, 0.74), ("Q", -1.26, 0.82, -1.35, 0.9), ("L", -1.9, 0.92),
                           ("Q", -1.96, 0.82, -1.9, 0.72)], "url(#blued)", "#0a0b0d", 0.01)
                  + serrations(-1.8, -1.42, 0.75, 0.89, 6, "#0c0d0f", 0.85) + edge(-1.85, -1.4, 0.9, "#c8d0da", 0.01, 0.6))
    # the two-inch barrel: a short tube over the full shroud of the ejector rod, a ramp front
    # sight with serrations, the crowned muzzle
    p["barrel"] = (rect(0.84, 0.92, 2.9, 1.32, "url(#blued)", 0.03)
                   + edge(0.9, 2.85, 1.3)
                   + curve([("M", 0.84, 0.94), ("L", 2.62, 0.94), ("Q", 2.8, 0.94, 2.8, 0.74), ("Q", 2.8, 0.52, 2.6, 0.52),
                            ("L", 0.84, 0.52)], "url(#blued)", "#0a0b0d")
                   + line(0.9, 0.93, 2.6, 0.93, "#0a0b0d", 0.02, 0.8) + line(0.9, 0.9, 2.6, 0.9, "#9aa4b0", 0.01, 0.5)
                   + rect(0.84, 0.52, 2.8, 0.68, "url(#shade)", 0, None)
                   + circle(2.62, 0.73, 0.07, "url(#pin)", "#0a0b0d")
                   + poly([(2.2, 1.32), (2.62, 1.56), (2.8, 1.56), (2.8, 1.32)], "url(#blued)", "#0a0b0d", 0.015)
                   + serrations(2.35, 2.72, 1.36, 1.5, 5, "#0c0d0f", 0.6)
                   + rect(2.86, 0.94, 2.92, 1.3, "url(#blued-side)", 0.02, "#0a0b0d", 0.008)
                   + circle(2.9, 1.12, 0.09, "url(#bore)", None))
    # the round-butt grip: the back strap sweeps from under the hammer round the butt to a front
    # strap with one finger swell; walnut with a checkered panel, a screw and a medallion
    def rk(x, y):  # the grip's rake: the lower it is, the further back
        return x - 0.18 * max(0.0, -y), y

    def rk_cmds(cmds):
        return [(c[0], *[v for i in range(1, len(c), 2) for v in rk(c[i], c[i + 1])]) for c in cmds]

    outline = [("M", -2.38, 0.58), ("Q", -2.7, -0.2, -2.84, -1.25), ("Q", -2.94, -2.05, -2.48, -2.34), ("Q", -2.02, -2.56, -1.76, -2.22),
               ("Q", -1.62, -1.92, -1.72, -1.6), ("Q", -1.78, -1.25, -1.5, -0.98), ("Q", -1.2, -0.68, -1.22, -0.05), ("L", -1.45, 0.0)]
    p["grip"] = (curve(rk_cmds(outline), "url(#walnut-side)", "#24130a")
                 + streaks([rk(*q) for q in [(-2.4, 0.45), (-1.3, -0.1), (-1.58, -1.0), (-1.8, -2.15), (-2.5, -2.28), (-2.8, -1.4)]], 8, -72)
                 + checkered([rk(*q) for q in [(-2.45, -0.4), (-1.55, -0.75), (-1.98, -1.9), (-2.55, -1.85), (-2.68, -1.2)]], 0.085,
                             "#2a1609", 0.5)
                 + line(*rk(-2.44, 0.42), *rk(-2.76, -1.2), "#c27d4c", 0.015, 0.5)
                 + stroke(rk_cmds([("M", -2.8, -1.4), ("Q", -2.86, -2.0, -2.46, -2.28)]), "#24130a", 0.03, 0.6)
                 + circle(*rk(-2.15, -0.25), 0.1, "url(#pin)", "#24130a", 0.012) + screw(*rk(-2.2, -1.2), 0.055, 20))
    # a smooth, wide trigger under its round guard; the trigger turns about its pin
    p["trigger guard"] = (curve([("M", 0.3, -0.06), ("Q", 0.42, -0.72, -0.35, -0.78), ("Q", -1.0, -0.8, -1.22, -0.15),
                                 ("L", -1.1, -0.08), ("Q", -0.92, -0.66, -0.35, -0.66), ("Q", 0.28, -0.62, 0.18, -0.06)],
                                "url(#blued)", "#0a0b0d", 0.012)
                          + stroke([("M", 0.36, -0.2), ("Q", 0.36, -0.72, -0.35, -0.76)], "#9aa4b0", 0.01, 0.6))
    p["trigger"] = (curve([("M", -0.62, 0.15), ("L", -0.4, 0.15), ("Q", -0.3, -0.2, -0.12, -0.52), ("Q", -0.2, -0.58, -0.3, -0.5),
                           ("Q", -0.52, -0.25, -0.62, 0.0)], "url(#blued-side)", "#0a0b0d", 0.012)
                    + stroke([("M", -0.4, 0.0), ("Q", -0.3, -0.25, -0.17, -0.47)], "#c8d0da", 0.01, 0.6) + pin(-0.5, 0.13, 0.035))
    # the cylinder from the side: five chambers, so one flute faces us just below the middle and
    # the next shows foreshortened near the top; the stop notches over the chambers, the
    # chamfer at the front face, the ratchet's shadow at the back
    cx0, cx1, cy0, cy1 = -0.98, 0.58, 0.08, 1.32
    shade = ('<defs><linearGradient id="drum" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#23262b"/>'
             '<stop offset="0.14" stop-color="#6b7480"/><stop offset="0.3" stop-color="#9aa4b0"/><stop offset="0.45" stop-color="#4a505a"/>'
             '<stop offset="0.8" stop-color="#2a2d33"/><stop offset="1" stop-color="#15171a"/></linearGradient></defs>')

    def flute(y, h):
        return (curve([("M", -0.62, y + h / 2), ("L", 0.2, y + h / 2), ("Q", 0.34, y, 0.2, y - h / 2), ("L", -0.62, y - h / 2),
                       ("Q", -0.76, y, -0.62, y + h / 2)], "#1c1f23", "#0a0b0d", 0.01)
                + line(-0.6, y - h / 2 + 0.025, 0.18, y - h / 2 + 0.025, "#8d97a3", 0.014, 0.6)
                + line(-0.6, y + h / 2 - 0.02, 0.18, y + h / 2 - 0.02, "#050506", 0.014, 0.7))
    p["lrc1_bure"] = (shade
                      + curve([("M", cx0, cy1), ("L", cx1 - 0.08, cy1), ("Q", cx1, cy1, cx1, cy1 - 0.1), ("L", cx1, cy0 + 0.1),
                               ("Q", cx1, cy0, cx1 - 0.08, cy0), ("L", cx0, cy0), ("Q", cx0 - 0.04, 0.7, cx0, cy1)], "url(#drum)", "#0a0b0d")
                      + flute(0.5, 0.3) + flute(1.18, 0.1)
                      # stop notches over the chambers that face us
                      + rect(-0.42, 0.86, -0.24, 0.94, "#0b0c0e", 0.02, None) + rect(-0.42, 0.13, -0.24, 0.19, "#0b0c0e", 0.02, None)
                      + line(-0.42, 0.945, -0.24, 0.945, "#c8d0da", 0.008, 0.5)
                      # the front chamfer and the rear face's edge
                      + rect(cx1 - 0.07, cy0 + 0.06, cx1 - 0.02, cy1 - 0.06, "#9aa4b0", 0.02, None, opacity=0.55)
                      + line(cx0 + 0.03, cy0 + 0.08, cx0 + 0.03, cy1 - 0.08, "#050506", 0.02, 0.6)
                      + edge(cx0 + 0.05, cx1 - 0.1, cy1 - 0.02, "#dfe6ee", 0.012, 0.7))
    p["slide"] = (curve([("M", -1.95, 1.3), ("L", -1.9, 1.7), ("Q", -2.2, 2.0, -2.55, 1.85), ("L", -2.3, 1.7), ("Q", -2.2, 1.5, -2.15, 1.3)],
                        "url(#blued)", "#0a0b0d", 0.015)
                  + serrations(-2.45, -2.15, 1.8, 1.92, 4, "#0c0d0f", 0.8) + pin(-2.0, 1.5, 0.045)
                  + line(-1.95, 1.68, -2.3, 1.9, "#c8d0da", 0.01, 0.5))
    return p


def turned(points, centre, degrees):
    """Points turned about a centre, for parts that sit at an angle (a magazine in a raked grip)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(centre[0] + (x - centre[0]) * c - (y - centre[1]) * s, centre[1] + (x - centre[0]) * s + (y - centre[1]) * c)
            for x, y in points]


def stipple(hull, step=0.07, color="#0b0b0c", opacity=0.3):
    """The moulded texture of a polymer grip: a fine grid of short dashes inside a convex outline."""
    return streaks(hull, int(2 * max(math.hypot(x - hull[0][0], y - hull[0][1]) for x, y in hull) / step), 60, color, opacity,
                   0.012) + streaks(hull, int(1.4 * max(math.hypot(x - hull[0][0], y - hull[0][1]) for x, y in hull) / step),
                                    -30, "#3a3d42", opacity * 0.5, 0.01)


STRIKER_MAG_AT, STRIKER_MAG_ROT = (-1.75, -1.15), -18


def striker():
    """A striker-fired service pistol: squared polymer frame with a rail, steel slide with no
    hammer behind it, a bladed trigger in a squared guard, a raked grip with finger grooves and a
    double-stack magazine."""
    p = {}
    p["frame"] = (curve([("M", -2.0, 0.8), ("L", 3.5, 0.8), ("L", 3.55, 0.45), ("Q", 3.5, 0.3, 3.3, 0.3), ("L", 1.2, 0.3),
                         ("L", 1.15, 0.22), ("L", -0.5, 0.22), ("L", -2.0, 0.4)], "url(#poly)", "#050506")
                  + rect(-2.0, 0.3, 3.55, 0.5, "url(#shade)", 0, None)
                  # the accessory rail under the dust cover
                  + rect(1.5, 0.2, 3.35, 0.32, "url(#poly)", 0.01, "#050506", 0.01)
                  + "".join(rect(1.62 + i * 0.3, 0.2, 1.78 + i * 0.3, 0.27, "#0c0c0d", 0.0, None) for i in range(6))
                  # slide stop lever and takedown lever
                  + curve([("M", -0.55, 0.66), ("L", 0.35, 0.68), ("Q", 0.45, 0.72, 0.35, 0.77), ("L", -0.55, 0.76)],
                          "url(#blued)", "#0a0b0d", 0.01)
                  + rect(0.55, 0.6, 0.9, 0.74, "url(#blued)", 0.02, "#0a0b0d", 0.01)
                  + pin(-1.6, 0.55, 0.035) + pin(0.05, 0.45, 0.035) + pin(0.7, 0.45, 0.035)
                  + edge(-1.95, 3.45, 0.78, "#5a5f66", 0.012, 0.5))
    p["grip"] = (curve([("M", -2.0, 0.45), ("L", -2.05, 0.62), ("Q", -2.35, 0.62, -2.4, 0.45), ("L", -2.3, 0.3),
                        ("L", -2.85, -2.3), ("Q", -2.88, -2.45, -2.75, -2.5), ("L", -1.6, -2.62),
                        ("Q", -1.48, -2.6, -1.5, -2.45),
                        # finger grooves on the front strap
                        ("Q", -1.3, -2.05, -1.25, -1.85), ("Q", -1.05, -1.55, -1.1, -1.3), ("Q", -0.85, -1.05, -0.9, -0.8),
                        ("Q", -0.65, -0.5, -0.7, -0.3), ("L", -0.45, 0.3)], "url(#poly-side)", "#050506", 0.02)
                 + stipple([(-2.2, 0.05), (-0.85, 0.05), (-1.4, -2.3), (-2.65, -2.25)])
                 + line(-2.3, 0.25, -2.78, -2.25, "#50545a", 0.014, 0.6)
                 + curve([("M", -2.05, 0.6), ("Q", -2.3, 0.6, -2.36, 0.47)], "none", "#5a5f66", 0.012))
    p["trigger guard"] = curve([("M", -0.5, 0.25), ("Q", -0.55, -0.55, 0.0, -0.6), ("L", 1.0, -0.6), ("L", 1.15, -0.5),
                                ("L", 1.2, 0.3), ("L", 1.07, 0.3), ("L", 1.04, -0.44), ("L", 0.0, -0.47),
                                ("Q", -0.4, -0.45, -0.37, 0.25)], "url(#poly)", "#050506", 0.012)
    # the trigger with the safety blade in its face; it turns about its pin
    p["trigger"] = (curve([("M", -0.02, 0.3), ("L", 0.14, 0.3), ("Q", 0.2, -0.05, 0.1, -0.32), ("L", 0.0, -0.32),
                           ("Q", 0.02, -0.05, -0.02, 0.3)], "url(#poly)", "#050506", 0.012)
                    + line(0.07, 0.15, 0.06, -0.25, "#6a6e74", 0.03, 0.8) + pin(0.05, 0.3, 0.03))
    p["slide"] = (
        curve([("M", -2.05, 0.8), ("L", -2.05, 1.62), ("Q", -2.05, 1.72, -1.95, 1.72), ("L", 3.4, 1.72), ("L", 3.75, 1.52),
               ("L", 3.75, 0.8)], "url(#blued)", "#0a0b0d", 0.02)
        + rect(-2.05, 0.8, 3.75, 1.0, "url(#shade)", 0, None)
        + serrations(-1.9, -1.15, 0.9, 1.6, 7, "#0c0d0f", 0.9)
        + serrations(-1.86, -1.11, 0.9, 1.6, 7, "#8a94a0", 0.3)
        + rect(0.45, 1.35, 1.75, 1.7, "#0b0c0e", 0.02, "#000", 0.01)  # ejection port
        + rect(1.75, 1.45, 2.1, 1.5, "#15171a", 0.01, None)  # extractor
        + curve([("M", -1.95, 1.72), ("L", -1.95, 1.88), ("L", -1.82, 1.88), ("L", -1.8, 1.8), ("L", -1.7, 1.8),
                 ("L", -1.68, 1.88), ("L", -1.55, 1.88), ("L", -1.55, 1.72)], "url(#blued)", "#0a0b0d", 0.01)  # rear sight
        + rect(3.22, 1.72, 3.36, 1.86, "url(#blued)", 0.01, "#0a0b0d", 0.01) + circle(3.29, 1.8, 0.03, "#e8e8e0", None)
        + edge(-1.95, 3.38, 1.7) + line(-2.0, 1.08, 3.7, 1.08, "#5d6570", 0.01, 0.5)
        + circle(3.7, 1.2, 0.09, "url(#bore)", None))
    mag = [(-2.3, 0.25), (-1.2, 0.25), (-1.2, -2.4), (-2.3, -2.4)]
    base = [(-2.34, -2.4), (-1.2, -2.4), (-1.2, -2.54), (-2.34, -2.54)]
    p["magazine"] = (poly(turned(mag, STRIKER_MAG_AT, STRIKER_MAG_ROT), "url(#poly-side)", "#050506", 0.015)
                     + poly(turned(base, STRIKER_MAG_AT, STRIKER_MAG_ROT), "url(#poly)", "#050506", 0.015)
                     + "".join(circle(*turned([(-1.5, 0.0 - 0.35 * i)], STRIKER_MAG_AT, STRIKER_MAG_ROT)[0], 0.04, "#8a8c90", None)
                               for i in range(5)))
    p["mag button"] = (rect(-0.62, 0.05, -0.38, 0.25, "url(#poly)", 0.03, "#050506", 0.01)
                       + checkering(-0.6, 0.07, -0.4, 0.23, 0.05, "#000", 0.4))
    return p


def smg():
    """A compact open-bolt submachine gun: a stamped box receiver with a ribbed top cover and the
    cocking knob on it, the magazine in an upright pistol grip with a grip safety at its back, a
    selector that slides, a large trigger guard and a sliding wire stock."""
    p = {}
    # extended; the stock slides forward along the receiver's sides
    p["stock"] = (rect(-6.0, 0.97, -2.85, 1.1, "url(#blued)", 0.06, "#0a0b0d", 0.012)
                  + rect(-6.0, 0.3, -2.85, 0.43, "url(#blued)", 0.06, "#0a0b0d", 0.012)
                  + edge(-5.95, -2.9, 1.08, "#c8d0da", 0.012, 0.7) + edge(-5.95, -2.9, 0.41, "#c8d0da", 0.012, 0.7)
                  + curve([("M", -6.0, 1.45), ("Q", -6.15, 1.45, -6.2, 1.3), ("L", -6.3, -0.25), ("Q", -6.28, -0.38, -6.15, -0.38),
                           ("L", -5.95, -0.38), ("L", -5.9, 1.45)], "url(#blued-side)", "#0a0b0d", 0.015)
                  + rect(-6.35, -0.3, -6.22, 1.35, "#1c1d1f", 0.05, "#000", 0.01)
                  + checkering(-6.34, -0.25, -6.24, 1.3, 0.06, "#000", 0.5)
                  + rect(-6.0, 0.5, -5.85, 0.9, "url(#blued)", 0.03, "#0a0b0d", 0.01))
    p["receiver"] = (
        rect(-3.0, 0.1, 4.0, 1.25, "url(#park)", 0.04, "#111210")
        + rect(-3.0, 0.1, 4.0, 0.45, "url(#shade)", 0, None)
        # pressed stiffening grooves along the side
        + line(-2.8, 0.35, 0.6, 0.35, "#1f201b", 0.04, 0.8) + line(-2.8, 0.38, 0.6, 0.38, "#7d8074", 0.012, 0.4)
        + line(2.6, 0.35, 3.8, 0.35, "#1f201b", 0.04, 0.8)
        # the ribbed top cover with the cocking knob's slot
        + curve([("M", -2.9, 1.25), ("L", -2.9, 1.38), ("Q", -2.85, 1.46, -2.7, 1.46), ("L", 3.6, 1.46), ("L", 3.75, 1.25)],
                "url(#park)", "#111210", 0.015)
        + ribs(-2.6, -0.8, 1.28, 1.44, 6, "#1a1b17", "#6d7064") + ribs(2.2, 3.4, 1.28, 1.44, 4, "#1a1b17", "#6d7064")
        + rect(-0.6, 1.4, 2.1, 1.46, "#0b0c0a", 0.02, None)
        # sight ears, rear and front
        + poly([(-2.6, 1.46), (-2.55, 1.78), (-2.45, 1.78), (-2.4, 1.55), (-2.25, 1.55), (-2.2, 1.78), (-2.1, 1.78), (-2.05, 1.46)],
               "url(#park)", "#111210", 0.012)
        + poly([(3.2, 1.46), (3.25, 1.84), (3.33, 1.84), (3.36, 1.56), (3.5, 1.56), (3.53, 1.84), (3.61, 1.84), (3.66, 1.46)],
               "url(#park)", "#111210", 0.012)
        + rect(3.41, 1.56, 3.45, 1.78, "#15160f", 0, None)
        # ejection port and the tubes the stock's rods run in
        + rect(0.8, 0.6, 2.4, 1.06, "#0b0c0e", 0.02, "#000", 0.01)
        + rect(-3.05, 0.95, -2.55, 1.12, "url(#blued)", 0.02, "#0a0b0d", 0.01)
        + rect(-3.05, 0.28, -2.55, 0.45, "url(#blued)", 0.02, "#0a0b0d", 0.01)
        + pin(-1.5, 0.7, 0.05) + pin(3.1, 0.7, 0.05) + pin(0.3, 0.25, 0.04) + screw(-2.3, 0.7, 0.06)
        + rect(3.5, 0.05, 3.8, 0.2, "url(#blued)", 0.03, "#0a0b0d", 0.01)  # sling loop
        # the selector's four stops stamped above its track: LOCK at the rear, SEMI, BURST, AUTO
        + "".join(line(x, 0.44, x, 0.5, "#a0a496", 0.014, 0.7) for x in (-1.0, -0.9, -0.8, -0.7))
        + edge(-2.85, 3.55, 1.44, "#a0a496", 0.012, 0.6))
    p["barrel"] = (rect(4.0, 0.3, 4.4, 1.05, "url(#park)", 0.05, "#111210", 0.015)
                   + "".join(line(4.05 + i * 0.05, 0.34, 4.05 + i * 0.05, 1.01, "#1a1b17", 0.015, 0.8) for i in range(7))
                   + rect(4.38, 0.56, 5.25, 0.8, "url(#blued)", 0.02, "#0a0b0d", 0.012)
                   + edge(4.42, 5.2, 0.78) + circle(5.24, 0.68, 0.07, "url(#bore)", None))
    p["grip"] = (curve([("M", -0.95, 0.12), ("L", 0.35, 0.12), ("L", 0.2, -2.42), ("Q", 0.18, -2.52, 0.05, -2.52),
                        ("L", -0.98, -2.52), ("Q", -1.1, -2.5, -1.1, -2.4), ("L", -0.95, 0.12)], "url(#poly-side)", "#050506", 0.02)
                 + curve([("M", -0.82, -0.15), ("L", 0.2, -0.15), ("L", 0.08, -2.2), ("L", -0.95, -2.2)], "url(#poly)", "#050506",
                         0.012)
                 + checkered([(-0.75, -0.25), (0.12, -0.25), (0.02, -2.1), (-0.85, -2.1)], 0.09, "#000", 0.45)
                 + screw(-0.35, -1.15, 0.06))
    p["trigger guard"] = curve([("M", 0.28, 0.12), ("L", 0.28, -0.95), ("L", 1.6, -0.95), ("Q", 1.95, -0.95, 1.95, -0.6),
                                ("L", 1.95, 0.12), ("L", 1.82, 0.12), ("L", 1.82, -0.6), ("Q", 1.82, -0.82, 1.6, -0.82),
                                ("L", 0.4, -0.82), ("L", 0.4, 0.12)], "url(#park)", "#111210", 0.012)
    p["trigger"] = (curve([("M", 0.5, 0.1), ("L", 0.68, 0.1), ("Q", 0.78, -0.3, 0.72, -0.62), ("L", 0.62, -0.62),
                          ("Q", 0.62, -0.3, 0.5, 0.1)], "url(#blued)", "#0a0b0d", 0.012)
                    + serrations(0.66, 0.7, -0.1, -0.5, 2, "#101215", 0.6))
    # the grip safety along the back strap, pivoting at its foot; squeezed in with the trigger
    p["grip safety"] = (poly([(-0.93, -0.02), (-1.08, -0.08), (-1.17, -1.0), (-1.12, -1.7), (-1.0, -1.74), (-0.98, -1.0)],
                             "url(#poly)", "#050506", 0.012)
                        + line(-1.07, -0.15, -1.13, -1.6, "#4a4d52", 0.012, 0.7) + pin(-1.02, -1.68, 0.03))
    p["selector"] = (rect(-0.86, 0.24, -0.54, 0.4, "url(#blued)", 0.04, "#0a0b0d", 0.012)
                     + serrations(-0.8, -0.6, 0.27, 0.37, 5, "#0c0d0f", 0.8))
    p["bolt"] = (rect(0.7, 0.66, 2.5, 1.0, "url(#blued)", 0.03, "#0a0b0d") + edge(0.75, 2.45, 0.98, "#dfe6ee", 0.012)
                 + rect(2.1, 0.72, 2.45, 0.94, "#16181b", 0.03, None) + pin(1.0, 0.83, 0.035))
    # the cocking knob on the top cover
    p["slide"] = (rect(1.33, 1.38, 1.47, 1.5, "url(#blued)", 0.01, "#0a0b0d", 0.01)
                  + curve([("M", 1.15, 1.5), ("L", 1.65, 1.5), ("L", 1.65, 1.68), ("Q", 1.65, 1.78, 1.55, 1.78), ("L", 1.25, 1.78),
                           ("Q", 1.15, 1.78, 1.15, 1.68)], "url(#blued)", "#0a0b0d", 0.015)
                  + serrations(1.2, 1.6, 1.53, 1.74, 7, "#0c0d0f", 0.8) + edge(1.22, 1.58, 1.76, "#dfe6ee", 0.012))
    p["magazine"] = (rect(-0.6, -3.4, 0.1, 0.05, "url(#park-side)", 0.03, "#111210", 0.015)
                     + line(-0.25, -0.3, -0.25, -3.2, "#1f201b", 0.05, 0.8) + line(-0.22, -0.3, -0.22, -3.2, "#7d8074", 0.012, 0.4)
                     + rect(-0.68, -3.62, 0.18, -3.4, "url(#park)", 0.04, "#111210", 0.015)
                     + "".join(circle(-0.45, -0.6 - 0.45 * i, 0.03, "#15160f", None) for i in range(6)))
    p["mag button"] = circle(-0.95, -2.3, 0.11, "url(#pin)", "#0a0b0d", 0.012) + circle(-0.95, -2.3, 0.05, "#2e3136", None)
    return p


def window(at, rot, extent, margin=0.08):
    """The box, centred on the object, that holds the drawing whichever way the object turns."""
    x0, y0, x1, y1 = extent
    hx = max(abs(x0 - at[0]), abs(x1 - at[0])) + margin
    hy = max(abs(y0 - at[1]), abs(y1 - at[1])) + margin
    if rot:
        r = math.hypot(hx, hy)
        hx = hy = r
    return [round(2 * hx, 3), round(2 * hy, 3)]


def svg_doc(view, body):
    x, y, w, h = view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x:.1f} {y:.1f} {w:.1f} {h:.1f}" '
            f'width="{w:.0f}" height="{h:.0f}">{defs()}{body}</svg>\n')


def part_file(at, rot, size, svg):
    cx, cy = at[0] * S, -at[1] * S
    w, h = size[0] * S, size[1] * S
    body = f'<g transform="rotate({rot:g} {cx:.1f} {cy:.1f})">{svg}</g>' if rot else svg
    return svg_doc((cx - w / 2, cy - h / 2, w, h), body)


# Each gun make_art draws, by its gun file's name (content/guns/NAME.json): the drawing, the world
# extent (x0, y0, x1, y1) of each part it draws, and the kind of its rounds. Where each part's
# object sits and how it turns is the gun file's (gun_files.placement); each part's file is
# NAME/PART.svg.
GUNS = {
    "ak47": (ak47, {
        "receiver": (-2.5, -0.45, 3.85, 1.27),
        "barrel": (3.4, 0.4, 8.4, 1.25),
        "handguard": (3.3, 0.0, 6.1, 0.7),
        "grip": (-1.85, -1.8, -0.3, 0.4),
        "trigger": (0.1, -0.2, 0.52, 0.4),
        "selector": (-0.12, 0.68, 2.3, 1.0),
        "bolt": (0.5, 0.8, 2.5, 1.02),
        "slide": (2.4, 0.9, 3.5, 1.26),
        "magazine": (1.1, -3.15, 3.6, 0.45),
        "mag button": (0.7, -0.12, 1.12, 0.37),
    }, "rifle"),
    "pistol": (pistol, {
        "frame": (-2.22, 0.22, 3.4, 0.82),
        "grip": (-2.97, -2.45, -0.5, 0.8),
        "trigger guard": (-0.8, -0.62, 1.02, 0.32),
        "trigger": (-0.27, -0.12, 0.32, 0.32),
        "slide": (-2.27, 0.7, 4.1, 1.84),
        "hammer": (-2.65, 1.28, -2.05, 2.05),
        "magazine": (-2.58, -2.5, -0.74, 0.82),
        "mag button": (-1.1, 0.05, -0.8, 0.35),
    }, "pistol"),
    "ar15": (ar15, {
        "stock": (-6.97, -0.34, -3.9, 1.24),
        "buffer tube": (-4.32, 0.64, -2.4, 1.16),
        "receiver": (-2.5, -0.56, 2.9, 1.54),
        "carry handle": (-0.92, 1.5, 1.77, 2.14),
        "handguard": (2.78, 0.23, 5.97, 1.27),
        "barrel": (5.88, 0.43, 8.47, 1.88),
        "grip": (-2.22, -1.8, -0.93, 0.38),
        "trigger": (-0.47, -0.27, -0.08, 0.24),
        "selector": (-1.16, 0.34, -0.6, 0.56),
        "bolt": (0.18, 0.76, 2.22, 1.14),
        "slide": (-2.42, 1.38, -1.18, 1.8),
        "door cover": (0.18, 0.74, 1.87, 1.16),
        "magazine": (0.48, -2.77, 2.04, 0.35),
        "mag button": (0.67, -0.08, 0.93, 0.18),
    }, "rifle"),
    "shotgun": (lambda: shotgun_parts(False), {
        "receiver": (-1.47, -0.52, 3.02, 1.27),
        "barrel": (2.88, 0.33, 8.42, 1.17),
        "tube": (2.78, -0.07, 7.32, 0.72),
        "grip": (-2.04, -1.66, -0.53, 0.42),
        "trigger": (-0.12, -0.22, 0.32, 0.34),
        "slide": (0.58, 0.86, 2.62, 1.18),
    }, "shell"),
    "pump": (lambda: shotgun_parts(True), {
        "stock": (-5.27, -0.8, -1.3, 1.07),
        "receiver": (-1.47, -0.52, 3.02, 1.27),
        "barrel": (2.88, 0.33, 8.42, 1.17),
        "tube": (2.78, 0.1, 8.12, 0.5),
        "grip": (-2.04, -1.66, -0.53, 0.42),
        "trigger": (-0.12, -0.22, 0.32, 0.34),
        "slide": (1.28, -0.04, 5.72, 0.64),
    }, "shell"),
    "revolver": (revolver, {
        "frame": (-2.47, -0.1, 0.88, 1.54),
        "barrel": (0.82, 0.5, 3.0, 1.58),
        "grip": (-3.33, -2.58, -1.21, 0.6),
        "trigger guard": (-1.24, -0.82, 0.44, -0.04),
        "trigger": (-0.64, -0.6, -0.1, 0.19),
        "lrc1_bure": (-1.04, 0.06, 0.6, 1.34),
        "slide": (-2.58, 1.28, -1.88, 2.02),
    }, None),
    "striker": (striker, {
        "frame": (-2.05, 0.15, 3.6, 0.85),
        "grip": (-2.9, -2.67, -0.4, 0.67),
        "trigger guard": (-0.57, -0.65, 1.23, 0.32),
        "trigger": (-0.05, -0.35, 0.22, 0.33),
        "slide": (-2.1, 0.75, 3.8, 1.9),
        "magazine": (-2.82, -2.74, -0.76, 0.38),
        "mag button": (-0.64, 0.03, -0.36, 0.27),
    }, "pistol"),
    "smg": (smg, {
        "stock": (-6.37, -0.4, -2.83, 1.47),
        "receiver": (-3.07, 0.03, 4.02, 1.86),
        "barrel": (3.98, 0.28, 5.33, 1.07),
        "grip": (-1.12, -2.54, 0.37, 0.14),
        "trigger guard": (0.26, -0.97, 1.97, 0.14),
        "trigger": (0.48, -0.64, 0.8, 0.12),
        "grip safety": (-1.19, -1.76, -0.91, 0.0),
        "selector": (-0.88, 0.22, -0.52, 0.42),
        "bolt": (0.68, 0.64, 2.52, 1.02),
        "slide": (1.13, 1.36, 1.67, 1.8),
        "magazine": (-0.7, -3.64, 0.2, 0.07),
        "mag button": (-1.08, -2.43, -0.82, -2.17),
    }, "pistol"),
}
GUNS["autoshot"] = entry(lambda: art_autoshot.parts(sys.modules[__name__]), "shell")
GUNS["battle"] = entry(lambda: art_battle.parts(sys.modules[__name__]), "rifle")
GUNS["carbine"] = entry(lambda: art_carbine.parts(sys.modules[__name__]), "pistol")

import art_overunder  # noqa: E402  (the over-under's drawing, in its own module)
GUNS["overunder"] = art_overunder.register(sys.modules[__name__])
GUNS["lever"] = (lambda: art_lever.lever_parts(sys.modules[__name__]), art_lever.EXTENTS, "rifle")

GUNS.update(art_boltrifle.guns(sys.modules[__name__]))

# Guns drawn in modules of their own, each registered by one line.
import art_commander  # noqa: E402
import art_compact9  # noqa: E402
import art_snub  # noqa: E402
GUNS.update(art_commander.guns(sys.modules[__name__]))
GUNS.update(art_compact9.guns(sys.modules[__name__]))
GUNS.update(art_snub.guns(sys.modules[__name__]))

# --- attachments: the AK-47's underfolding stock and under-barrel grenade launcher, the AR-15's
# weapon light, the shotgun's top-folding stock and the pump gun's light. Scene-frame parts like
# the rest of each gun; the pieces that are shown loose (grenade, case, beam, switch faces) are
# drawn in their own frame.

def ak47_attachments():
    p = {}
    # Two pressed-steel struts from the hinge block under the rear of the receiver to a curved
    # butt plate; it turns half a turn about the hinge pin to lie under the receiver.
    strut = "url(#blued)"
    p["folding stock"] = (
        poly([(-2.5, 0.55), (-5.35, 0.5), (-5.38, 0.38), (-2.5, 0.42)], strut, "#0d0e10", 0.015)
        + poly([(-2.5, 0.12), (-5.35, -0.32), (-5.38, -0.45), (-2.5, -0.02)], strut, "#0d0e10", 0.015)
        + line(-2.55, 0.53, -5.3, 0.48, "#9aa4b0", 0.012, 0.7) + line(-2.55, 0.1, -5.3, -0.34, "#9aa4b0", 0.012, 0.6)
        + curve([("M", -5.3, 0.62), ("Q", -5.62, 0.1, -5.3, -0.58), ("L", -5.5, -0.62), ("Q", -5.82, 0.1, -5.5, 0.66)],
                "url(#blued-side)", "#0d0e10", 0.015)
        + rect(-2.62, -0.08, -2.25, 0.6, "url(#blued)", 0.04, "#0d0e10", 0.015)
        + pin(-2.45, 0.1, 0.06) + pin(-5.36, 0.44, 0.035) + pin(-5.36, -0.38, 0.035))
    # An M203-type launcher: the receiver with its trigger and guard, and the barrel that slides
    # forward to open the breech.
    p["launcher"] = (
        curve([("M", 3.0, -0.62), ("Q", 2.95, -1.02, 3.35, -1.02), ("L", 3.75, -1.02), ("L", 3.75, -0.92), ("L", 3.38, -0.92),
               ("Q", 3.08, -0.92, 3.1, -0.62)], "url(#anod)", "#050506", 0.012)
        + curve([("M", 3.4, -0.6), ("Q", 3.45, -0.8, 3.6, -0.88), ("Q", 3.5, -0.75, 3.5, -0.6)], "url(#park)", "#0a0a08", 0.012)
        + rect(2.95, -0.66, 4.1, 0.06, "url(#anod)", 0.04)
        + rect(2.95, -0.66, 4.1, -0.3, "url(#shade)", 0, None)
        + rect(3.1, 0.0, 4.0, 0.1, "url(#anod)", 0.01, "#050506", 0.01)
        + pin(3.2, -0.45, 0.04) + pin(3.9, -0.45, 0.04) + edge(3.0, 4.05, 0.04, "#8a929c", 0.012, 0.6))
    p["launcher barrel"] = (
        rect(3.72, -0.58, 7.05, 0.0, "url(#anod)", 0.06)
        + rect(3.72, -0.58, 7.05, -0.3, "url(#shade)", 0, None)
        + "".join(rect(4.3 + i * 0.24, -0.5, 4.42 + i * 0.24, -0.08, "#15171a", 0.04, "#000", 0.006) for i in range(8))
        + rect(6.85, -0.62, 7.08, 0.04, "url(#anod)", 0.03, "#050506", 0.012)
        + edge(3.8, 7.0, -0.02, "#8a929c", 0.012, 0.6))
    return p


def ar15_attachments():
    # A tactical light clamped under the handguard: body, bezel and lens, the switch at its tail.
    return {"light": (
        rect(4.6, -0.2, 5.75, 0.24, "url(#anod)", 0.08)
        + rect(5.65, -0.26, 5.95, 0.3, "url(#anod)", 0.05, "#050506", 0.015)
        + rect(5.9, -0.2, 5.97, 0.24, "#c8d0da", 0.02, "#3a3e44", 0.008)
        + rect(4.5, -0.14, 4.62, 0.18, "#141517", 0.03, "#000", 0.01)
        + rect(4.95, 0.22, 5.35, 0.32, "url(#anod)", 0.01, "#050506", 0.01)
        + "".join(line(4.75 + i * 0.09, -0.16, 4.75 + i * 0.09, 0.2, "#0c0d0e", 0.025, 0.7) for i in range(6))
        + edge(4.65, 5.7, 0.22, "#8a929c", 0.012, 0.5))}


def pump_attachments():
    # A light clamped under the front of the tube, with a two-position switch at its tail.
    return {"light": (
        rect(6.5, -0.32, 7.55, 0.06, "url(#blued)", 0.08)
        + rect(7.5, -0.37, 7.78, 0.11, "url(#blued)", 0.05, "#0a0b0d", 0.015)
        + rect(7.74, -0.32, 7.8, 0.06, "#c8d0da", 0.02, "#3a3e44", 0.008)
        + rect(6.8, 0.04, 7.2, 0.14, "url(#blued)", 0.01, "#0a0b0d", 0.01)
        + edge(6.55, 7.5, 0.04, "#c8d0da", 0.012, 0.5))}


ATTACHMENTS = {
    "ak47": (ak47_attachments, {
        "folding stock": (-5.7, -0.64, -2.22, 0.68),
        "launcher": (2.92, -1.05, 4.12, 0.12),
        "launcher barrel": (3.7, -0.64, 7.1, 0.06),
    }),
    "ar15": (ar15_attachments, {"light": (4.48, -0.28, 5.99, 0.34)}),
    "shotgun": (lambda: {"folding stock": shotgun_parts(False)["stock"]}, {
        "folding stock": (-5.28, -0.74, -1.3, 1.12),
    }),
    "pump": (pump_attachments, {"light": (6.48, -0.39, 7.82, 0.16)}),
}


def grenade(spent):
    """A 40 mm grenade, nose to the right, centred: the brass case and, unless spent, the olive
    projectile with its gold ogive."""
    out = (rect(-0.45, -0.24, -0.05, 0.24, "url(#brass)", 0.02, "#5a4015", 0.012)
           + rect(-0.47, -0.26, -0.4, 0.26, "url(#brass)", 0.01, "#5a4015", 0.01))
    if spent:
        return out + circle(-0.05, 0, 0.16, "url(#bore)", "#3a2a10", 0.01)
    return (out + rect(-0.06, -0.23, 0.2, 0.23, "#59603a", 0.02, "#23261a", 0.012)
            + curve([("M", 0.2, 0.23), ("Q", 0.45, 0.2, 0.47, 0.0), ("Q", 0.45, -0.2, 0.2, -0.23)], "url(#brass)", "#5a4015", 0.012)
            + line(0.0, 0.2, 0.16, 0.2, "#8a9060", 0.012, 0.7))


def beam(length, spread):
    """The light's beam, from the lens at the left edge: a cone of pale light fading to nothing."""
    w, h = length * 100, spread * 100
    return (f'<defs><radialGradient id="beam" gradientUnits="userSpaceOnUse" cx="{-w / 2:.1f}" cy="0" r="{w:.1f}">'
            '<stop offset="0" stop-color="#fffbe0" stop-opacity="0.75"/><stop offset="0.35" stop-color="#fff3b8" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#fff0a0" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="hot" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient></defs>'
            f'<path d="M{-w / 2:.1f} -12 L{w / 2:.1f} {-h / 2:.1f} L{w / 2:.1f} {h / 2:.1f} L{-w / 2:.1f} 12 Z" fill="url(#beam)"/>'
            f'<circle cx="{-w / 2 + 10:.1f}" cy="0" r="30" fill="url(#hot)"/>')


def switch_face(on):
    """The tail switch of a light seen from the side: a rocker, lit amber when on."""
    return (rect(-0.09, -0.12, 0.09, 0.12, "#1e2023", 0.03, "#000", 0.01)
            + rect(-0.06, -0.09, 0.06, 0.09, "#e0a030" if on else "#3a3e44", 0.02, "#000", 0.008))


def attachment_local_pieces(gun):
    out = {}
    if gun == "ak47":
        out["grenade"] = {"art": "ak47/grenade.svg", "size": [1.0, 0.56], "view": (-50, -28, 100, 56), "svg": grenade(False)}
        out["grenade case"] = {"art": "ak47/grenade-case.svg", "size": [1.0, 0.56], "view": (-50, -28, 100, 56), "svg": grenade(True)}
    if gun in ("ar15", "pump"):
        out["beam"] = {"art": f"{gun}/beam.svg", "size": [8.0, 3.0], "view": (-400, -150, 800, 300), "svg": beam(8.0, 3.0)}
        out["lens"] = {"art": f"{gun}/lens.svg", "size": [0.6, 0.6], "view": (-30, -30, 60, 60),
                       "svg": ('<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff"/>'
                               '<stop offset="0.4" stop-color="#fff4c0" stop-opacity="0.8"/><stop offset="1" stop-color="#ffe890" stop-opacity="0"/>'
                               '</radialGradient></defs><circle cx="0" cy="0" r="30" fill="url(#glow)"/>')}
    if gun == "pump":
        for on in (False, True):
            out[f"switch {'on' if on else 'off'}"] = {"art": f"pump/switch-{'on' if on else 'off'}.svg", "size": [0.24, 0.3],
                                                     "view": (-12, -15, 24, 30), "svg": switch_face(on)}
    return out


# Local-frame art: cartridges and markers, each centred on its own object.
ROUNDS = {"rifle": (rifle_round, [0.68, 0.24]), "pistol": (pistol_round, [0.6, 0.24]), "shell": (shell, [0.95, 0.38])}


def file_name(part):
    return part.replace(" ", "-").replace("lrc1_bure", "cylinder") + ".svg"


def local_pieces(gun, round_kind):
    """Art drawn in its own object's frame: the chambered round, the rounds shown loading, the
    revolver's chamber markers."""
    out = {}
    if round_kind:
        draw, size = ROUNDS[round_kind]
        view = (-size[0] * 50, -size[1] * 50, size[0] * 100, size[1] * 100)
        out["cartridge"] = {"art": f"{gun}/cartridge.svg", "size": size, "view": view, "svg": draw(False)}
        out["bullet"] = {"art": f"{gun}/bullet.svg", "size": [0.5, 0.4], "view": (-25, -20, 50, 40), "svg": bullet_tip(round_kind)}
        out["round"] = {"art": f"{gun}/round.svg", "size": size, "view": view, "svg": draw(True)}
        for loaded in (True, False):
            svg, (w, h) = open_chamber(round_kind, loaded)
            name = "chamber loaded" if loaded else "chamber empty"
            out[name] = {"art": f"{gun}/{file_name(name)}", "size": [w, h], "view": (-w * 50, -h * 50, w * 100, h * 100),
                         "svg": svg}
        if round_kind != "shell":
            out.update(jam_pieces(gun, draw, size))
    else:
        # a loaded chamber seen from the side: its case's rim, a thin brass edge at the back of the cylinder
        out["chamber"] = {"art": f"{gun}/chamber.svg", "size": [0.1, 0.22], "view": (-5, -11, 10, 22),
                          "svg": rect(-0.04, -0.1, 0.04, 0.1, "url(#brass-side)", 0.015, "#5a4015", 0.006)
                          + line(-0.015, 0.08, -0.015, -0.08, "#f0d37a", 0.01, 0.8)}
        # a fired case left in its chamber: the same rim dulled and sooted, its primer struck
        out["chamber fired"] = {"art": f"{gun}/chamber-fired.svg", "size": [0.1, 0.22], "view": (-5, -11, 10, 22),
                                "svg": rect(-0.04, -0.1, 0.04, 0.1, "#6b5424", 0.015, "#3a2a0c", 0.006)
                                + rect(-0.04, -0.035, 0.04, 0.035, "#2a2520", 0.0, None)
                                + line(-0.015, 0.08, -0.015, 0.04, "#a08850", 0.01, 0.6)
                                + line(-0.015, -0.04, -0.015, -0.08, "#a08850", 0.01, 0.6)}
        out["window"] = cylinder_window(gun)
    return out


def jam_pieces(gun, draw, size):
    """What a magazine-fed gun's malfunctions show at its port: the fired case caught upright by
    the closing slide (a stovepipe), its mouth up and leaning forward, with a shadow where the
    slide pinches it; and two rounds jammed at the chamber (a double feed), the first half into
    the chamber, the next nosing up over it."""
    length, high = size
    k = length * 55
    pinch = rect(-0.05, -0.02, 0.05, 0.02, "#0b0c0e", 0.01, None, opacity=0.55)
    stovepipe = (f'<g transform="rotate(-72)">{draw(False)}</g>'
                 f'<g transform="translate(0 {length * 8:.1f})">{pinch}</g>')
    w, h = length * 1.25, high * 2.3
    doubled = (f'<g transform="translate({-length * 6:.1f} {high * 28:.1f})">{draw(True)}</g>'
               f'<g transform="translate({length * 8:.1f} {-high * 30:.1f}) rotate(-16)">{draw(True)}</g>')
    return {"stovepipe": {"art": f"{gun}/stovepipe.svg", "size": [round(length * 1.1, 3), round(length * 1.1, 3)],
                          "view": (-k, -k, 2 * k, 2 * k), "svg": stovepipe},
            "double feed": {"art": f"{gun}/double-feed.svg", "size": [round(w, 3), round(h, 3)],
                            "view": (round(-w * 50, 1), round(-h * 50, 1), round(w * 100, 1), round(h * 100, 1)), "svg": doubled}}


def cylinder_window(gun):
    """The far side of a revolver's frame, seen through its window when the cylinder swings out:
    the inside of the frame in shade, the recoil shield with the firing-pin bushing at the rear,
    the barrel's breech at the front and the crane's cut along the bottom. Drawn in the frame of
    an object at the cylinder's place, the size of the cylinder's box."""
    at, _ = gun_files.placement(gun_file(gun), "lrc1_bure")
    x0, y0, x1, y1 = GUNS[gun][1]["lrc1_bure"]
    # Out to the window's edges, a little beyond the cylinder's.
    x0, y0, x1, y1 = x0 - at[0] - 0.08, y0 - at[1] - 0.08, x1 - at[0] + 0.08, y1 - at[1] + 0.08
    w, h = x1 - x0, y1 - y0
    body = (rect(x0, y0, x1, y1, "#1b1d21", 0.04, None)
            + rect(x0, y1 - 0.16, x1, y1, "#0e0f11", 0.0, None, opacity=0.8)  # under the top strap
            + rect(x0, y0, x1, y0 + 0.12, "#2b2f36", 0.0, None)  # the crane's cut
            + rect(x0, y0 + 0.08, x0 + 0.35, y1 - 0.1, "#30343b", 0.03, None)  # recoil shield
            + circle(x0 + 0.2, (y0 + y1) / 2, 0.09, "url(#pin)", "#0a0b0d", 0.01)  # firing-pin bushing
            + rect(x1 - 0.3, y0 + 0.3, x1, y1 - 0.25, "#25282e", 0.03, None)  # the barrel's breech
            + circle(x1 - 0.16, (y0 + y1) / 2 + 0.12, 0.08, "#050506", "#0a0b0d", 0.01)
            + line(x0 + 0.36, y1 - 0.17, x1 - 0.3, y1 - 0.17, "#5a606a", 0.015, 0.5))
    return {"art": f"{gun}/cylinder-window.svg", "size": [round(w, 3), round(h, 3)],
            "view": (round(-w * 50, 1), round(-h * 50, 1), round(w * 100, 1), round(h * 100, 1)), "svg": body}


@functools.cache
def gun_file(gun):
    """The gun file of a gun make_art draws."""
    try:
        return gun_files.read(gun_files.GUNS / f"{gun}.json")
    except gun_files.GunFileError as e:
        sys.exit(f"make_art.py: {e}")


def place(gun, part):
    """(at, rot) of the object that draws a part, from the gun's file."""
    where = gun_files.placement(gun_file(gun), part)
    if where is None:
        sys.exit(f"make_art.py: content/guns/{gun}.json has no part {part!r}, which make_art draws")
    return where


def pieces():
    """Part name -> file, size (world units) and the svg; scene-frame parts also carry the
    object position and rotation their box is centred on. Per gun, with its round's kind."""
    out = {}
    for gun, (draw, objects, round_kind) in GUNS.items():
        drawing = draw()
        table = {}
        for part, extent in objects.items():
            at, rot = place(gun, part)
            table[part] = {"art": f"{gun}/{file_name(part)}", "size": window(at, rot, extent), "at": at, "rot": rot,
                           "svg": drawing[part]}
        if gun in ATTACHMENTS:
            extra_draw, extra_objects = ATTACHMENTS[gun]
            extra = extra_draw()
            for part, extent in extra_objects.items():
                at, rot = place(gun, part)
                table[part] = {"art": f"{gun}/{file_name(part)}", "size": window(at, rot, extent), "at": at, "rot": rot,
                               "svg": extra[part], "extent": extent}
        table.update(local_pieces(gun, round_kind))
        table.update(attachment_local_pieces(gun))
        table.update(art_xray.pieces(gun, round_kind, gun_file(gun), ROUNDS))
        table.update(art_strip.pieces(gun, table))
        out[gun] = (table, round_kind)
    return out


# The scenery's size, in art pixels (100 a world unit of the default view): wide and tall enough
# to reach every edge of every screen from 4:3 (where the view grows taller to keep the gun's
# width) to past 21:9. The 16:9 view sees the middle 2000 x 1000 of the backdrop.
SCENERY_W, SCENERY_H = 2800, 1400
FLOOR_H = 320
WALL_LINE = 800  # the foot of the wall, 100 px below the middle as the 16:9 view has always had it


def backdrop():
    """A range wall of painted block, lighter towards the middle, over a bench top. It covers the
    whole screen, so it is drawn with few full-size layers: mortar as thin lines, not blocks."""
    w, h, line = SCENERY_W, SCENERY_H, WALL_LINE
    mortar = []
    # Courses 60 px high, laid so that one runs along the foot of the wall; joints every 120 px,
    # every other course offset by half a block.
    for course in range(-(line // 60) - 1, 1):
        y = line + course * 60
        mortar.append(f"M0 {y} L{w} {y}")
        if course < 0:
            off = 0 if course % 2 == 0 else 60
            mortar.extend(f"M{x} {y} L{x} {y + 60}" for x in range((w // 2) % 120 - 120 + off, w + 1, 120))
    board = h - line - 14
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}"><defs>'
            f'<radialGradient id="wall" cx="50%" cy="{(line - 390) / line:.3f}" r="50%"><stop offset="0" stop-color="#7a848e"/>'
            '<stop offset="0.6" stop-color="#5d6670"/><stop offset="1" stop-color="#3f464d"/></radialGradient>'
            '<radialGradient id="shadow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#000" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="board" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#8a7560"/>'
            f'<stop offset="{38.6 / board:.3f}" stop-color="#6b5a48"/><stop offset="{386 / board:.3f}" stop-color="#3e3328"/>'
            '<stop offset="1" stop-color="#3e3328"/></linearGradient></defs>'
            f'<rect x="0" y="0" width="{w}" height="{line}" fill="url(#wall)"/>'
            f'<path d="{" ".join(mortar)}" stroke="#47505a" stroke-width="5" fill="none"/>'
            f'<rect x="0" y="{line}" width="{w}" height="14" fill="#3d4349"/>'
            f'<rect x="0" y="{line + 14}" width="{w}" height="{board}" fill="url(#board)"/>'
            + "".join(f'<path d="M0 {line + 40 + i * 45} Q{w // 2} {line + 30 + i * 45} {w} {line + 45 + i * 45}" stroke="#2e251c" '
                      'stroke-width="3" fill="none" opacity="0.55"/>' for i in range((h - line - 40) // 45 + 1))
            # the joints between the bench's boards, running towards the wall
            + "".join(f'<rect x="{x}" y="{line + 14}" width="4" height="{board}" fill="#231c15" opacity="0.5"/>'
                      for x in range((w // 2) % 250, w, 250) if x > 0)
            + f'<ellipse cx="{w // 2}" cy="{line - 60}" rx="700" ry="90" fill="url(#shadow)"/></svg>\n')


def floor():
    """The bench top the cases land on, seen edge-on: a lit front edge and planks, and below the
    edge the bench's dark front down to the foot of the tallest screen."""
    w, h = SCENERY_W, FLOOR_H
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}"><defs>'
            '<linearGradient id="top" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#b09a80"/>'
            f'<stop offset="{30 / h:.4f}" stop-color="#7d6a55"/><stop offset="{120 / h:.4f}" stop-color="#3e3226"/>'
            '<stop offset="1" stop-color="#2c231a"/></linearGradient></defs>'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#top)"/>'
            f'<rect x="0" y="0" width="{w}" height="4" fill="#d8c8b0" opacity="0.8"/>'
            + "".join(f'<rect x="{x}" y="8" width="3" height="{h - 8}" fill="#15110c" opacity="0.75"/>'
                      for x in range((w // 2) % 250, w, 250) if x > 0)
            + "".join(f'<path d="M0 {20 + i * 18} Q{w // 2} {14 + i * 18} {w} {22 + i * 18}" stroke="{"#3a2e22" if i < 6 else "#4a3c2e"}" '
                      'stroke-width="2" fill="none" opacity="0.45"/>' for i in range((h - 20) // 18))
            + '</svg>\n')


def flash_petal():
    """One tongue of a muzzle flash, drawn added to the frame: a white-hot base a sixth of the way
    in from the left (the muzzle) and a yellow to orange flame that thins out to the right. The
    engine lays several out as a star, so their bases add up to the flash's core."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 90" width="300" height="90"><defs>'
            '<radialGradient id="flame" cx="35%" cy="50%" r="65%"><stop offset="0" stop-color="#fff6d0"/>'
            '<stop offset="0.3" stop-color="#ffd866"/><stop offset="0.65" stop-color="#ff8a1e" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#c03a00" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="core" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.4" stop-color="#fff2b0"/><stop offset="0.75" stop-color="#ffb040" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#ff8000" stop-opacity="0"/></radialGradient></defs>'
            '<path d="M20 45 C60 12 150 18 300 45 C150 72 60 78 20 45 Z" fill="url(#flame)"/>'
            '<circle cx="50" cy="45" r="44" fill="url(#core)"/></svg>\n')


def smoke_puff():
    """A grey-white puff of powder smoke, soft to its edge (no blur filter: radial gradients to
    transparent) and lumpy, so that overlapping puffs of different sizes make a cloud."""
    blobs = ((50, 52, 34), (34, 44, 22), (64, 40, 24), (58, 64, 22), (38, 62, 20))
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100"><defs>'
            '<radialGradient id="puff" cx="50%" cy="45%" r="50%"><stop offset="0" stop-color="#f4f4f2"/>'
            '<stop offset="0.55" stop-color="#d6d8da" stop-opacity="0.85"/><stop offset="1" stop-color="#b8bcc0" stop-opacity="0"/>'
            '</radialGradient></defs>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#puff)"/>' for x, y, r in blobs) + '</svg>\n')


HUD_BG = ('<defs><radialGradient id="disc" cx="40%" cy="35%" r="70%"><stop offset="0" stop-color="#4a525c"/>'
          '<stop offset="1" stop-color="#1c2026"/></radialGradient></defs>'
          '<circle cx="50" cy="50" r="46" fill="url(#disc)" stroke="#c8d0da" stroke-width="3" opacity="0.9"/>')


def hud(symbol):
    s = {
        "fire": '<circle cx="50" cy="50" r="24" fill="none" stroke="#f2f2f2" stroke-width="5"/>'
                '<circle cx="50" cy="50" r="6" fill="#e8463a"/>'
                '<path d="M50 14 L50 34 M50 66 L50 86 M14 50 L34 50 M66 50 L86 50" stroke="#f2f2f2" stroke-width="5" stroke-linecap="round"/>',
        "reload": '<path d="M70 34 A26 26 0 1 0 76 56" fill="none" stroke="#f2f2f2" stroke-width="7" stroke-linecap="round"/>'
                  '<path d="M62 22 L80 30 L68 44 Z" fill="#f2f2f2"/>',
        "mode": '<rect x="28" y="24" width="12" height="52" rx="5" fill="#f2f2f2"/><rect x="44" y="36" width="12" height="40" rx="5" fill="#f2f2f2"/>'
                '<rect x="60" y="48" width="12" height="28" rx="5" fill="#f2f2f2"/>',
        "zoom": '<circle cx="44" cy="44" r="20" fill="none" stroke="#f2f2f2" stroke-width="7"/>'
                '<path d="M59 59 L76 76" stroke="#f2f2f2" stroke-width="9" stroke-linecap="round"/>'
                '<path d="M44 34 L44 54 M34 44 L54 44" stroke="#f2f2f2" stroke-width="5" stroke-linecap="round"/>',
        # the zoom button while zoomed in: the same glass with a minus, back out
        "zoom-out": '<circle cx="44" cy="44" r="20" fill="none" stroke="#f2f2f2" stroke-width="7"/>'
                    '<path d="M59 59 L76 76" stroke="#f2f2f2" stroke-width="9" stroke-linecap="round"/>'
                    '<path d="M34 44 L54 44" stroke="#f2f2f2" stroke-width="5" stroke-linecap="round"/>',
        "options": '<g transform="translate(50 50)">' + "".join(
            f'<rect x="-6" y="-34" width="12" height="16" rx="2" fill="#f2f2f2" transform="rotate({a})"/>' for a in range(0, 360, 45))
                   + '<circle cx="0" cy="0" r="22" fill="#f2f2f2"/><circle cx="0" cy="0" r="9" fill="#2a3038"/></g>',
        "back": '<path d="M62 24 L34 50 L62 76" fill="none" stroke="#f2f2f2" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
        # shuts the options menu
        "close": '<path d="M32 32 L68 68 M68 32 L32 68" fill="none" stroke="#f2f2f2" stroke-width="9" stroke-linecap="round"/>',
        # the action worked back and forward: a double arrow over a slide
        "rack": '<path d="M24 42 L76 42 M24 42 L36 30 M24 42 L36 54 M76 62 L24 62 M76 62 L64 50 M76 62 L64 74" fill="none" '
                'stroke="#f2f2f2" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
    }[symbol]
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">{HUD_BG}{s}</svg>\n'


# The first-time hints' pictures, 200 x 200, drawn over the gun on the HUD: a gloved hand whose
# fingertip is the picture's centre (what it touches is under that point), and the marks of the
# gestures around the same centre. Light with a dark rim and the amber of the menu, so they read
# on the dark metal, the light wall and the wood alike.
HINT_LIGHT, HINT_RIM, HINT_ACCENT = "#f4f4f2", "#111317", "#f2b33d"


def hint(kind):
    rim = f'stroke="{HINT_RIM}" stroke-width="5" stroke-linejoin="round"'
    s = {
        # the index finger up to the centre, the other fingers curled under it and the thumb beside
        "hand": '<g transform="rotate(-28 100 100)">'
                f'<path d="M100 152 L100 110 Q100 96 111 96 Q122 96 122 110 L122 152 Z" fill="{HINT_LIGHT}" {rim}/>'
                f'<rect x="118" y="132" width="22" height="34" rx="11" fill="{HINT_LIGHT}" {rim}/>'
                f'<rect x="136" y="138" width="20" height="30" rx="10" fill="{HINT_LIGHT}" {rim}/>'
                f'<path d="M100 150 Q80 140 76 156 Q74 170 96 186 L146 192 Q162 176 156 156 L100 150 Z" fill="{HINT_LIGHT}" {rim}/>'
                f'<path d="M96 186 L146 192 L144 204 L98 200 Z" fill="#c9cdd2" {rim}/>'
                f'<path d="M104 108 Q111 102 118 108" fill="none" stroke="#b8bcc2" stroke-width="3" stroke-linecap="round"/>'
                '</g>',
        # a tap: a ring that spreads from the fingertip
        "tap": f'<circle cx="100" cy="100" r="46" fill="none" stroke="{HINT_RIM}" stroke-width="12" opacity="0.6"/>'
               f'<circle cx="100" cy="100" r="46" fill="none" stroke="{HINT_ACCENT}" stroke-width="7"/>',
        # a hold: the spot pressed, filled, inside its ring
        "hold": f'<circle cx="100" cy="100" r="40" fill="{HINT_ACCENT}" opacity="0.45"/>'
                f'<circle cx="100" cy="100" r="52" fill="none" stroke="{HINT_RIM}" stroke-width="12" opacity="0.6"/>'
                f'<circle cx="100" cy="100" r="52" fill="none" stroke="{HINT_ACCENT}" stroke-width="7"/>',
        # a drag: the way to go, pointing right (the hint turns it to the drag)
        "drag": f'<path d="M20 100 L150 100 M124 70 L160 100 L124 130" fill="none" stroke="{HINT_RIM}" stroke-width="22" '
                'stroke-linecap="round" stroke-linejoin="round" opacity="0.6"/>'
                f'<path d="M20 100 L150 100 M124 70 L160 100 L124 130" fill="none" stroke="{HINT_ACCENT}" stroke-width="12" '
                'stroke-linecap="round" stroke-linejoin="round"/>',
    }[kind]
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">{s}</svg>\n'


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def main():
    # A folder on the command line takes the art instead of content/art (the test that the art
    # comes out as it ships writes it to a temporary folder).
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ART
    # Draw order of the menu picture: what the scene draws behind comes first.
    behind = ["launcher barrel", "magazine", "folding stock", "stock", "buffer tube", "grip", "handguard", "tube", "barrel", "receiver", "frame",
              "trigger guard", "carry handle", "lrc1_bure", "bolt", "slide", "door cover", "hammer", "trigger", "mag button", "selector"]
    manifest = {}
    for gun, (table, round_kind) in pieces().items():
        entries = {}
        for part, info in table.items():
            if "view" in info:
                write(out / info["art"], svg_doc(info["view"], info["svg"]))
            else:
                write(out / info["art"], part_file(info["at"], info["rot"], info["size"], info["svg"]))
            entries[part] = {"art": info["art"], "size": info["size"]}
        manifest[gun] = entries
        table = {p: i for p, i in table.items() if "view" not in i}
        # The menu's large picture: every part at rest, one file.
        extent = {p: i.get("extent") or GUNS[gun][1][p] for p, i in table.items()}
        x0 = min(e[0] for e in extent.values()) - 0.2
        y0 = min(e[1] for e in extent.values()) - 0.2
        x1 = max(e[2] for e in extent.values()) + 0.2
        y1 = max(e[3] for e in extent.values()) + 0.2
        order = sorted(table, key=lambda p: behind.index(p) if p in behind else len(behind))
        order = art_lever.MENU_ORDER if gun == "lever" else order  # its layers as its scene sorts them
        body = ('<defs><radialGradient id="menu-shadow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#000" stop-opacity="0.4"/>'
                '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient></defs>'
                f'<ellipse cx="{(x0 + x1) * 50:.1f}" cy="{-y0 * 100 - 20:.1f}" rx="{(x1 - x0) * 45:.1f}" ry="30" fill="url(#menu-shadow)"/>'
                + "".join(table[p]["svg"] for p in order))
        write(out / "menu" / f"{gun}.svg", svg_doc((x0 * 100, -y1 * 100, (x1 - x0) * 100, (y1 - y0) * 100), body))
    write(out / "scene" / "backdrop.svg", backdrop())
    write(out / "scene" / "floor.svg", floor())
    write(out / "fx" / "flash-petal.svg", flash_petal())
    write(out / "fx" / "smoke.svg", smoke_puff())
    for s in ("fire", "reload", "mode", "zoom", "zoom-out", "options", "back", "rack", "close"):
        write(out / "hud" / f"{s}.svg", hud(s))
    for kind in ("hand", "tap", "hold", "drag"):
        write(out / "hints" / f"{kind}.svg", hint(kind))
    art_strip.write_all(out, write)
    (out / "pieces.json").write_text(json.dumps(manifest, indent=1, sort_keys=True) + "\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
