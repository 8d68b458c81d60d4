"""Writes the onboarding animations (Lottie JSON) of this folder: python3 generate.py"""

import json
import os

FR, OP, W, H = 30, 90, 200, 200

def static(v): return {"a": 0, "k": v}

def ease_in(n): return {"x": [0.4] * n, "y": [1] * n}
def ease_out(n): return {"x": [0.6] * n, "y": [0] * n}

def keys(frames, n, spatial=False):
    """frames: list of (t, value). Every keyframe carries its start and end value (the older Bodymovin form, which
    newer readers also accept); the last one only its time."""
    out = []
    for (t, v), (_, nv) in zip(frames, frames[1:]):
        k = {"t": t, "s": list(v), "e": list(nv)}
        if spatial:
            k["i"] = {"x": 0.4, "y": 1}
            k["o"] = {"x": 0.6, "y": 0}
            k["to"] = [0, 0, 0]
            k["ti"] = [0, 0, 0]
        else:
            k["i"] = ease_in(n)
            k["o"] = ease_out(n)
        out.append(k)
    out.append({"t": frames[-1][0]})
    return {"a": 1, "k": out}

def tr(p=(0, 0), s=(100, 100), o=100):
    return {"ty": "tr", "p": static(list(p)), "a": static([0, 0]), "s": static(list(s)), "r": static(0),
            "o": static(o), "sk": static(0), "sa": static(0), "nm": "Transform"}

def fill(rgb, o=100):
    return {"ty": "fl", "c": static(list(rgb) + [1]), "o": static(o), "r": 1, "nm": "Fill"}

def stroke(rgb, w, o=100):
    return {"ty": "st", "c": static(list(rgb) + [1]), "o": static(o), "w": static(w), "lc": 2, "lj": 2, "ml": 4,
            "nm": "Stroke"}

def rect(x, y, w, h, r=0):
    return {"ty": "rc", "d": 1, "p": static([x, y]), "s": static([w, h]), "r": static(r), "nm": "Rect"}

def ellipse(x, y, w, h):
    return {"ty": "el", "d": 1, "p": static([x, y]), "s": static([w, h]), "nm": "Ellipse"}

def path(points, closed=False, ins=None, outs=None):
    n = len(points)
    return {"ty": "sh", "d": 1, "nm": "Path", "ks": static({
        "c": closed, "v": [list(p) for p in points],
        "i": [list(p) for p in (ins or [(0, 0)] * n)], "o": [list(p) for p in (outs or [(0, 0)] * n)]})}

def group(name, items):
    return {"ty": "gr", "nm": name, "it": items + [tr()]}

def layer(index, name, shapes, p=static([100, 100, 0]), s=static([100, 100, 100]), o=static(100)):
    return {"ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1, "ao": 0, "bm": 0,
            "ks": {"o": o, "r": static(0), "p": p, "a": static([100, 100, 0]), "s": s},
            "shapes": shapes, "ip": 0, "op": OP, "st": 0}

def animation(name, layers):
    return {"v": "5.7.4", "fr": FR, "ip": 0, "op": OP, "w": W, "h": H, "nm": name, "ddd": 0, "assets": [],
            "layers": layers}

WHITE = (1, 1, 1)
GREEN = (0.22, 0.937, 0.49)   # 38ef7d
TEAL = (0.067, 0.6, 0.557)    # 11998e
PINK = (0.933, 0.035, 0.475)  # ee0979

# 1: a barcode in a viewfinder, a bright line sweeping down and up across it.
corner = 26
brackets = [
    path([(40, 40 + corner), (40, 40), (40 + corner, 40)]),
    path([(160 - corner, 40), (160, 40), (160, 40 + corner)]),
    path([(160, 160 - corner), (160, 160), (160 - corner, 160)]),
    path([(40 + corner, 160), (40, 160), (40, 160 - corner)]),
]
bars = []
x = 58
for width in (6, 3, 3, 8, 3, 5, 3, 6, 3, 3, 7, 4, 6):
    bars.append(rect(x + width / 2, 100, width, 70))
    x += width + 3
one = animation("Animation - 1", [
    layer(1, "scan line", [
        group("glow", [rect(100, 100, 132, 14, 7), fill(GREEN, 35)]),
        group("line", [rect(100, 100, 124, 4, 2), fill(GREEN)]),
    ], p=keys([(0, (100, 62, 0)), (45, (100, 138, 0)), (90, (100, 62, 0))], 3, spatial=True)),
    layer(2, "bars", [group("bars", bars + [fill(WHITE)])]),
    layer(3, "viewfinder", [group("brackets", brackets + [stroke(WHITE, 7)])]),
])

# 2: a leaf with a check drawn on it; the leaf swells a little as the check completes, and the check fades
# before the loop draws it again.
leaf = path([(50, 150), (150, 50)], closed=True, outs=[(-10, -70), (10, 70)], ins=[(70, 10), (-70, -10)])
stem = path([(58, 142), (36, 164)])
check = path([(74, 102), (93, 121), (128, 84)])
pulse = keys([(0, (100, 100, 100)), (20, (100, 100, 100)), (30, (108, 108, 100)), (44, (100, 100, 100)),
              (90, (100, 100, 100))], 3)
two = animation("Animation - 2", [
    layer(1, "check", [group("check", [check, {
        "ty": "tm", "nm": "Trim", "m": 1, "s": static(0), "o": static(0),
        "e": keys([(0, (0,)), (2, (0,)), (22, (100,)), (90, (100,))], 1)}, stroke(TEAL, 11)])],
        s=pulse, o=keys([(0, (100,)), (72, (100,)), (86, (0,)), (90, (0,))], 1)),
    layer(2, "leaf", [group("stem", [stem, stroke(WHITE, 7)]), group("leaf", [leaf, fill(WHITE)])], s=pulse),
])

# 3: a saved list bobbing gently under a crossed-out cloud that pulses: the list needs no network.
lines = []
for i, y in enumerate((98, 118, 138)):
    lines.append(group(f"row {i}", [ellipse(80, y, 9, 9), rect(108, y, 40, 6, 3), fill(PINK, 75)]))
cloud = group("cloud", [ellipse(125, 52, 34, 28), ellipse(146, 46, 34, 34), ellipse(164, 56, 26, 22),
                        rect(145, 62, 56, 16, 8), fill(WHITE)])
slash = group("slash", [path([(118, 30), (172, 80)]), stroke(PINK, 5)])
three = animation("Animation - 3", [
    layer(1, "offline cloud", [slash, cloud],
          o=keys([(0, (55,)), (45, (100,)), (90, (55,))], 1)),
    layer(2, "list", lines + [group("card", [rect(100, 118, 84, 104, 14), fill(WHITE)])],
          p=keys([(0, (100, 104, 0)), (45, (100, 94, 0)), (90, (100, 104, 0))], 3, spatial=True)),
])

for name, data in (("Animation - 1", one), ("Animation - 2", two), ("Animation - 3", three)):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), f"{name}.json"), "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
