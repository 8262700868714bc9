#!/usr/bin/env python3
"""Draws the things of the places the streamer goes as SVG files under assets/art/places/: the
supermarket's products (the print on each package is part of its drawing), the restaurant's
dishes bite by bite, the dalgona stove and the shapes pressed into its candy, the part-time
job's toppings, marks and quiz pictures, the live show's streamer avatars and the tutorials'
pointing hands. Each drawing fills its sprite's size, so sizes and hit areas stay as they are;
the sprite's label is dropped, as the drawing carries what it said. Run it after foods.py (it
takes over sprites that script drew before). The files it writes are committed."""
import json
import math
import pathlib

from foods import fill, rgba, save_sprites, shade
from pictures import PRINTS, svg

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "art" / "places"
SPRITES = ROOT / "assets" / "sprites.json"
INK = "#3d1c33"
SKIN = "#ffd9bf"
FONT = 'font-family="DejaVu Sans" font-weight="bold" text-anchor="middle"'


def text(x, y, size, colour, words, stroke=None):
    edge = (f' stroke="{stroke}" stroke-width="{size*0.08:.1f}" paint-order="stroke"'
            if stroke else "")
    return (f'<text x="{x:.1f}" y="{y:.1f}" {FONT} font-size="{size:.1f}" fill="{colour}"{edge}>'
            f'{words}</text>')


def shine(x, y, rx, ry):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="#ffffff" '
            f'opacity="0.45" transform="rotate(-20 {x:.1f} {y:.1f})"/>')


# ---- supermarket products, each drawn whole in the package's full box (w x H) ----

def can(w, h, c, dark, words):
    return (f'<rect x="{w*0.1}" y="{h*0.05}" width="{w*0.8}" height="{h*0.92}" rx="{w*0.14}" '
            f'fill="{c}" stroke="{dark}" stroke-width="4"/>'
            f'<rect x="{w*0.16}" y="{h*0.02}" width="{w*0.68}" height="{h*0.07}" rx="{w*0.05}" '
            f'fill="#cfd8dc" stroke="#90a4ae" stroke-width="3"/>'
            f'<path d="M{w*0.1} {h*0.62} Q{w*0.5} {h*0.5} {w*0.9} {h*0.62} L{w*0.9} {h*0.7} '
            f'Q{w*0.5} {h*0.58} {w*0.1} {h*0.7} Z" fill="#ffffff"/>'
            + text(w / 2, h * 0.45, w * 0.26, "#ffffff", words)
            + shine(w * 0.3, h * 0.25, w * 0.06, h * 0.12))


def carton(w, h, c, dark, words):
    return (f'<path d="M{w*0.1} {h*0.22} L{w*0.3} {h*0.06} L{w*0.7} {h*0.06} L{w*0.9} {h*0.22} '
            f'L{w*0.9} {h*0.98} L{w*0.1} {h*0.98} Z" fill="{c}" stroke="{dark}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{w*0.1} {h*0.22} L{w*0.9} {h*0.22}" stroke="{dark}" stroke-width="3"/>'
            f'<rect x="{w*0.58}" y="{h*0.01}" width="{w*0.16}" height="{h*0.07}" rx="4" '
            f'fill="#ffffff" stroke="{dark}" stroke-width="3"/>'
            f'<circle cx="{w/2}" cy="{h*0.45}" r="{w*0.22}" fill="#ffe0a0" stroke="#ffffff" '
            f'stroke-width="5"/>'
            + "".join(f'<path d="M{w/2} {h*0.45} L{w/2 + w*0.2*dx:.1f} {h*0.45 + w*0.2*dy:.1f}" '
                      f'stroke="#ffb74d" stroke-width="3"/>'
                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7),
                                     (0.7, -0.7), (-0.7, -0.7)))
            + text(w / 2, h * 0.84, w * 0.22, "#ffffff", words, dark)
            + shine(w * 0.24, h * 0.35, w * 0.05, h * 0.1))


def bag(w, h, c, dark, words, print_colour, piece):
    teeth = 10
    top = " ".join(f"L{w*(0.06 + 0.88*(i+0.5)/teeth):.1f} {h*(0.02 if i % 2 else 0.07):.1f}"
                   for i in range(teeth))
    bottom = " ".join(f"L{w*(0.94 - 0.88*(i+0.5)/teeth):.1f} {h*(0.98 if i % 2 else 0.93):.1f}"
                      for i in range(teeth))
    return (f'<path d="M{w*0.06} {h*0.07} {top} L{w*0.94} {h*0.07} Q{w} {h*0.5} {w*0.94} '
            f'{h*0.93} {bottom} L{w*0.06} {h*0.93} Q0 {h*0.5} {w*0.06} {h*0.07} Z" fill="{c}" '
            f'stroke="{dark}" stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="{w*0.06}" y="{h*0.1}" width="{w*0.88}" height="{h*0.05}" fill="{dark}" '
            f'opacity="0.35"/><rect x="{w*0.06}" y="{h*0.85}" width="{w*0.88}" '
            f'height="{h*0.05}" fill="{dark}" opacity="0.35"/>'
            + text(w / 2, h * 0.5, w * 0.22, print_colour, words, "#ffffff")
            + piece(w * 0.5, h * 0.7, w * 0.17)
            + shine(w * 0.22, h * 0.3, w * 0.05, h * 0.12))


def chip(colour, spot):
    def draw(x, y, r):
        return (f'<path d="M{x-r:.1f} {y+r*0.3:.1f} Q{x-r*0.6:.1f} {y-r*0.9:.1f} {x+r*0.2:.1f} '
                f'{y-r*0.8:.1f} Q{x+r*1.1:.1f} {y-r*0.5:.1f} {x+r:.1f} {y+r*0.4:.1f} '
                f'Q{x:.1f} {y+r*0.9:.1f} {x-r:.1f} {y+r*0.3:.1f} Z" fill="{colour}" '
                f'stroke="{shade(rgba(colour), 0.7)}" stroke-width="{max(2, r*0.1):.1f}"/>'
                + "".join(f'<circle cx="{x + r*dx:.1f}" cy="{y + r*dy:.1f}" r="{r*0.08:.1f}" '
                          f'fill="{spot}"/>' for dx, dy in ((-0.4, 0), (0.2, -0.3), (0.4, 0.2))))
    return draw


def flame(x, y, r):
    return (f'<path d="M{x:.1f} {y-r:.1f} Q{x+r*0.9:.1f} {y-r*0.1:.1f} {x+r*0.5:.1f} {y+r*0.7:.1f} '
            f'Q{x:.1f} {y+r:.1f} {x-r*0.5:.1f} {y+r*0.7:.1f} Q{x-r*0.9:.1f} {y:.1f} {x:.1f} '
            f'{y-r:.1f} Z" fill="#ffeb3b" stroke="#ff9800" stroke-width="4"/>'
            f'<path d="M{x:.1f} {y-r*0.2:.1f} Q{x+r*0.4:.1f} {y+r*0.3:.1f} {x:.1f} {y+r*0.7:.1f} '
            f'Q{x-r*0.4:.1f} {y+r*0.3:.1f} {x:.1f} {y-r*0.2:.1f} Z" fill="#ff7043"/>')


