#!/usr/bin/env python3
"""Draws the foods and props a player handles as SVG files under assets/art/foods/, each in the
silhouette and colour its sprite has in assets/sprites.json (so sizes, hit areas and masks stay
as they are), with an outline, a shine and the details of what it is; and names each drawing in
the sprite's "art" entry. The files it writes are committed."""
import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "art" / "foods"
SPRITES = ROOT / "assets" / "sprites.json"

# Sprites drawn: name patterns. Screens, buttons, panels and banners keep their shapes.
DRAWN = [
    r"money/coin(_pile)?$",
    r"burger/(bun_bottom|bun_top|meat|cheese|vegetable|sauce|decor)_\d$",
    r"pizza/(dough_raw|dough_cooked|sauce_tomato|icon_sauce_\d|cheese|mozzarella|pepperoni|"
    r"mushroom|olive|basil|bottle_pepper|bottle_chili|knife)$",
    r"bubbletea/(cup_\w+|icon/cup_\w+|icon/(milk_tea|matcha|taro|strawberry|mango|brown_sugar)|"
    r"pearl_\w+|icon/pearl_\w+|topping_\w+|icon/(cream|pudding|cheese_foam|strawberry_slice)|"
    r"lid_\w+|icon/lid_\w+|straw_\w+|icon/straw_\w+|label_\w+|icon/label_\w+)$",
    r"jelly/(mold_\w+|icon_mold_\w+|liquid_\w+|jelly_\w+|icon_liquid_\w+|topping_\w+|"
    r"glitter_\w+_bottle|glitter_(gold|silver|rainbow))$",
    r"dalgona/.*(candy|shape|sugar|bottle|pan|presser|chopstick|stick|mold|ladle).*",
    r"job/topping_button$",
]
# The supermarket's products, the dishes and the dalgona stove are drawn by places.py.


def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    a = int(h[6:8], 16) / 255 if len(h) == 8 else 1.0
    return r, g, b, a


def shade(c, f):
    r, g, b, _ = c
    if f < 1:
        return "#%02x%02x%02x" % tuple(int(v * f) for v in (r, g, b))
    return "#%02x%02x%02x" % tuple(int(v + (255 - v) * (f - 1)) for v in (r, g, b))


def fill(c):
    return "#%02x%02x%02x" % c[:3]


def outline_path(shape, w, h, inset=0.0):
    """The sprite's silhouette as SVG path data, in pixels (y down)."""
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    bw, bh = x1 - x0, y1 - y0
    if shape == "ellipse":
        cx, cy, rx, ry = w / 2, h / 2, bw / 2, bh / 2
        return f"M{cx - rx} {cy} A{rx} {ry} 0 1 0 {cx + rx} {cy} A{rx} {ry} 0 1 0 {cx - rx} {cy} Z"
    if shape == "rounded":
        r = max(0.0, min(0.2 * min(w, h), 0.5 * min(w, h)) - inset)
        return (f"M{x0 + r} {y0} L{x1 - r} {y0} Q{x1} {y0} {x1} {y0 + r} L{x1} {y1 - r} "
                f"Q{x1} {y1} {x1 - r} {y1} L{x0 + r} {y1} Q{x0} {y1} {x0} {y1 - r} "
                f"L{x0} {y0 + r} Q{x0} {y0} {x0 + r} {y0} Z")
    if shape == "triangle":
        return f"M{x0} {y1} L{x1} {y1} L{w / 2} {y0} Z"
    if shape == "star":
        pts = []
        for i in range(10):
            r = 0.5 * 0.42 if i % 2 else 0.5
            a = math.pi / 2 + i * math.pi / 5
            ux, uy = 0.5 + r * math.cos(a), 0.5 + r * math.sin(a) - 0.03
            pts.append((x0 + ux * bw, y0 + (1 - uy) * bh))
        return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    if shape == "heart":
        raw = []
        for i in range(64):
            t = 2 * math.pi * i / 64
            s = math.sin(t)
            raw.append((16 * s ** 3, 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t)
                        - math.cos(4 * t)))
        xs, ys = [p[0] for p in raw], [p[1] for p in raw]
        pts = [(x0 + (x - min(xs)) / (max(xs) - min(xs)) * bw,
                y0 + (1 - (y - min(ys)) / (max(ys) - min(ys))) * bh) for x, y in raw]
        return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    return f"M{x0} {y0} L{x1} {y0} L{x1} {y1} L{x0} {y1} Z"


