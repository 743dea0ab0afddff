"""The scene file's object record, shared by the scene generators: only the keys that differ
from the loader's defaults are written, so the committed JSON stays small and readable."""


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