def noodle_cup(w, h, c, dark, words):
    return (f'<path d="M{w*0.04} {h*0.12} L{w*0.96} {h*0.12} L{w*0.84} {h*0.98} L{w*0.16} '
            f'{h*0.98} Z" fill="{c}" stroke="{dark}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{w*0.07} {h*0.34} L{w*0.93} {h*0.34} L{w*0.9} {h*0.56} L{w*0.1} {h*0.56} '
            f'Z" fill="{dark}"/>'
            + text(w / 2, h * 0.5, w * 0.14, "#ffffff", words)
            + "".join(f'<path d="M{w*x:.1f} {h*0.66} q{w*0.05:.1f} {h*0.08:.1f} 0 {h*0.16:.1f}" '
                      f'fill="none" stroke="#ffb300" stroke-width="5" stroke-linecap="round"/>'
                      for x in (0.36, 0.5, 0.64))
            + f'<rect x="0" y="{h*0.02}" width="{w}" height="{h*0.12}" rx="{h*0.04}" '
              f'fill="#eeeeee" stroke="{dark}" stroke-width="4"/>'
            + shine(w * 0.22, h * 0.25, w * 0.04, h * 0.08))


def noodles_top(w, y):
    # The open cup's noodles, where the lid was.
    return (f'<path d="M{w*0.06} {y+8:.1f} '
            + " ".join(f"Q{w*(0.06+0.88*(i+0.5)/8):.1f} {y-14 if i % 2 else y+18:.1f} "
                       f"{w*(0.06+0.88*(i+1)/8):.1f} {y+8:.1f}" for i in range(8))
            + f' L{w*0.94} {y+22:.1f} L{w*0.06} {y+22:.1f} Z" fill="#ffd54f" stroke="#e0a800" '
              f'stroke-width="3"/>'
              f'<circle cx="{w*0.3}" cy="{y+4:.1f}" r="6" fill="#66bb6a"/>'
              f'<circle cx="{w*0.66}" cy="{y+6:.1f}" r="7" fill="#ef5350"/>')


def apple(w, h, c, dark, words):
    r = min(w, h) * 0.42
    return (f'<path d="M{w/2} {h*0.24} Q{w*0.5+r*1.15} {h*0.02} {w*0.5+r*1.02} {h*0.52} '
            f'Q{w*0.5+r*0.8} {h*0.98} {w/2} {h*0.9} Q{w*0.5-r*0.8} {h*0.98} {w*0.5-r*1.02} '
            f'{h*0.52} Q{w*0.5-r*1.15} {h*0.02} {w/2} {h*0.24} Z" fill="{c}" stroke="#b71c1c" '
            f'stroke-width="4"/>'
            f'<path d="M{w/2} {h*0.26} Q{w*0.5} {h*0.12} {w*0.56} {h*0.04}" fill="none" '
            f'stroke="#6d4c41" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M{w*0.55} {h*0.14} Q{w*0.7} {h*0.0} {w*0.82} {h*0.1} Q{w*0.7} {h*0.22} '
            f'{w*0.55} {h*0.14} Z" fill="#66bb6a" stroke="{dark}" stroke-width="3"/>'
            + shine(w * 0.34, h * 0.4, w * 0.07, h * 0.12))


def banana(w, h, c, dark, words):
    return "".join(
        f'<path d="M{w*0.06} {h*(0.3+d)} Q{w*0.5} {h*(1.1+d)} {w*0.94} {h*(0.2+d)} '
        f'Q{w*0.5} {h*(0.75+d)} {w*0.1} {h*(0.16+d)} Z" fill="{c}" stroke="{dark}" '
        f'stroke-width="4" stroke-linejoin="round"/>' for d in (-0.12, 0.0))
    + (f'<rect x="{w*0.9}" y="{h*0.02}" width="{w*0.07}" height="{h*0.3}" rx="4" fill="#6d4c41"/>'
       f'<circle cx="{w*0.08}" cy="{h*0.24}" r="5" fill="#6d4c41"/>')


def candy(w, h, c, dark, words):
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.3
    return (f'<path d="M{cx-r*0.8:.1f} {cy:.1f} L{w*0.02:.1f} {cy-r*0.8:.1f} L{w*0.06:.1f} '
            f'{cy+r*0.9:.1f} Z" fill="{c}" stroke="{dark}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<path d="M{cx+r*0.8:.1f} {cy:.1f} L{w*0.98:.1f} {cy-r*0.8:.1f} L{w*0.94:.1f} '
            f'{cy+r*0.9:.1f} Z" fill="{c}" stroke="{dark}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}" stroke="{dark}" stroke-width="4"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r*0.62}" fill="#fff59d"/>'
            + "".join(f'<path d="M{cx} {cy} L{cx + r*0.6*dx:.1f} {cy + r*0.6*dy:.1f}" '
                      f'stroke="#f9a825" stroke-width="3"/>'
                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7),
                                     (0.7, -0.7), (-0.7, -0.7)))
            + text(cx, h * 0.96, w * 0.17, dark, words, "#ffffff")
            + shine(cx - r * 0.4, cy - r * 0.5, r * 0.2, r * 0.12))


def chocolate(w, h, c, dark, words):
    blocks = "".join(
        f'<rect x="{w*(0.08 + 0.21*i):.1f}" y="{h*0.1}" width="{w*0.19:.1f}" height="{h*0.42}" '
        f'rx="4" fill="{shade(rgba(c), 1.15)}" stroke="{dark}" stroke-width="3"/>'
        for i in range(4))
    return (f'<rect x="{w*0.04}" y="{h*0.04}" width="{w*0.92}" height="{h*0.92}" rx="8" '
            f'fill="{c}" stroke="{dark}" stroke-width="4"/>{blocks}'
            f'<rect x="{w*0.04}" y="{h*0.58}" width="{w*0.92}" height="{h*0.38}" rx="6" '
            f'fill="#c62828" stroke="{dark}" stroke-width="4"/>'
            + text(w / 2, h * 0.88, h * 0.26, "#ffffff", words, "#7f0000"))