def details(name, w, h, c):
    """What makes the thing what it is, drawn over its body (clipped to the silhouette)."""
    m = min(w, h)
    dark, light = shade(c, 0.7), shade(c, 1.5)
    out = []
    if name.startswith("money/coin"):
        out.append(f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.34}" ry="{h*0.34}" fill="none" '
                   f'stroke="{dark}" stroke-width="{m*0.06}"/>')
        out.append(f'<text x="{w/2}" y="{h*0.64}" font-family="DejaVu Sans" font-weight="bold" '
                   f'font-size="{m*0.42}" text-anchor="middle" fill="{dark}">$</text>')
    elif "bun_top" in name:
        for i, (fx, fy) in enumerate([(0.3, 0.35), (0.5, 0.25), (0.7, 0.35), (0.4, 0.5),
                                      (0.6, 0.5), (0.22, 0.55), (0.78, 0.55)]):
            out.append(f'<ellipse cx="{w*fx}" cy="{h*fy}" rx="{m*0.05}" ry="{m*0.028}" '
                       f'fill="#fff6dc" transform="rotate({(i * 37) % 60 - 30} {w*fx} {h*fy})"/>')
    elif "/meat" in name:
        for fx in (0.25, 0.45, 0.65):
            out.append(f'<path d="M{w*fx} {h*0.25} L{w*(fx+0.1)} {h*0.75}" stroke="{dark}" '
                       f'stroke-width="{m*0.12}" stroke-linecap="round"/>')
    elif "/cheese" in name and name.startswith("burger"):
        out.append(f'<path d="M{w*0.2} {h} L{w*0.27} {h*1.9} L{w*0.34} {h}" fill="{fill(c)}"/>')
        for fx in (0.15, 0.5, 0.8):
            out.append(f'<circle cx="{w*fx}" cy="{h*0.5}" r="{h*0.2}" fill="{dark}" opacity="0.5"/>')
    elif "vegetable_1" in name:  # lettuce
        d = f"M0 {h*0.5} " + " ".join(f"Q{w*(i+0.5)/8} {h*(0.05 if i%2 else 0.95)} {w*(i+1)/8} {h*0.5}"
                                     for i in range(8))
        out.append(f'<path d="{d}" fill="none" stroke="{light}" stroke-width="{h*0.18}"/>')
    elif "vegetable_2" in name:  # tomato slices
        for fx in (0.2, 0.4, 0.6, 0.8):
            out.append(f'<ellipse cx="{w*fx}" cy="{h*0.5}" rx="{w*0.05}" ry="{h*0.22}" '
                       f'fill="#ffd9a0"/>')
    elif "vegetable_3" in name:  # onion rings
        for fx in (0.3, 0.7):
            out.append(f'<ellipse cx="{w*fx}" cy="{h*0.5}" rx="{w*0.16}" ry="{h*0.32}" fill="none" '
                       f'stroke="{light}" stroke-width="{h*0.1}"/>')
    elif name.startswith("burger/sauce") or "icon_sauce" in name or "sauce_tomato" in name:
        out.append(f'<path d="M{w*0.25} {h*0.4} Q{w*0.5} {h*0.2} {w*0.75} {h*0.4}" fill="none" '
                   f'stroke="{light}" stroke-width="{m*0.07}" stroke-linecap="round"/>')
        out.append(f'<circle cx="{w*0.35}" cy="{h*0.62}" r="{m*0.06}" fill="{dark}" opacity="0.5"/>')
        out.append(f'<circle cx="{w*0.62}" cy="{h*0.7}" r="{m*0.04}" fill="{dark}" opacity="0.5"/>')
    elif "pepperoni" in name:
        for fx, fy in ((0.35, 0.35), (0.65, 0.45), (0.45, 0.68)):
            out.append(f'<circle cx="{w*fx}" cy="{h*fy}" r="{m*0.08}" fill="{dark}"/>')
    elif "mushroom" in name:
        out.append(f'<rect x="{w*0.38}" y="{h*0.5}" width="{w*0.24}" height="{h*0.5}" '
                   f'fill="#f3e6d6"/>')
        out.append(f'<path d="M0 {h*0.55} Q{w/2} {-h*0.3} {w} {h*0.55} Z" fill="{fill(c)}"/>')
    elif "olive" in name:
        out.append(f'<circle cx="{w/2}" cy="{h/2}" r="{m*0.18}" fill="#8a3b2e"/>')
    elif "basil" in name:
        out.append(f'<path d="M{w*0.1} {h*0.5} L{w*0.9} {h*0.5}" stroke="{light}" '
                   f'stroke-width="{m*0.06}"/>')
    elif "mozzarella" in name or (name.startswith("pizza/cheese")):
        out.append(f'<circle cx="{w*0.35}" cy="{h*0.4}" r="{m*0.1}" fill="{dark}" opacity="0.3"/>')
    elif "dough" in name:
        out.append(f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.42}" ry="{h*0.42}" fill="none" '
                   f'stroke="{dark}" stroke-width="{m*0.02}" opacity="0.5"/>')
        for fx, fy in ((0.3, 0.4), (0.6, 0.3), (0.55, 0.65), (0.35, 0.7)):
            out.append(f'<circle cx="{w*fx}" cy="{h*fy}" r="{m*0.015}" fill="{dark}" opacity="0.4"/>')
    elif "bottle" in name:
        out.append(f'<rect x="{w*0.3}" y="0" width="{w*0.4}" height="{h*0.18}" rx="{w*0.08}" '
                   f'fill="#8c8c9c"/>')
        out.append(f'<rect x="{w*0.15}" y="{h*0.45}" width="{w*0.7}" height="{h*0.3}" '
                   f'rx="{w*0.1}" fill="#ffffff" opacity="0.85"/>')
        if name.startswith("dalgona/"):  # the sugar's print on its label
            size = min(h * 0.2, w * 0.7 / 3.4)
            out.append(f'<text x="{w/2}" y="{h*0.6 + size*0.36:.1f}" font-family="DejaVu Sans" '
                       f'font-weight="bold" font-size="{size:.1f}" text-anchor="middle" '
                       f'fill="#5d3a00">SUGAR</text>')
        else:
            for fx, fy in ((0.4, 0.55), (0.6, 0.62), (0.5, 0.68)):
                out.append(f'<circle cx="{w*fx}" cy="{h*fy}" r="{m*0.05}" fill="{dark}"/>')
    elif "knife" in name:
        out.append(f'<rect x="0" y="{h*0.6}" width="{w}" height="{h*0.4}" fill="#6b4a2e"/>')
    elif "pearl" in name:
        out.append(f'<circle cx="{w*0.35}" cy="{h*0.32}" r="{m*0.14}" fill="#ffffff" '
                   f'opacity="0.7"/>')
    elif "/cup_" in name or "icon/cup_" in name:
        out.append(f'<rect x="0" y="0" width="{w}" height="{h*0.08}" fill="#ffffff" '
                   f'opacity="0.8"/>')
        out.append(f'<path d="M{w*0.12} {h*0.15} L{w*0.18} {h*0.9}" stroke="#ffffff" '
                   f'stroke-width="{m*0.06}" stroke-linecap="round" opacity="0.6"/>')
    elif "straw" in name:
        for i in range(1, 8):
            y = h * i / 8
            out.append(f'<path d="M0 {y} L{w} {y - w}" stroke="#ffffff" '
                       f'stroke-width="{max(2, w*0.25)}" opacity="0.5"/>')
    elif "lid" in name:
        out.append(f'<ellipse cx="{w/2}" cy="{h*0.35}" rx="{w*0.3}" ry="{h*0.12}" fill="#ffffff" '
                   f'opacity="0.6"/>')
    elif "topping_" in name and name.startswith("bubbletea") or name in (
            "bubbletea/icon/cream", "bubbletea/icon/pudding", "bubbletea/icon/cheese_foam",
            "bubbletea/icon/strawberry_slice"):
        d = f"M0 {h*0.45} " + " ".join(
            f"Q{w*(i+0.5)/6} {h*0.15} {w*(i+1)/6} {h*0.45}" for i in range(6))
        out.append(f'<path d="{d}" fill="none" stroke="{light}" stroke-width="{h*0.12}"/>')
    elif "label_smile" in name:
        out.append(f'<circle cx="{w*0.35}" cy="{h*0.4}" r="{m*0.07}" fill="#3d1c33"/>')
        out.append(f'<circle cx="{w*0.65}" cy="{h*0.4}" r="{m*0.07}" fill="#3d1c33"/>')
        out.append(f'<path d="M{w*0.3} {h*0.6} Q{w/2} {h*0.8} {w*0.7} {h*0.6}" fill="none" '
                   f'stroke="#3d1c33" stroke-width="{m*0.06}" stroke-linecap="round"/>')
    elif "topping_cherry" in name:
        out.append(f'<path d="M{w/2} {h*0.2} Q{w*0.55} {-h*0.2} {w*0.8} {-h*0.1}" fill="none" '
                   f'stroke="#3c8c3c" stroke-width="{m*0.08}"/>')
    elif "topping_bear" in name:
        out.append(f'<circle cx="{w*0.25}" cy="{h*0.12}" r="{m*0.12}" fill="{fill(c)}"/>')
        out.append(f'<circle cx="{w*0.75}" cy="{h*0.12}" r="{m*0.12}" fill="{fill(c)}"/>')
        out.append(f'<circle cx="{w*0.38}" cy="{h*0.32}" r="{m*0.05}" fill="#3d1c33"/>')
        out.append(f'<circle cx="{w*0.62}" cy="{h*0.32}" r="{m*0.05}" fill="#3d1c33"/>')
    elif "glitter_" in name and not name.endswith("bottle"):
        # Sparkles only: the jelly under them stays seen.
        return "SPARKLES"
    elif "jelly/jelly_" in name or "liquid" in name:
        out.append(f'<ellipse cx="{w*0.5}" cy="{h*0.82}" rx="{w*0.3}" ry="{h*0.06}" '
                   f'fill="#ffffff" opacity="0.25"/>')
    return "".join(out)


