"""The x-ray's drawings of the bolt, break and lever actions' own inner parts, by kind, for
art_xray.py (which draws them with its own: the same frame, x along the part towards the muzzle,
the drawing's middle on the object that carries it): the bolt's locking lug, the break-open
gun's tumblers, cocking rods and ejectors, and the lever rifle's locking block."""


def kinds(x):
    """The kinds, drawn with art_xray's pieces (x is that module)."""
    steel, dark, edge = "url(#xsteel)", x.DARK, x.EDGE

    def lug(w, h, pivot):
        # a locking lug on the bolt's head, its front bevelled to cam into the receiver's recess
        x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
        return (x._poly([(x0, y0), (x1 - w * 0.3, y0), (x1, y0 + h * 0.35), (x1, y1), (x0, y1)], steel)
                + x._line(x0 + w * 0.1, y1 - h * 0.2, x1 - w * 0.1, y1 - h * 0.2, edge, 0.008, 0.7))

    def tumbler(w, h, pivot):
        # the lock's tumbler (its hammer): a heavy body about its axle, the striking face ahead at
        # the top, the bent the sear's nose holds underneath and the cocking rod's toe at the bottom
        x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
        return (x._poly([(x0 + w * 0.1, y0), (x1 - w * 0.2, y0), (x1, y0 + h * 0.3), (x1, y1 - h * 0.1), (x1 - w * 0.15, y1),
                         (x0 + w * 0.35, y1), (x0, y1 - h * 0.35), (x0, y0 + h * 0.25)], "url(#xsteel-side)")
                + x._rect(x1 - w * 0.18, y1 - h * 0.45, x1, y1 - h * 0.1, "#5a606a", 0.01, None)
                + x._poly([(x0 + w * 0.05, y0 + h * 0.2), (x0 + w * 0.3, y0 + h * 0.2), (x0 + w * 0.22, y0 + h * 0.36)], dark, None)
                + x._line(x0 + w * 0.4, y1 - h * 0.06, x1 - w * 0.2, y1 - h * 0.06, edge, 0.01, 0.6)
                + x._pin(*pivot, min(w, h) * 0.14))

    def cocking_rod(w, h, pivot):
        # the rod from the knuckle (front) back to the tumbler's toe, its rear end hooked up
        x0, x1 = -w / 2, w / 2
        r = h / 2
        return (x._rect(x0 + h, -r * 0.45, x1, r * 0.45, steel, r * 0.4)
                + x._poly([(x0, -r * 0.45), (x0 + h * 1.2, -r * 0.45), (x0 + h * 1.2, r * 0.45), (x0 + h * 0.4, r), (x0, r)], steel)
                + x._rect(x1 - h * 0.8, -r * 0.7, x1, r * 0.7, steel, r * 0.3)
                + x._line(x0 + h, r * 0.25, x1 - h, r * 0.25, edge, 0.008, 0.7))

    def ejector(w, h, pivot):
        # the ejector's leg along the chamber's side and, at the breech (rear), the extractor's
        # plate under the shell's rim
        x0, x1 = -w / 2, w / 2
        r = h / 2
        return (x._rect(x0 + w * 0.2, -r * 0.4, x1, r * 0.4, steel, r * 0.3)
                + x._rect(x0, -r, x0 + w * 0.22, r, steel, r * 0.2)
                + x._line(x0 + 0.01, r * 0.6, x0 + w * 0.2, r * 0.6, edge, 0.008, 0.8)
                + x._line(x0 + w * 0.22, r * 0.2, x1 - 0.02, r * 0.2, edge, 0.008, 0.6))

    def locking_block(w, h, pivot):
        # the vertical block that rises behind the bolt to lock it, the lever's link pin below
        x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
        return (x._poly([(x0, y0), (x1, y0), (x1, y1 - w * 0.3), (x1 - w * 0.3, y1), (x0, y1)], "url(#xsteel-side)")
                + x._line(x0 + w * 0.2, y0 + h * 0.1, x0 + w * 0.2, y1 - h * 0.1, edge, 0.01, 0.6)
                + x._pin(0, y0 + h * 0.15, min(w, h) * 0.2))

    return {"lug": lug, "tumbler": tumbler, "cocking rod": cocking_rod, "ejector": ejector, "locking block": locking_block}