def donut(w, h, c, dark, words):
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#e0a060" stroke="#a0522d" '
            f'stroke-width="4"/>'
            f'<path d="M{cx-r*0.9:.1f} {cy:.1f} '
            + " ".join(f"Q{cx + r*0.95*ca:.1f} {cy + r*0.95*sa:.1f} {cx + r*0.9*cb:.1f} "
                       f"{cy + r*0.9*sb:.1f}" for ca, sa, cb, sb in _wavy(12))
            + f' Z" fill="{c}" stroke="{dark}" stroke-width="3"/>'
            + "".join(f'<rect x="{cx + r*dx:.1f}" y="{cy + r*dy:.1f}" width="{r*0.18:.1f}" '
                      f'height="{r*0.07:.1f}" rx="2" fill="{col}" transform="rotate({a} '
                      f'{cx + r*dx:.1f} {cy + r*dy:.1f})"/>'
                      for dx, dy, a, col in ((-0.5, -0.5, 30, "#4fc3f7"), (0.3, -0.6, -20, "#fff176"),
                                             (0.55, 0.1, 70, "#81c784"), (-0.2, 0.55, -40, "#ffffff"),
                                             (-0.7, 0.1, 80, "#fff176"), (0.25, 0.5, 20, "#4fc3f7")))
            + f'<circle cx="{cx}" cy="{cy}" r="{r*0.28}" fill="#fff8e1" stroke="#a0522d" '
              f'stroke-width="4"/>' + shine(cx - r * 0.45, cy - r * 0.45, r * 0.16, r * 0.08))


def _wavy(n):

    out = []
    for i in range(n):
        a = math.pi + 2 * math.pi * (i + 0.5) / n
        b = math.pi + 2 * math.pi * (i + 1) / n
        k = 1.08 if i % 2 else 0.92
        out.append((math.cos(a) * k, math.sin(a) * k, math.cos(b), math.sin(b)))
    return out


def ice_cream(w, h, c, dark, words):
    cone = (f'<path d="M{w*0.14} {h*0.42} L{w*0.86} {h*0.42} L{w/2} {h*0.99} Z" '
            f'fill="#e0a060" stroke="#a0522d" stroke-width="4" stroke-linejoin="round"/>'
            + "".join(f'<path d="M{w*(0.2+0.16*i):.1f} {h*0.42} L{w*(0.5+0.08*(i-1.5)):.1f} '
                      f'{h*0.9}" stroke="#a0522d" stroke-width="2"/>' for i in range(4)))
    return (cone + f'<circle cx="{w/2}" cy="{h*0.28}" r="{w*0.36}" fill="{c}" stroke="{dark}" '
            f'stroke-width="4"/>'
            f'<path d="M{w*0.14} {h*0.4} Q{w*0.25} {h*0.5} {w*0.36} {h*0.42} Q{w*0.5} {h*0.52} '
            f'{w*0.64} {h*0.42} Q{w*0.75} {h*0.5} {w*0.86} {h*0.4}" fill="{c}" stroke="{dark}" '
            f'stroke-width="4"/>'
            f'<circle cx="{w*0.56}" cy="{h*0.08}" r="{w*0.08}" fill="#e53935"/>'
            + shine(w * 0.36, h * 0.2, w * 0.08, h * 0.04))


def popsicle(w, h, c, dark, words):
    return (f'<rect x="{w*0.4}" y="{h*0.66}" width="{w*0.2}" height="{h*0.33}" rx="{w*0.1}" '
            f'fill="#d7a86e" stroke="#8d6e3a" stroke-width="3"/>'
            f'<rect x="{w*0.08}" y="{h*0.02}" width="{w*0.84}" height="{h*0.72}" rx="{w*0.38}" '
            f'fill="{c}" stroke="{dark}" stroke-width="4"/>'
            f'<path d="M{w*0.08} {h*0.3} Q{w*0.5} {h*0.22} {w*0.92} {h*0.3}" fill="none" '
            f'stroke="#ffffff" stroke-width="4" opacity="0.7"/>'
            + text(w / 2, h * 0.5, w * 0.26, "#ffffff", words, dark)
            + shine(w * 0.3, h * 0.14, w * 0.08, h * 0.05))


# name: (draw, the print on its package or "", how it is eaten: "bite", "tear", "cup", "drink")
PRODUCTS = {
    "cola": (can, "COLA", "drink"),
    "orange_juice": (carton, "JUICE", "drink"),
    "chips": (lambda w, h, c, d, t: bag(w, h, c, d, t, "#d84315", chip("#ffd54f", "#e0a800")),
              "CHIPS", "tear"),
    "hot_chips": (lambda w, h, c, d, t: bag(w, h, c, d, t, "#ffffff", flame), "HOT", "tear"),
    "cup_noodle": (noodle_cup, "NOODLE", "cup"),
    "apple": (apple, "", "bite"),
    "banana": (banana, "", "end"),
    "lemon_candy": (candy, "SOUR", "bite"),
    "chocolate": (chocolate, "CHOCO", "bite"),
    "donut": (donut, "", "bite"),
    "ice_cream": (ice_cream, "", "bite"),
    "popsicle": (popsicle, "", "bite"),
}


def eaten(w, full_h, h, body, way, flesh):
    """The package drawn whole in its full box, its top eaten away down to the phase's height."""
    cut = full_h - h
    if cut <= 0:
        return body
    r = min(w, full_h) * 0.11
    if way == "end":
        # Eaten from its end: the whole thing shrunk into the phase's box, bites off its tip.
        k = h / full_h
        bites = "".join(f'<circle cx="{w*0.96:.1f}" cy="{h*y:.1f}" r="{w*(0.12 - k*0.08):.1f}" '
                        f'fill="black"/>' for y in (0.2, 0.5))
        return (f'<defs><mask id="eaten" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" '
                f'height="{h}"><rect x="0" y="0" width="{w}" height="{h}" fill="white"/>{bites}'
                f'</mask></defs><g mask="url(#eaten)"><g transform="translate({w*(1-k)/2:.1f} 0) '
                f'scale({k:.3f})">{body}</g></g>')
    if way == "tear":
        edge = " ".join(f"L{w*(i+0.5)/9:.1f} {r*(1.4 if i % 2 else 0.4):.1f}" for i in range(9))
        hole = f'<path d="M0 -10 L0 {r*0.4:.1f} {edge} L{w} {r*0.4:.1f} L{w} -10 Z" fill="black"/>'
        rim = ""
    else:
        centres = [w * (i + 0.5) / 4 for i in range(4)]
        hole = "".join(f'<circle cx="{x:.1f}" cy="0" r="{r*1.2:.1f}" fill="black"/>'
                       for x in centres)
        rim = "".join(f'<circle cx="{x:.1f}" cy="0" r="{r*1.2:.1f}" fill="none" stroke="{flesh}" '
                      f'stroke-width="{r*0.5:.1f}"/>' for x in centres)
    if way == "cup":
        hole = f'<rect x="0" y="-10" width="{w}" height="22" fill="black"/>'
        rim = noodles_top(w, 16)
    return (f'<defs><mask id="eaten" maskUnits="userSpaceOnUse" x="0" y="-20" width="{w}" '
            f'height="{h + 40}"><rect x="0" y="-20" width="{w}" height="{h + 40}" fill="white"/>'
            f'{hole}</mask></defs>'
            f'<g mask="url(#eaten)"><g transform="translate(0 {-cut})">{body}</g>{rim}</g>')


