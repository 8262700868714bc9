#!/usr/bin/env python3
"""Draws the pictures of the home's decor, the live show's gifts, the job's customers and items
and the dalgona prints as SVG files under assets/art/pictures/, and points the icons of the
characters, outfits and pets at the streamer's and the pets' drawings. Each drawing fills its
sprite's size, so hit areas stay as they are. The files it writes are committed."""
import json
import pathlib

from foods import save_sprites

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "art" / "pictures"
SPRITES = ROOT / "assets" / "sprites.json"
INK = "#3d1c33"
SKIN = "#ffd9bf"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def table(top, legs, cloth=None):
    def draw(w, h):
        b = (f'<rect x="{w*0.08}" y="{h*0.3}" width="{w*0.06}" height="{h*0.7}" fill="{legs}"/>'
             f'<rect x="{w*0.86}" y="{h*0.3}" width="{w*0.06}" height="{h*0.7}" fill="{legs}"/>'
             f'<rect x="0" y="{h*0.12}" width="{w}" height="{h*0.24}" rx="{h*0.06}" fill="{top}" '
             f'stroke="{legs}" stroke-width="6"/>')
        if cloth:
            b += "".join(f'<rect x="{w*i/10}" y="{h*0.12}" width="{w/20}" height="{h*0.24}" '
                         f'fill="{cloth}" opacity="0.8"/>' for i in range(10))
        return b
    return draw


def plant(w, h):
    return (f'<path d="M{w*0.25} {h*0.62} L{w*0.75} {h*0.62} L{w*0.68} {h} L{w*0.32} {h} Z" '
            f'fill="#d9825b" stroke="#a85a3a" stroke-width="4"/>'
            + "".join(f'<ellipse cx="{w*x}" cy="{h*y}" rx="{w*0.16}" ry="{h*0.16}" fill="{c}" '
                      f'transform="rotate({r} {w*x} {h*y})"/>'
                      for x, y, r, c in ((0.5, 0.2, 0, "#66bb6a"), (0.3, 0.38, -30, "#81c784"),
                                         (0.7, 0.38, 30, "#81c784"), (0.5, 0.45, 0, "#4caf50"))))


def lamp(w, h):
    return (f'<path d="M{w*0.2} {h*0.4} L{w*0.8} {h*0.4} L{w*0.65} {h*0.05} L{w*0.35} {h*0.05} Z" '
            f'fill="#fff59d" stroke="#e0c040" stroke-width="4"/>'
            f'<rect x="{w*0.46}" y="{h*0.4}" width="{w*0.08}" height="{h*0.5}" fill="#8d6e63"/>'
            f'<ellipse cx="{w/2}" cy="{h*0.93}" rx="{w*0.3}" ry="{h*0.06}" fill="#6d4c41"/>')


def lights(w, h):
    return (f'<path d="M0 {h*0.2} Q{w/2} {h*0.6} {w} {h*0.2}" fill="none" stroke="#4f7a4f" '
            f'stroke-width="4"/>'
            + "".join(f'<circle cx="{w*x}" cy="{h*(0.2 + 0.4*4*x*(1-x)*0.5)+8}" r="{w*0.06}" '
                      f'fill="{c}"/>'
                      for x, c in ((0.1, "#ffeb3b"), (0.3, "#f48fb1"), (0.5, "#81d4fa"),
                                   (0.7, "#a5d6a7"), (0.9, "#ffcc80"))))


def bow(w, h):
    return (f'<path d="M{w/2} {h/2} L{w*0.05} {h*0.15} L{w*0.05} {h*0.85} Z" fill="#ff5c8a" '
            f'stroke="#d6336c" stroke-width="4"/><path d="M{w/2} {h/2} L{w*0.95} {h*0.15} '
            f'L{w*0.95} {h*0.85} Z" fill="#ff5c8a" stroke="#d6336c" stroke-width="4"/>'
            f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.12}" fill="#d6336c"/>')