def sparkles(w, h, c):
    out = []
    for i, (fx, fy, s) in enumerate([(0.2, 0.3, 0.09), (0.5, 0.18, 0.07), (0.78, 0.35, 0.1),
                                     (0.35, 0.6, 0.06), (0.65, 0.7, 0.08), (0.5, 0.45, 0.05),
                                     (0.15, 0.75, 0.05), (0.85, 0.62, 0.06)]):
        x, y, r = w * fx, h * fy, min(w, h) * s
        out.append(f'<path d="M{x} {y-r} Q{x} {y} {x+r} {y} Q{x} {y} {x} {y+r} Q{x} {y} {x-r} {y} '
                   f'Q{x} {y} {x} {y-r} Z" fill="{fill(c)}"/>')
        out.append(f'<circle cx="{x}" cy="{y}" r="{r*0.25}" fill="#ffffff"/>')
    return "".join(out)


def drawing(name, entry):
    w, h = entry.get("size", [100, 100])
    shape = entry.get("shape", "rect")
    c = rgba(entry.get("color", "#ffffff"))
    extra = details(name, w, h, c)
    if extra == "SPARKLES":
        body = sparkles(w, h, c)
    else:
        m = min(w, h)
        sw = max(1.5, m * 0.035)
        path = outline_path(shape, w, h, sw / 2)
        stroke = entry.get("outline")
        stroke = fill(rgba(stroke)) if stroke else shade(c, 0.7)
        body = (f'<defs><clipPath id="s"><path d="{path}"/></clipPath></defs>'
                f'<g opacity="{c[3]:.3f}"><path d="{path}" fill="{fill(c)}"/>'
                f'<g clip-path="url(#s)">{extra}'
                f'<ellipse cx="{w*0.5}" cy="{h*1.05}" rx="{w*0.7}" ry="{h*0.3}" fill="#000000" '
                f'opacity="0.12"/>'
                f'<ellipse cx="{w*0.32}" cy="{h*0.24}" rx="{w*0.18}" ry="{h*0.1}" fill="#ffffff" '
                f'opacity="0.45" transform="rotate(-25 {w*0.32} {h*0.24})"/></g>'
                f'<path d="{path}" fill="none" stroke="{stroke}" stroke-width="{sw}"/></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def save_sprites(sprites):
    """Writes sprites.json as it is kept: one sprite a line."""
    text = json.dumps(sprites, indent=None, separators=(", ", ": "))
    text = text.replace("}, \"", "},\n  \"").replace("{\"", "{\n  \"", 1)
    SPRITES.write_text(text[:-1] + "\n}\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    sprites = json.loads(SPRITES.read_text())
    patterns = [re.compile(p) for p in DRAWN]
    count = 0
    for name, entry in sprites.items():
        if not isinstance(entry, dict) or not any(p.match(name) for p in patterns):
            continue
        if entry.get("art") and not entry["art"].startswith("foods/"):
            continue  # drawn by hand elsewhere
        file = "foods/" + name.replace("/", "_") + ".svg"
        (ROOT / "assets" / "art" / file).write_text(drawing(name, entry))
        entry["art"] = file
        count += 1
    save_sprites(sprites)
    print(f"{count} drawings")


if __name__ == "__main__":
    main()