def product_drawings(sprites):
    out = {}
    for kind, (draw, words, way) in PRODUCTS.items():
        full = sprites[f"market/{kind}_pack"]
        w, full_h = full["size"]
        for name, entry in sprites.items():
            if not name.startswith(f"market/{kind}_") or name == f"market/{kind}_piece":
                continue
            if name[len(f"market/{kind}_"):] not in ("pack", "lifted", "0", "1", "2", "3"):
                continue
            c = fill(rgba(entry["color"]))
            dark = fill(rgba(entry.get("outline", entry["color"])))
            _, h = entry["size"]
            if name.endswith("_lifted"):
                # Held up to drink: the package lower in its box, a straw above it.
                body = (f'<rect x="{w*0.52}" y="0" width="{w*0.12}" height="{h*0.45}" rx="4" '
                        f'fill="#ff6f9c" stroke="#c94a75" stroke-width="3"/>'
                        f'<g transform="translate({w*0.1} {h*0.3}) scale(0.8 0.7)">'
                        f'{draw(w, h, c, dark, words)}</g>')
            else:
                # A torn bag or an open cup loses its print with its top.
                shown = "" if way in ("tear", "cup") and full_h - h > 0.35 * full_h else words
                body = eaten(w, full_h, h, draw(w, full_h, c, dark, shown), way, "#fff8e1")
            out[name] = body
    for kind, colour, spot in (("chips", "#ffd54f", "#e0a800"), ("hot_chips", "#ff7043", "#bf360c")):
        w, h = sprites[f"market/{kind}_piece"]["size"]
        out[f"market/{kind}_piece"] = chip(colour, spot)(w / 2, h / 2, min(w, h) * 0.62)
    return out


# ---- restaurant dishes: the whole dish, less of it, a bite on its way, what is left ----

def bowl(w, h, broth, dark):
    return (f'<path d="M{w*0.04} {h*0.42} L{w*0.96} {h*0.42} Q{w*0.92} {h*0.96} {w/2} {h*0.97} '
            f'Q{w*0.08} {h*0.96} {w*0.04} {h*0.42} Z" fill="#ffffff" stroke="{dark}" '
            f'stroke-width="{max(2, w*0.02):.1f}"/>'
            f'<path d="M{w*0.1} {h*0.62} Q{w/2} {h*0.72} {w*0.9} {h*0.62}" fill="none" '
            f'stroke="#e53935" stroke-width="{max(2, w*0.03):.1f}"/>'
            f'<ellipse cx="{w/2}" cy="{h*0.42}" rx="{w*0.46}" ry="{h*0.14}" fill="{broth}" '
            f'stroke="{dark}" stroke-width="{max(2, w*0.02):.1f}"/>')


def ramen(w, h, amount):
    b = bowl(w, h, "#f6c26b", "#6d4c41")
    b += "".join(f'<path d="M{w*(0.16+0.1*i):.1f} {h*0.44} q{w*0.04:.1f} {-h*0.08:.1f} '
                 f'{w*0.08:.1f} 0" fill="none" stroke="#ffe082" stroke-width="{w*0.025:.1f}" '
                 f'stroke-linecap="round"/>' for i in range(min(8, amount * 2)))
    if amount >= 2:
        b += (f'<ellipse cx="{w*0.66}" cy="{h*0.38}" rx="{w*0.1}" ry="{h*0.08}" fill="#ffffff" '
              f'stroke="#e0a800" stroke-width="2"/><circle cx="{w*0.66}" cy="{h*0.38}" '
              f'r="{w*0.05}" fill="#ffb300"/>')
    if amount >= 3:
        b += (f'<circle cx="{w*0.34}" cy="{h*0.37}" r="{w*0.08}" fill="#ffffff" stroke="#f48fb1" '
              f'stroke-width="2"/><path d="M{w*0.31} {h*0.37} q{w*0.03} {-h*0.05} {w*0.06} 0" '
              f'fill="none" stroke="#f06292" stroke-width="2"/>')
    if amount >= 4:
        b += "".join(f'<circle cx="{w*x:.1f}" cy="{h*0.44}" r="{w*0.02:.1f}" fill="#66bb6a"/>'
                     for x in (0.45, 0.5, 0.55, 0.8))
    return b


def sushi(w, h, amount):
    board = (f'<rect x="{w*0.02}" y="{h*0.62}" width="{w*0.96}" height="{h*0.3}" rx="{h*0.06}" '
             f'fill="#c8925f" stroke="#6d4c41" stroke-width="{max(2, w*0.015):.1f}"/>')
    n = max(1, min(3, amount))
    pieces = ""
    for i in range(n):
        x = w * (0.5 + (i - (n - 1) / 2) * 0.3)
        pieces += (f'<rect x="{x - w*0.13:.1f}" y="{h*0.4}" width="{w*0.26:.1f}" height="{h*0.28}" '
                   f'rx="{h*0.1:.1f}" fill="#ffffff" stroke="#bdbdbd" stroke-width="2"/>'
                   f'<path d="M{x - w*0.15:.1f} {h*0.44} Q{x:.1f} {h*0.18} {x + w*0.15:.1f} '
                   f'{h*0.44} Z" fill="#ff8a65" stroke="#e64a19" stroke-width="2"/>'
                   + "".join(f'<path d="M{x + w*d:.1f} {h*0.28} l{w*0.03:.1f} {h*0.12:.1f}" '
                             f'stroke="#ffe0d6" stroke-width="3"/>' for d in (-0.07, 0, 0.07)))
    return board + pieces


def steak(w, h, amount):
    s = 0.45 + 0.14 * amount
    b = (f'<ellipse cx="{w*0.44}" cy="{h*0.55}" rx="{w*0.34*s:.1f}" ry="{h*0.3*s:.1f}" '
         f'fill="#8d5a3b" stroke="#4e2f1c" stroke-width="{max(2, w*0.02):.1f}"/>'
         + "".join(f'<path d="M{w*(0.44 + d*s):.1f} {h*(0.55 - 0.2*s):.1f} l{-w*0.08*s:.1f} '
                   f'{h*0.4*s:.1f}" stroke="#4e2f1c" stroke-width="{max(2, w*0.025):.1f}" '
                   f'stroke-linecap="round"/>' for d in (-0.14, 0, 0.14)))
    if amount >= 2:
        b += "".join(f'<circle cx="{w*x:.1f}" cy="{h*y:.1f}" r="{w*0.06:.1f}" fill="#43a047" '
                     f'stroke="#2e7d32" stroke-width="2"/>' for x, y in ((0.82, 0.4), (0.88, 0.55),
                                                                         (0.8, 0.62)))
    if amount >= 3:
        b += "".join(f'<rect x="{w*x:.1f}" y="{h*0.68}" width="{w*0.04:.1f}" height="{h*0.2:.1f}" '
                     f'fill="#ffca28" transform="rotate({a} {w*x:.1f} {h*0.7:.1f})"/>'
                     for x, a in ((0.74, 20), (0.8, -10), (0.86, 30)))
    return b