def headphones(w, h):
    return (f'<path d="M{w*0.15} {h*0.6} Q{w*0.15} {h*0.08} {w/2} {h*0.08} Q{w*0.85} {h*0.08} '
            f'{w*0.85} {h*0.6}" fill="none" stroke="#5c6bc0" stroke-width="{w*0.08}"/>'
            f'<rect x="{w*0.04}" y="{h*0.5}" width="{w*0.22}" height="{h*0.4}" rx="{w*0.08}" '
            f'fill="#7986cb"/><rect x="{w*0.74}" y="{h*0.5}" width="{w*0.22}" height="{h*0.4}" '
            f'rx="{w*0.08}" fill="#7986cb"/>')


def crown(w, h):
    return (f'<path d="M{w*0.05} {h*0.9} L{w*0.05} {h*0.3} L{w*0.3} {h*0.55} L{w/2} {h*0.1} '
            f'L{w*0.7} {h*0.55} L{w*0.95} {h*0.3} L{w*0.95} {h*0.9} Z" fill="#ffd54f" '
            f'stroke="#e0a800" stroke-width="4"/>'
            + "".join(f'<circle cx="{w*x}" cy="{h*0.72}" r="{w*0.05}" fill="{c}"/>'
                      for x, c in ((0.3, "#e53935"), (0.5, "#1e88e5"), (0.7, "#43a047"))))


def room(wall, floor, window=None):
    def draw(w, h):
        b = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="{wall}"/>'
             f'<rect x="0" y="{h*0.68}" width="{w}" height="{h*0.32}" fill="{floor}"/>')
        if window:
            b += (f'<rect x="{w*0.3}" y="{h*0.12}" width="{w*0.4}" height="{h*0.3}" rx="{w*0.04}" '
                  f'fill="{window}" stroke="#ffffff" stroke-width="{w*0.03}"/>')
        return b
    return draw


def donut(w, h):
    return (f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.46}" fill="#e0a060"/>'
            f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.4}" fill="#ff9ecd"/>'
            f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.14}" fill="#ffffff" opacity="0"/>'
            + "".join(f'<rect x="{w*x}" y="{h*y}" width="{w*0.06}" height="{w*0.02}" fill="{c}" '
                      f'transform="rotate({r} {w*x} {h*y})"/>'
                      for x, y, r, c in ((0.3, 0.3, 30, "#4fc3f7"), (0.6, 0.25, -20, "#ffeb3b"),
                                         (0.7, 0.55, 60, "#81c784"), (0.35, 0.7, -40, "#ffffff"),
                                         (0.25, 0.5, 80, "#ffeb3b")))
            + f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.14}" fill="#fff8f0"/>')


def cake(w, h):
    return (f'<rect x="{w*0.1}" y="{h*0.4}" width="{w*0.8}" height="{h*0.55}" rx="{w*0.05}" '
            f'fill="#fcd5ce" stroke="#e8a0a0" stroke-width="4"/>'
            f'<path d="M{w*0.1} {h*0.45} Q{w*0.2} {h*0.6} {w*0.3} {h*0.45} Q{w*0.4} {h*0.6} '
            f'{w*0.5} {h*0.45} Q{w*0.6} {h*0.6} {w*0.7} {h*0.45} Q{w*0.8} {h*0.6} {w*0.9} '
            f'{h*0.45} L{w*0.9} {h*0.4} L{w*0.1} {h*0.4} Z" fill="#ffffff"/>'
            f'<circle cx="{w/2}" cy="{h*0.3}" r="{w*0.09}" fill="#e53935"/>'
            f'<rect x="{w*0.1}" y="{h*0.72}" width="{w*0.8}" height="{h*0.06}" fill="#f48fb1"/>')


def icecream(w, h):
    return (f'<path d="M{w*0.2} {h*0.45} L{w*0.8} {h*0.45} L{w/2} {h} Z" fill="#e0a060" '
            f'stroke="#b5773e" stroke-width="4"/>'
            f'<circle cx="{w/2}" cy="{h*0.3}" r="{w*0.3}" fill="#a0e7e5"/>'
            f'<circle cx="{w*0.35}" cy="{h*0.4}" r="{w*0.17}" fill="#ffb3c6"/>'
            f'<circle cx="{w*0.65}" cy="{h*0.4}" r="{w*0.17}" fill="#fff3b0"/>')