def dumpling(x, y, r):
    return (f'<path d="M{x-r:.1f} {y+r*0.5:.1f} Q{x-r:.1f} {y-r*0.9:.1f} {x:.1f} {y-r*0.9:.1f} '
            f'Q{x+r:.1f} {y-r*0.9:.1f} {x+r:.1f} {y+r*0.5:.1f} Z" fill="#fff8e1" '
            f'stroke="#c9a06a" stroke-width="{max(2, r*0.1):.1f}"/>'
            + "".join(f'<path d="M{x + r*d:.1f} {y-r*0.7:.1f} q{r*0.1:.1f} {r*0.3:.1f} 0 '
                      f'{r*0.5:.1f}" fill="none" stroke="#c9a06a" stroke-width="{max(1.5, r*0.08):.1f}"/>'
                      for d in (-0.4, 0, 0.4)))


def dumplings(w, h, amount):
    b = (f'<ellipse cx="{w/2}" cy="{h*0.72}" rx="{w*0.46}" ry="{h*0.2}" fill="#c8925f" '
         f'stroke="#6d4c41" stroke-width="{max(2, w*0.015):.1f}"/>'
         f'<ellipse cx="{w/2}" cy="{h*0.66}" rx="{w*0.4}" ry="{h*0.14}" fill="#a5d6a7"/>')
    n = max(1, min(3, amount))
    for i in range(n):
        b += dumpling(w * (0.5 + (i - (n - 1) / 2) * 0.28), h * 0.58, w * 0.14)
    return b


def soup(w, h, amount):
    b = bowl(w, h, "#ff7043", "#6d4c41")
    b += "".join(f'<rect x="{w*x:.1f}" y="{h*0.36}" width="{w*0.08:.1f}" height="{w*0.08:.1f}" '
                 f'rx="2" fill="#fffde7" stroke="#e0d8c6" stroke-width="1.5"/>'
                 for x in (0.28, 0.46, 0.62)[:max(1, min(3, amount))])
    if amount >= 2:
        b += "".join(f'<circle cx="{w*x:.1f}" cy="{h*0.44}" r="{w*0.02:.1f}" fill="#66bb6a"/>'
                     for x in (0.4, 0.56, 0.74))
    return b


def dish_bite(kind, n):
    # A dish eaten without pause shows its portions on the plate too: a small bowl of it.
    if kind in ("ramen", "soup"):
        return lambda w, h: DISHES[kind](w, h, n + 1)
    if kind == "sushi":
        return lambda w, h: (
            f'<rect x="{w*0.14}" y="{h*0.4}" width="{w*0.72}" height="{h*0.5}" rx="{h*0.2}" '
            f'fill="#ffffff" stroke="#bdbdbd" stroke-width="2"/>'
            f'<path d="M{w*0.08} {h*0.5} Q{w/2} {-h*0.05} {w*0.92} {h*0.5} Z" fill="#ff8a65" '
            f'stroke="#e64a19" stroke-width="2"/>')
    if kind == "steak":
        return lambda w, h: (
            f'<path d="M{w*0.5} {h*0.6} L{w*0.95} {h*0.1}" stroke="#b0bec5" '
            f'stroke-width="{max(3, h*0.1):.1f}" stroke-linecap="round"/>'
            f'<rect x="{w*0.12}" y="{h*0.3}" width="{w*0.5}" height="{h*0.56}" rx="{h*0.12}" '
            f'fill="#8d5a3b" stroke="#4e2f1c" stroke-width="2"/>'
            f'<path d="M{w*0.22} {h*0.5} L{w*0.5} {h*0.5}" stroke="#4e2f1c" stroke-width="3"/>')
    return lambda w, h: dumpling(w / 2, h * 0.55, min(w, h * 1.3) * 0.42)


def leftovers(kind):
    if kind in ("ramen", "soup"):
        broth = "#f6c26b" if kind == "ramen" else "#ff7043"
        return lambda w, h: (
            f'<path d="M{w*0.1} {h*0.3} L{w*0.9} {h*0.3} Q{w*0.85} {h*0.95} {w/2} {h*0.95} '
            f'Q{w*0.15} {h*0.95} {w*0.1} {h*0.3} Z" fill="#ffffff" stroke="#6d4c41" '
            f'stroke-width="2"/><ellipse cx="{w/2}" cy="{h*0.3}" rx="{w*0.4}" ry="{h*0.12}" '
            f'fill="{broth}" opacity="0.5"/>')
    if kind == "steak":
        return lambda w, h: (
            f'<path d="M{w*0.2} {h/2} L{w*0.8} {h/2}" stroke="#fff8e1" stroke-width="{h*0.22}" '
            f'stroke-linecap="round"/>'
            + "".join(f'<circle cx="{w*x}" cy="{h*y}" r="{h*0.16}" fill="#fff8e1" '
                      f'stroke="#bcaaa4" stroke-width="1.5"/>'
                      for x, y in ((0.16, 0.35), (0.16, 0.65), (0.84, 0.35), (0.84, 0.65))))
    colour = "#ffffff" if kind == "sushi" else "#fff8e1"
    return lambda w, h: "".join(
        f'<circle cx="{w*x}" cy="{h*y}" r="{h*0.1}" fill="{colour}" stroke="#bcaaa4" '
        f'stroke-width="1"/>' for x, y in ((0.3, 0.5), (0.45, 0.65), (0.6, 0.4), (0.7, 0.62)))


DISHES = {"ramen": ramen, "sushi": sushi, "steak": steak, "dumplings": dumplings, "soup": soup}


def dish_drawings(sprites):
    out = {}
    for kind, draw in DISHES.items():
        out[f"restaurant/{kind}"] = lambda w, h, d=draw: d(w, h, 4)
        for n in (1, 2, 3):
            out[f"restaurant/{kind}_half{n}"] = lambda w, h, d=draw, n=n: d(w, h, 4 - n)
            out[f"restaurant/{kind}_bite{n}"] = dish_bite(kind, n)
        out[f"restaurant/{kind}_empty"] = leftovers(kind)
    return {name: draw(*sprites[name]["size"]) for name, draw in out.items()}


# ---- the dalgona stove ----

def stove(w, h):
    return (f'<rect x="2" y="{h*0.1}" width="{w-4}" height="{h*0.86}" rx="{h*0.16}" '
            f'fill="#5b6170" stroke="#2f333d" stroke-width="4"/>'
            f'<rect x="{w*0.04}" y="{h*0.6}" width="{w*0.92}" height="{h*0.28}" rx="{h*0.08}" '
            f'fill="#454a56"/>'
            + "".join(f'<circle cx="{w*x}" cy="{h*0.74}" r="{h*0.06}" fill="#7fe0a0"/>'
                      for x in (0.1,))
            + f'<rect x="2" y="{h*0.1}" width="{w-4}" height="{h*0.12}" rx="{h*0.06}" '
              f'fill="#8a91a1"/>')


def burner(w, h):
    return (f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.48}" ry="{h*0.44}" fill="#2f333d" '
            f'stroke="#1c1f26" stroke-width="3"/>'
            f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.3}" ry="{h*0.26}" fill="none" '
            f'stroke="#6d717c" stroke-width="5"/>'
            + "".join(f'<path d="M{w*x} {h*0.12} L{w*x} {h*0.88}" stroke="#6d717c" '
                      f'stroke-width="4"/>' for x in (0.3, 0.5, 0.7))
            + f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.1}" ry="{h*0.12}" fill="#1c1f26"/>')


def knob(on):
    def draw(w, h):
        ring = "#ff7043" if on else "#9aa1ad"
        edge = "#bf360c" if on else "#2f333d"
        angle = 90 if on else 0
        return (f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.46}" fill="{ring}" stroke="{edge}" '
                f'stroke-width="3"/><circle cx="{w/2}" cy="{h/2}" r="{w*0.3}" fill="#e0e3e8" '
                f'stroke="{edge}" stroke-width="2"/>'
                f'<g transform="rotate({angle} {w/2} {h/2})"><rect x="{w*0.44}" y="{h*0.12}" '
                f'width="{w*0.12}" height="{h*0.4}" rx="{w*0.05}" fill="{edge}"/></g>')
    return draw


def flames(inner, outer, tongues):
    def draw(w, h):
        out = ""
        for i in range(tongues):
            x = w * (i + 0.5) / tongues
            t = h * (0.15 if i % 2 else 0.0) + h * 0.25 * abs(i - (tongues - 1) / 2) / tongues
            r = w / tongues * 0.7
            out += (f'<path d="M{x - r:.1f} {h} Q{x - r*0.9:.1f} {h*0.5 + t/2:.1f} {x:.1f} '
                    f'{t:.1f} Q{x + r*0.9:.1f} {h*0.5 + t/2:.1f} {x + r:.1f} {h} Z" '
                    f'fill="{outer}"/>'
                    f'<path d="M{x - r*0.5:.1f} {h} Q{x - r*0.4:.1f} {h*0.7 + t/3:.1f} {x:.1f} '
                    f'{h*0.4 + t/2:.1f} Q{x + r*0.4:.1f} {h*0.7 + t/3:.1f} {x + r*0.5:.1f} {h} Z" '
                    f'fill="{inner}"/>')
        return out
    return draw


def melt(colour, bubbles):
    def draw(w, h):
        c = rgba(colour)
        return (f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.48}" ry="{h*0.44}" fill="{fill(c)}" '
                f'stroke="{shade(c, 0.8)}" stroke-width="3"/>'
                + "".join(f'<circle cx="{w*x}" cy="{h*y}" r="{h*r}" fill="none" '
                          f'stroke="{shade(c, 1.4)}" stroke-width="2"/>'
                          for x, y, r in ((0.3, 0.45, 0.08), (0.55, 0.35, 0.06), (0.7, 0.6, 0.09),
                                          (0.42, 0.65, 0.05), (0.62, 0.5, 0.04))[:bubbles])
                + f'<ellipse cx="{w*0.36}" cy="{h*0.3}" rx="{w*0.12}" ry="{h*0.08}" '
                  f'fill="#ffffff" opacity="0.4"/>')
    return draw


def hand_tap(w, h):
    return (f'<circle cx="{w*0.42}" cy="{h*0.18}" r="{w*0.14}" fill="#ffffff" opacity="0.7" '
            f'stroke="#e65100" stroke-width="3"/>'
            f'<path d="M{w*0.36} {h*0.2} L{w*0.36} {h*0.62} L{w*0.24} {h*0.52} Q{w*0.14} '
            f'{h*0.5} {w*0.18} {h*0.62} L{w*0.38} {h*0.92} L{w*0.78} {h*0.92} L{w*0.84} '
            f'{h*0.6} Q{w*0.84} {h*0.46} {w*0.72} {h*0.46} L{w*0.48} {h*0.44} L{w*0.48} '
            f'{h*0.2} Q{w*0.42} {h*0.1} {w*0.36} {h*0.2} Z" fill="{SKIN}" stroke="#e65100" '
            f'stroke-width="4" stroke-linejoin="round"/>')


# ---- the part-time job's toppings, marks and its intro ----

def cubes(colour, edge, clear):
    def draw(w, h):
        s = min(w, h) * 0.26
        out = ""
        for i, (fx, fy) in enumerate(((0.3, 0.4), (0.6, 0.35), (0.45, 0.65), (0.72, 0.66),
                                      (0.22, 0.7))):
            x, y = w * fx, h * fy
            out += (f'<rect x="{x - s/2:.1f}" y="{y - s/2:.1f}" width="{s:.1f}" height="{s:.1f}" '
                    f'rx="{s*0.18:.1f}" fill="{colour}" stroke="{edge}" stroke-width="3" '
                    f'opacity="{0.85 if clear else 1}" transform="rotate({(i * 23) % 40 - 20} '
                    f'{x:.1f} {y:.1f})"/><rect x="{x - s*0.3:.1f}" y="{y - s*0.32:.1f}" '
                    f'width="{s*0.22:.1f}" height="{s*0.14:.1f}" rx="2" fill="#ffffff" '
                    f'opacity="0.7"/>')
        return out
    return draw


def pearls(w, h):
    r = min(w, h) * 0.1
    out = ""
    for j, fy in enumerate((0.35, 0.52, 0.69)):
        for i in range(4 - j % 2):
            x = w * (0.24 + 0.17 * i + (0.085 if j % 2 else 0))
            out += (f'<circle cx="{x:.1f}" cy="{h*fy:.1f}" r="{r:.1f}" fill="#4a2c2a" '
                    f'stroke="#2a1514" stroke-width="2"/><circle cx="{x - r*0.35:.1f}" '
                    f'cy="{h*fy - r*0.35:.1f}" r="{r*0.25:.1f}" fill="#ffffff" opacity="0.6"/>')
    return out