def customer(colour, hair, mood):
    def draw(w, h):
        cx = w / 2
        b = (f'<rect x="{w*0.18}" y="{h*0.55}" width="{w*0.64}" height="{h*0.45}" rx="{w*0.14}" '
             f'fill="{colour}" stroke="{INK}" stroke-width="4" stroke-opacity="0.3"/>'
             f'<circle cx="{cx}" cy="{h*0.33}" r="{w*0.27}" fill="{SKIN}"/>'
             f'<path d="M{w*0.22} {h*0.32} Q{w*0.24} {h*0.06} {cx} {h*0.07} Q{w*0.76} {h*0.06} '
             f'{w*0.78} {h*0.32} Q{w*0.6} {h*0.18} {w*0.22} {h*0.32} Z" fill="{hair}"/>')
        ey, my = h * 0.33, h * 0.43
        if mood == "happy":
            b += "".join(f'<path d="M{x-14} {ey+4} Q{x} {ey-12} {x+14} {ey+4}" fill="none" '
                         f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                         for x in (cx - 45, cx + 45))
            b += (f'<path d="M{cx-30} {my-6} Q{cx} {my+30} {cx+30} {my-6} Z" fill="#8c1c3a"/>')
        elif mood == "angry":
            b += "".join(f'<circle cx="{x}" cy="{ey+4}" r="8" fill="{INK}"/>'
                         for x in (cx - 45, cx + 45))
            b += (f'<path d="M{cx-62} {ey-22} L{cx-28} {ey-8} M{cx+62} {ey-22} L{cx+28} {ey-8}" '
                  f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                  f'<path d="M{cx-26} {my+10} Q{cx} {my-12} {cx+26} {my+10}" fill="none" '
                  f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
        else:
            b += "".join(f'<circle cx="{x}" cy="{ey}" r="9" fill="{INK}"/>'
                         for x in (cx - 45, cx + 45))
            b += (f'<path d="M{cx-22} {my} L{cx+22} {my}" stroke="{INK}" stroke-width="6" '
                  f'stroke-linecap="round"/>')
        return b
    return draw


def fruit(kind):
    def draw(w, h):
        if kind == "apple":
            return (f'<circle cx="{w*0.5}" cy="{h*0.56}" r="{w*0.38}" fill="#e53935"/>'
                    f'<path d="M{w/2} {h*0.22} L{w*0.54} {h*0.05}" stroke="#6d4c41" stroke-width="6"/>'
                    f'<ellipse cx="{w*0.66}" cy="{h*0.12}" rx="{w*0.12}" ry="{h*0.06}" fill="#66bb6a"/>')
        if kind == "banana":
            return (f'<path d="M{w*0.1} {h*0.3} Q{w*0.3} {h*0.95} {w*0.9} {h*0.6} Q{w*0.4} {h*0.7} '
                    f'{w*0.2} {h*0.2} Z" fill="#ffeb3b" stroke="#c9a800" stroke-width="4"/>')
        if kind == "grape":
            return "".join(f'<circle cx="{w*x}" cy="{h*y}" r="{w*0.13}" fill="#8e44ad"/>'
                           for x, y in ((0.35, 0.3), (0.6, 0.3), (0.48, 0.5), (0.25, 0.5),
                                        (0.7, 0.5), (0.38, 0.7), (0.6, 0.7), (0.5, 0.88)))
        if kind == "tea":
            return (f'<path d="M{w*0.2} {h*0.2} L{w*0.8} {h*0.2} L{w*0.7} {h*0.95} L{w*0.3} {h*0.95} '
                    f'Z" fill="#d4a373" stroke="{INK}" stroke-width="3" stroke-opacity="0.4"/>'
                    + "".join(f'<circle cx="{w*x}" cy="{h*0.85}" r="{w*0.05}" fill="#2b1a14"/>'
                              for x in (0.4, 0.5, 0.6))
                    + f'<rect x="{w*0.55}" y="0" width="{w*0.07}" height="{h*0.4}" fill="#ff6f9c"/>')
        if kind == "donut":
            return donut(w, h)
        return ""
    return draw


def print_shape(path):
    def draw(w, h):
        return (f'<circle cx="{w/2}" cy="{h/2}" r="{w*0.48}" fill="#e9a53c" stroke="#c97e1e" '
                f'stroke-width="4"/><g transform="scale({w/100} {h/100})">'
                f'<path d="{path}" fill="none" stroke="#8a5212" stroke-width="5" '
                f'stroke-linejoin="round"/></g>')
    return draw


DRAWINGS = {
    "decor/table_wood": table("#c8925f", "#8a5a35"),
    "decor/table_marble": table("#f4f6f8", "#9aa5b1"),
    "decor/table_picnic": table("#ffffff", "#8a5a35", "#ef5350"),
    "decor/table_wood_icon": table("#c8925f", "#8a5a35"),
    "decor/table_marble_icon": table("#f4f6f8", "#9aa5b1"),
    "decor/table_picnic_icon": table("#ffffff", "#8a5a35", "#ef5350"),
    "decor/decor_plant": plant, "decor/decor_plant_icon": plant,
    "decor/decor_lamp": lamp, "decor/decor_lamp_icon": lamp,
    "decor/decor_fairy_lights": lights, "decor/decor_fairy_lights_icon": lights,
    "decor/accessory_bow": bow, "decor/accessory_bow_icon": bow,
    "decor/accessory_headphones": headphones, "decor/accessory_headphones_icon": headphones,
    "decor/accessory_crown": crown, "decor/accessory_crown_icon": crown,
    "decor/background_cozy_room_icon": room("#ffe4ec", "#d7a98a", "#bde0fe"),
    "decor/background_kitchen_icon": room("#dcedfa", "#c9d6df", "#ffffff"),
    "decor/background_night_city_icon": room("#3f4a8a", "#2c3566", "#ffd54f"),
    "live/gift_donut": donut, "live/gift_cake": cake, "live/gift_icecream": icecream,
    "job/quiz_apple": fruit("apple"), "job/quiz_banana": fruit("banana"),
    "job/quiz_grape": fruit("grape"), "job/quiz_tea": fruit("tea"),
    "job/quiz_donut": fruit("donut"),
}
# The shapes pressed into the dalgona candy, in a 100 x 100 box.
PRINTS = {
    "circle": "M50 22 A28 28 0 1 0 50.1 22 Z",
    "triangle": "M50 22 L78 72 L22 72 Z",
    "star": "M50 20 L58 42 L82 42 L62 56 L70 80 L50 66 L30 80 L38 56 L18 42 L42 42 Z",
    "umbrella": "M22 52 Q50 10 78 52 Z M50 52 L50 76 Q50 82 44 80",
}
for shape, path in PRINTS.items():
    DRAWINGS[f"dalgona/print_{shape}"] = print_shape(path)
for n, (colour, hair) in {1: ("#f8bbd0", "#7a3b2e"), 2: ("#b3e5fc", "#3d2a1e"),
                          3: ("#dcedc8", "#c98a3c")}.items():
    for mood in ("idle", "happy", "angry"):
        DRAWINGS[f"job/customer_{n}_{mood}"] = customer(colour, hair, mood)

# Icons that show a figure drawn elsewhere.
SHARED = {
    "decor/character_girl": "people/girl_default_happy.svg",
    "decor/character_boy": "people/boy_default_happy.svg",
    "decor/outfit_default": "people/girl_default_idle.svg",
    "decor/outfit_casual": "people/girl_casual_idle.svg",
    "decor/outfit_chef": "people/girl_chef_idle.svg",
    "decor/outfit_party": "people/girl_party_idle.svg",
    "decor/pet_chip": "people/pet_chip.svg",
    "decor/pet_dog": "people/pet_dog.svg",
    "decor/pet_reindeer": "people/pet_reindeer.svg",
    "decor/pet_doll": "people/pet_doll.svg",
    "decor/pet_guard": "people/pet_guard.svg",
    "daily/gift_pet": "people/pet_dog_happy.svg",
    "daily/gift_outfit": "people/girl_party_happy.svg",
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    sprites = json.loads(SPRITES.read_text())
    for name, draw in DRAWINGS.items():
        entry = sprites[name]
        w, h = entry["size"]
        file = "pictures/" + name.replace("/", "_") + ".svg"
        (ROOT / "assets" / "art" / file).write_text(svg(w, h, draw(w, h)))
        entry["art"] = file
    for name, file in SHARED.items():
        sprites[name]["art"] = file
    save_sprites(sprites)
    print(f"{len(DRAWINGS)} drawings, {len(SHARED)} shared")


if __name__ == "__main__":
    main()