def topping_icon(inner, base, edge):
    def draw(w, h):
        return (f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{w*0.2}" fill="{base}" '
                f'stroke="{edge}" stroke-width="5"/>'
                f'<path d="M{w*0.12} {h*0.3} Q{w/2} {h*0.22} {w*0.88} {h*0.3} L{w*0.8} {h*0.88} '
                f'Q{w/2} {h*0.94} {w*0.2} {h*0.88} Z" fill="#ffffff" opacity="0.55"/>'
                + inner(w, h))
    return draw


def layer(inner, base):
    def draw(w, h):
        return f'<rect x="0" y="0" width="{w}" height="{h}" fill="{base}" opacity="0.6"/>' + inner(w, h)
    return draw


def mark(right):
    def draw(w, h):
        c, edge = ("#5cc77a", "#2f8a4a") if right else ("#ef5350", "#b71c1c")
        sign = (f'<path d="M{w*0.27} {h*0.52} L{w*0.44} {h*0.7} L{w*0.75} {h*0.32}" '
                if right else
                f'<path d="M{w*0.32} {h*0.32} L{w*0.68} {h*0.68} M{w*0.68} {h*0.32} L{w*0.32} '
                f'{h*0.68}" ')
        return (f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.46}" fill="{c}" stroke="{edge}" '
                f'stroke-width="6"/>{sign}fill="none" stroke="#ffffff" stroke-width="{w*0.1}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    return draw


def job_intro(w, h):
    # An apron on its hook: the job.
    return (f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{w*0.12}" fill="#ffd7b3" '
            f'stroke="#d9a57a" stroke-width="5"/>'
            f'<path d="M{w*0.4} {h*0.14} Q{w/2} {h*0.04} {w*0.6} {h*0.14}" fill="none" '
            f'stroke="#8a5538" stroke-width="6"/>'
            f'<path d="M{w*0.38} {h*0.16} L{w*0.62} {h*0.16} L{w*0.62} {h*0.36} L{w*0.78} '
            f'{h*0.42} L{w*0.72} {h*0.9} L{w*0.28} {h*0.9} L{w*0.22} {h*0.42} L{w*0.38} {h*0.36} '
            f'Z" fill="#ff6f9c" stroke="#c94a75" stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="{w*0.38}" y="{h*0.56}" width="{w*0.24}" height="{h*0.16}" rx="6" '
            f'fill="#ffffff" opacity="0.8"/>')


# ---- the live show's streamer avatars: the face of each figure ----

def avatar(ring, edge, hair, girl):
    def draw(w, h):
        cx, cy = w / 2, h / 2
        back = (f'<path d="M{w*0.22} {h*0.5} Q{w*0.2} {h*0.9} {w*0.3} {h*0.92} L{w*0.7} '
                f'{h*0.92} Q{w*0.8} {h*0.9} {w*0.78} {h*0.5} Z" fill="{hair}"/>' if girl else "")
        fringe = (f'<path d="M{w*0.24} {h*0.48} Q{w*0.24} {h*0.16} {cx} {h*0.16} Q{w*0.76} '
                  f'{h*0.16} {w*0.76} {h*0.48} Q{w*0.64} {h*0.3} {w*0.52} {h*0.32} Q{w*0.38} '
                  f'{h*0.26} {w*0.24} {h*0.48} Z" fill="{hair}"/>')
        return (f'<defs><clipPath id="round"><circle cx="{cx}" cy="{cy}" r="{w*0.46}"/>'
                f'</clipPath></defs>'
                f'<circle cx="{cx}" cy="{cy}" r="{w*0.47}" fill="{ring}"/>'
                f'<g clip-path="url(#round)">{back}'
                f'<rect x="{w*0.22}" y="{h*0.8}" width="{w*0.56}" height="{h*0.3}" rx="{w*0.2}" '
                f'fill="#ffffff" opacity="0.8"/>'
                f'<circle cx="{cx}" cy="{h*0.52}" r="{w*0.27}" fill="{SKIN}"/>{fringe}'
                + "".join(f'<ellipse cx="{cx + d*w:.1f}" cy="{h*0.54}" rx="{w*0.03}" '
                          f'ry="{h*0.045}" fill="{INK}"/>' for d in (-0.1, 0.1))
                + f'<path d="M{cx - w*0.07:.1f} {h*0.64} Q{cx} {h*0.71} {cx + w*0.07:.1f} {h*0.64}" '
                  f'fill="none" stroke="{INK}" stroke-width="{w*0.025}" stroke-linecap="round"/>'
                + "".join(f'<ellipse cx="{cx + d*w:.1f}" cy="{h*0.62}" rx="{w*0.05}" '
                          f'ry="{h*0.025}" fill="#ff9db5"/>' for d in (-0.17, 0.17))
                + f'</g><circle cx="{cx}" cy="{cy}" r="{w*0.46}" fill="none" stroke="{edge}" '
                  f'stroke-width="{w*0.04}"/>')
    return draw


def scanner(glass):
    def draw(w, h):
        return (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{h*0.16}" fill="#37474f" '
                f'stroke="#263238" stroke-width="4"/>'
                f'<rect x="{w*0.08}" y="{h*0.12}" width="{w*0.84}" height="{h*0.6}" '
                f'rx="{h*0.08}" fill="{glass}" stroke="#263238" stroke-width="3"/>'
                + "".join(f'<path d="M{w*x:.1f} {h*0.18} L{w*(x+0.1):.1f} {h*0.66}" '
                          f'stroke="#ffffff" stroke-width="6" opacity="0.18"/>'
                          for x in (0.16, 0.3))
                + f'<rect x="{w*0.08}" y="{h*0.78}" width="{w*0.5}" height="{h*0.12}" '
                  f'rx="{h*0.04}" fill="#263238"/>'
                  f'<circle cx="{w*0.8}" cy="{h*0.84}" r="{h*0.06}" '
                  f'fill="{"#76ff03" if glass != "#546e7a" else "#ff5252"}"/>')
    return draw


def milk(w, h):
    return (f'<path d="M{w*0.26} {h*0.3} L{w*0.38} {h*0.12} L{w*0.62} {h*0.12} L{w*0.74} {h*0.3} '
            f'L{w*0.74} {h*0.94} L{w*0.26} {h*0.94} Z" fill="#ffffff" stroke="#90a4ae" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="{w*0.54}" y="{h*0.04}" width="{w*0.1}" height="{h*0.1}" rx="3" '
            f'fill="#42a5f5"/>'
            f'<path d="M{w*0.26} {h*0.56} Q{w*0.5} {h*0.46} {w*0.74} {h*0.56} L{w*0.74} {h*0.94} '
            f'L{w*0.26} {h*0.94} Z" fill="#64b5f6"/>'
            + text(w / 2, h * 0.8, w * 0.13, "#ffffff", "MILK")
            + f'<path d="M{w*0.5} {h*0.3} Q{w*0.58} {h*0.42} {w*0.5} {h*0.46} Q{w*0.42} {h*0.42} '
              f'{w*0.5} {h*0.3} Z" fill="#64b5f6"/>')


def juice_glass(w, h):
    return (f'<path d="M{w*0.62} {h*0.04} L{w*0.54} {h*0.5}" stroke="#ff6f9c" stroke-width="8" '
            f'stroke-linecap="round"/>'
            f'<path d="M{w*0.22} {h*0.2} L{w*0.78} {h*0.2} L{w*0.7} {h*0.94} L{w*0.3} {h*0.94} Z" '
            f'fill="#e3f2fd" stroke="#90a4ae" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{w*0.25} {h*0.36} L{w*0.75} {h*0.36} L{w*0.69} {h*0.9} L{w*0.31} {h*0.9} Z" '
            f'fill="#ffa726"/>'
            f'<circle cx="{w*0.74}" cy="{h*0.22}" r="{w*0.15}" fill="#ffcc80" stroke="#fb8c00" '
            f'stroke-width="4"/>'
            + shine(w * 0.36, h * 0.55, w * 0.04, h * 0.12))


def cake_slice(w, h):
    return (f'<path d="M{w*0.08} {h*0.5} L{w*0.92} {h*0.36} L{w*0.92} {h*0.86} L{w*0.08} {h*0.9} '
            f'Z" fill="#fff3e0" stroke="#d7a86e" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{w*0.08} {h*0.66} L{w*0.92} {h*0.58} L{w*0.92} {h*0.66} L{w*0.08} {h*0.74} '
            f'Z" fill="#f48fb1"/>'
            f'<path d="M{w*0.08} {h*0.5} L{w*0.92} {h*0.36} L{w*0.7} {h*0.26} Z" fill="#f8bbd0" '
            f'stroke="#d7a86e" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="{w*0.7}" cy="{h*0.22}" r="{w*0.1}" fill="#e53935"/>'
            f'<path d="M{w*0.7} {h*0.12} l{w*0.06} {-h*0.06}" stroke="#43a047" stroke-width="4"/>')


def candy_print(shape, bites):
    """The dalgona candy with its shape pressed in; eaten, bites off its rim."""
    def draw(w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) * 0.47
        holes = "".join(f'<circle cx="{cx + r*dx:.1f}" cy="{cy + r*dy:.1f}" r="{r*0.34:.1f}" '
                        f'fill="black"/>' for dx, dy in ((0.9, -0.55), (-0.95, 0.45))[:bites])
        return (f'<defs><mask id="eaten" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" '
                f'height="{h}"><rect x="0" y="0" width="{w}" height="{h}" fill="white"/>{holes}'
                f'</mask></defs><g mask="url(#eaten)">'
                f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#f4a640" stroke="#c77800" '
                f'stroke-width="{max(2, r*0.05):.1f}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{r*0.84:.1f}" fill="none" stroke="#e08e2a" '
                f'stroke-width="{max(1.5, r*0.04):.1f}"/>'
                f'<g transform="translate({cx - r*0.92:.1f} {cy - r*0.92:.1f}) scale({r*1.84/100:.3f})">'
                f'<path d="{PRINTS[shape]}" fill="none" stroke="#a0600e" stroke-width="6" '
                f'stroke-linejoin="round" stroke-linecap="round"/>'
                f'<path d="{PRINTS[shape]}" fill="none" stroke="#ffd08a" stroke-width="2" '
                f'stroke-linejoin="round" transform="translate(1.5 1.5)"/></g>'
                + shine(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.1) + '</g>')
    return draw


def simple_drawings(sprites):
    draws = {f"dalgona/candy_{shape}{suffix}": candy_print(shape, bites)
             for shape in PRINTS for suffix, bites in (("", 0), ("_1", 1), ("_2", 2))}
    draws |= {
        "market/scanner_off": scanner("#546e7a"),
        "market/scanner_on": scanner("#00bfa5"),
        "dalgona/stove": stove,
        "dalgona/burner": burner,
        "dalgona/knob_off": knob(False),
        "dalgona/knob_on": knob(True),
        "dalgona/flame_half": flames("#b3e5fc", "#4fc3f7", 5),
        "dalgona/flame_full": flames("#ffe082", "#ff8a3d", 7),
        "dalgona/melt_0": melt("#fbf8f0", 0),
        "dalgona/melt_1": melt("#f7e2b0", 2),
        "dalgona/melt_2": melt("#f2c46a", 3),
        "dalgona/melt_3": melt("#e9a53c", 4),
        "dalgona/melt_4": melt("#d9892a", 5),
        "dalgona/hand": hand_tap,
        "job/icon_thach": topping_icon(cubes("#7fe0a0", "#4fb574", True), "#e8fff0", "#4fb574"),
        "job/icon_da": topping_icon(cubes("#e1f5fe", "#7fb8e0", True), "#f4fbff", "#7fb8e0"),
        "job/icon_tranchau": topping_icon(pearls, "#f3e5d8", "#8d6e63"),
        "job/floor_thach": layer(cubes("#7fe0a0", "#4fb574", True), "#c8f5d8"),
        "job/floor_da": layer(cubes("#e1f5fe", "#7fb8e0", True), "#e8f6ff"),
        "job/floor_tranchau": layer(pearls, "#d7c2b0"),
        "job/mark_right": mark(True),
        "job/mark_wrong": mark(False),
        "job/intro": job_intro,
        "job/quiz_milk": milk,
        "job/quiz_juice": juice_glass,
        "job/quiz_cake": cake_slice,
        "job/quiz_candy": lambda w, h: candy(w, h, "#ff80ab", "#c2185b", ""),
        # the tutorials' pointing hands
        "jelly/hand": hand_tap,
        "home/hand": hand_tap,
        "bubbletea/tutorial_hand": hand_tap,
        "avatar/girl": avatar("#ff80ab", "#c2185b", "#7a3b2e", True),
        "avatar/boy": avatar("#64b5f6", "#1976d2", "#3d2a1e", False),
    }
    return {name: draw(*sprites[name]["size"]) for name, draw in draws.items()}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    sprites = json.loads(SPRITES.read_text())
    drawings = {**product_drawings(sprites), **dish_drawings(sprites), **simple_drawings(sprites)}
    for name, body in drawings.items():
        entry = sprites[name]
        w, h = entry["size"]
        file = "places/" + name.replace("/", "_") + ".svg"
        (ROOT / "assets" / "art" / file).write_text(svg(w, h, body))
        entry["art"] = file
        entry.pop("label", None)
        entry.pop("labelColor", None)
    save_sprites(sprites)
    print(f"{len(drawings)} drawings")


if __name__ == "__main__":
    main()
