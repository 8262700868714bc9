#!/usr/bin/env python3
"""Draws the streamer (girl and boy, four outfits, one face per reaction), the pets and the job's
customers as SVG files under assets/art/people/, and writes the art rules of their skeletons. Run it again after
changing a drawing: the files it writes are committed."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "art" / "people"
INK = "#3d1c33"
SKIN = "#ffd9bf"
CHEEK = "#ff9db5"

# The figure is 180 x 340 with its feet at the bottom; the mouth sits 270 px above the feet.
MOUTH = (90, 70)

OUTFITS = {
    "girl": {
        "default": {"top": "#ff7fae", "trim": "#d9547f", "legs": "#6c5ce7"},
        "casual": {"top": "#7fe0a0", "trim": "#4fb574", "legs": "#4d7cff"},
        "chef": {"top": "#ffffff", "trim": "#c9c9d6", "legs": "#3d3d5c", "hat": "chef"},
        "party": {"top": "#b07fff", "trim": "#8453d9", "legs": "#ff7fae", "hat": "party"},
    },
    "boy": {
        "default": {"top": "#4da3ff", "trim": "#2f78c9", "legs": "#3d3d5c"},
        "casual": {"top": "#ffc93c", "trim": "#d6a91c", "legs": "#4f6d7a"},
        "chef": {"top": "#ffffff", "trim": "#c9c9d6", "legs": "#3d3d5c", "hat": "chef"},
        "party": {"top": "#ff6f61", "trim": "#c94a3f", "legs": "#6c5ce7", "hat": "party"},
    },
}
HAIR = {"girl": "#7a3b2e", "boy": "#3d2a1e"}

# Which face each animation shows: the first prefix that starts its name.
FACES = [
    ("eat", ["eat"]),
    ("drink", ["drink"]),
    ("happy", ["happy"]),
    ("sour", ["sour"]),
    ("spicy", ["spicy"]),
    ("surprise", ["suprise", "surprise"]),
    ("want", ["hungry", "look_food", "ready_to_eat"]),
    ("idle", []),
]


def eyes(face):
    y = 52
    if face == "happy":
        return "".join(
            f'<path d="M{x-9} {y+2} Q{x} {y-8} {x+9} {y+2}" fill="none" stroke="{INK}" '
            f'stroke-width="4" stroke-linecap="round"/>' for x in (72, 108))
    if face == "sour":
        return (f'<path d="M63 {y-5} L79 {y} L63 {y+5}" fill="none" stroke="{INK}" stroke-width="4" '
                f'stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="M117 {y-5} L101 {y} L117 {y+5}" fill="none" stroke="{INK}" '
                f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    if face == "surprise":
        return "".join(
            f'<circle cx="{x}" cy="{y}" r="9" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y}" r="4" fill="{INK}"/>'
            f'<path d="M{x-9} {y-17} Q{x} {y-23} {x+9} {y-17}" fill="none" stroke="{INK}" '
            f'stroke-width="3" stroke-linecap="round"/>' for x in (72, 108))
    if face == "spicy":
        return "".join(
            f'<path d="M{x-8} {y} L{x+8} {y}" stroke="{INK}" stroke-width="4" '
            f'stroke-linecap="round"/>' for x in (72, 108))
    extra = ""
    if face == "want":  # sparkling eyes
        extra = "".join(f'<circle cx="{x+3}" cy="{y-3}" r="2.5" fill="#ffffff"/>' for x in (72, 108))
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="8" fill="{INK}"/>'
                   for x in (72, 108)) + extra


def mouth(face):
    x, y = MOUTH
    if face == "eat":
        return (f'<ellipse cx="{x}" cy="{y+2}" rx="15" ry="12" fill="#8c1c3a"/>'
                f'<ellipse cx="{x}" cy="{y+8}" rx="9" ry="5" fill="#ff6f8e"/>')
    if face == "drink":
        return f'<circle cx="{x}" cy="{y}" r="6" fill="#8c1c3a" stroke="{INK}" stroke-width="2"/>'
    if face == "happy":
        return f'<path d="M{x-16} {y-4} Q{x} {y+18} {x+16} {y-4} Z" fill="#8c1c3a"/>'
    if face == "sour":
        return (f'<path d="M{x-14} {y+2} Q{x-7} {y-5} {x} {y+2} Q{x+7} {y+9} {x+14} {y+2}" '
                f'fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    if face == "spicy":
        return (f'<ellipse cx="{x}" cy="{y+2}" rx="14" ry="10" fill="#8c1c3a"/>'
                f'<path d="M{x-7} {y+4} Q{x} {y+24} {x+7} {y+4} Z" fill="#ff4d6d"/>')
    if face == "surprise":
        return f'<ellipse cx="{x}" cy="{y+2}" rx="8" ry="10" fill="#8c1c3a"/>'
    if face == "want":
        return f'<path d="M{x-12} {y-3} Q{x} {y+12} {x+12} {y-3} Z" fill="#8c1c3a"/>'
    return (f'<path d="M{x-10} {y-2} Q{x} {y+8} {x+10} {y-2}" fill="none" stroke="{INK}" '
            f'stroke-width="4" stroke-linecap="round"/>')


def extras(face):
    out = ""
    if face in ("happy", "want", "eat"):
        out += "".join(f'<ellipse cx="{x}" cy="68" rx="9" ry="5" fill="{CHEEK}" opacity="0.8"/>'
                       for x in (58, 122))
    if face == "spicy":
        out += ('<path d="M134 30 Q142 44 134 50 Q126 44 134 30 Z" fill="#7fc4ff"/>'
                '<path d="M44 36 Q50 46 44 51 Q38 46 44 36 Z" fill="#7fc4ff"/>')
    if face == "sour":
        out += "".join(f'<ellipse cx="{x}" cy="68" rx="9" ry="5" fill="#b5e07f" opacity="0.8"/>'
                       for x in (58, 122))
    return out


def hat(kind):
    if kind == "chef":
        return ('<circle cx="68" cy="16" r="13" fill="#ffffff" stroke="#c9c9d6" stroke-width="2"/>'
                '<circle cx="112" cy="16" r="13" fill="#ffffff" stroke="#c9c9d6" stroke-width="2"/>'
                '<circle cx="90" cy="13" r="15" fill="#ffffff" stroke="#c9c9d6" stroke-width="2"/>'
                '<rect x="58" y="18" width="64" height="16" rx="4" fill="#ffffff" stroke="#c9c9d6" '
                'stroke-width="3"/>')
    if kind == "party":
        return ('<path d="M90 8 L110 36 L70 36 Z" fill="#ffc93c" stroke="#d6a91c" stroke-width="3"/>'
                '<circle cx="90" cy="8" r="7" fill="#ff6f9c"/>')
    return ""


def figure(gender, outfit, face):
    o = OUTFITS[gender][outfit]
    hair = HAIR[gender]
    skin = "#ffb3a0" if face == "spicy" else SKIN
    back_hair = ""
    front_hair = ""
    if gender == "girl":
        back_hair = (f'<path d="M36 58 Q34 140 52 150 L128 150 Q146 140 144 58 Z" fill="{hair}"/>')
        front_hair = (f'<path d="M38 56 Q40 6 90 6 Q140 6 142 56 Q120 30 96 34 Q70 26 38 56 Z" '
                      f'fill="{hair}"/><circle cx="132" cy="30" r="9" fill="#ff6f9c"/>')
    else:
        front_hair = (f'<path d="M40 52 Q38 4 90 6 Q142 4 140 52 Q128 28 104 30 Q78 20 58 34 '
                      f'Q46 40 40 52 Z" fill="{hair}"/>')
    top = o["top"]
    trim = o["trim"]
    legs = o["legs"]
    skirt = ""
    if gender == "girl":
        skirt = f'<path d="M46 232 L134 232 L148 278 L32 278 Z" fill="{legs}"/>'
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="180" height="340" viewBox="0 0 180 340">',
        back_hair,
        # legs and shoes
        f'<rect x="62" y="{250 if gender == "girl" else 236}" width="22" height="82" rx="10" '
        f'fill="{SKIN if gender == "girl" else legs}"/>',
        f'<rect x="96" y="{250 if gender == "girl" else 236}" width="22" height="82" rx="10" '
        f'fill="{SKIN if gender == "girl" else legs}"/>',
        f'<ellipse cx="70" cy="332" rx="18" ry="8" fill="{INK}"/>',
        f'<ellipse cx="110" cy="332" rx="18" ry="8" fill="{INK}"/>',
        # arms
        f'<rect x="22" y="122" width="26" height="92" rx="13" fill="{top}" stroke="{trim}" '
        f'stroke-width="3"/><circle cx="35" cy="218" r="12" fill="{SKIN}"/>',
        f'<rect x="132" y="122" width="26" height="92" rx="13" fill="{top}" stroke="{trim}" '
        f'stroke-width="3"/><circle cx="145" cy="218" r="12" fill="{SKIN}"/>',
        # body
        f'<rect x="80" y="100" width="20" height="22" fill="{SKIN}"/>',
        f'<rect x="44" y="114" width="92" height="{124 if gender == "girl" else 130}" rx="24" '
        f'fill="{top}" stroke="{trim}" stroke-width="3"/>',
        skirt,
    ]
    if outfit == "chef":
        parts.append(f'<rect x="62" y="150" width="56" height="80" rx="8" fill="#f4f4fa" '
                     f'stroke="#c9c9d6" stroke-width="2"/>')
    if outfit == "party":
        parts.append('<path d="M90 150 l5 12 l13 1 l-10 8 l4 13 l-12 -7 l-12 7 l4 -13 l-10 -8 '
                     'l13 -1 Z" fill="#ffc93c"/>')
    if outfit == "casual":
        parts.append(f'<path d="M66 118 Q90 150 114 118" fill="none" stroke="{trim}" '
                     f'stroke-width="5"/>')
    parts += [
        # head
        f'<circle cx="90" cy="58" r="52" fill="{skin}" stroke="#e8b49a" stroke-width="2"/>',
        front_hair,
        eyes(face),
        mouth(face),
        extras(face),
        hat(o.get("hat", "")),
        "</svg>",
    ]
    return "\n".join(p for p in parts if p) + "\n"


PETS = {
    # pet kind: (body colour, ear shape, accent)
    "chip": ("#c8875a", "round", "#f2d6b8"),
    "dog": ("#f2c38a", "floppy", "#ffffff"),
    "reindeer": ("#a8744f", "antler", "#f2d6b8"),
    "doll": ("#ff9a3c", "pigtails", "#ffe04a"),
    "guard": ("#ff5fa2", "cap", "#3d1c33"),
}


def pet(kind, happy):
    body, ears, accent = PETS[kind]
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="170" height="160" viewBox="0 0 170 160">']
    if ears == "round":
        p += [f'<circle cx="48" cy="36" r="18" fill="{body}"/>',
              f'<circle cx="122" cy="36" r="18" fill="{body}"/>']
    elif ears == "floppy":
        p += [f'<ellipse cx="40" cy="62" rx="16" ry="30" fill="#b5824f"/>',
              f'<ellipse cx="130" cy="62" rx="16" ry="30" fill="#b5824f"/>']
    elif ears == "antler":
        p += ['<path d="M56 34 L44 6 M48 18 L34 14 M114 34 L126 6 M122 18 L136 14" '
              'stroke="#7a4f2e" stroke-width="6" stroke-linecap="round"/>']
    elif ears == "pigtails":
        p += ['<circle cx="36" cy="44" r="16" fill="#3d2a1e"/>',
              '<circle cx="134" cy="44" r="16" fill="#3d2a1e"/>']
    # body and head
    p += [f'<ellipse cx="85" cy="128" rx="48" ry="30" fill="{body}"/>',
          f'<circle cx="85" cy="72" r="46" fill="{body if kind not in ("doll", "guard") else SKIN}"/>']
    if kind in ("chip", "dog", "reindeer"):
        p += [f'<ellipse cx="85" cy="92" rx="24" ry="16" fill="{accent}"/>']
    if kind == "reindeer":
        p += ['<circle cx="85" cy="84" r="8" fill="#ff3b3b"/>']
    elif kind in ("chip", "dog"):
        p += [f'<ellipse cx="85" cy="84" rx="7" ry="5" fill="{INK}"/>']
    if kind == "doll":
        p += ['<path d="M40 64 Q40 24 85 24 Q130 24 130 64 Q110 42 85 44 Q60 42 40 64 Z" '
              'fill="#3d2a1e"/>']
    if kind == "guard":
        p += [f'<path d="M39 72 Q39 24 85 24 Q131 24 131 72 Z" fill="{body}"/>',
              f'<rect x="52" y="40" width="66" height="12" rx="6" fill="{accent}"/>']
    if happy:
        p += [f'<path d="M{x-8} 70 Q{x} 62 {x+8} 70" fill="none" stroke="{INK}" stroke-width="4" '
              f'stroke-linecap="round"/>' for x in (68, 102)]
        p += [f'<path d="M74 98 Q85 110 96 98" fill="none" stroke="{INK}" stroke-width="4" '
              f'stroke-linecap="round"/>']
        p += [f'<ellipse cx="{x}" cy="88" rx="8" ry="4" fill="{CHEEK}"/>' for x in (54, 116)]
    else:
        p += [f'<circle cx="{x}" cy="68" r="6" fill="{INK}"/>' for x in (68, 102)]
        p += [f'<path d="M78 100 Q85 106 92 100" fill="none" stroke="{INK}" stroke-width="3" '
              f'stroke-linecap="round"/>']
    p += ['</svg>']
    return "\n".join(p) + "\n"


# The job's customers: 340 x 460, standing behind the counter (which hides their feet).
CUSTOMERS = {
    # skin: (top, trim, hair, hair style, extra)
    "girl": ("#ff9ecd", "#d9679f", "#7a3b2e", "long", ""),
    "boy": ("#7fc4ff", "#4f97d6", "#3d2a1e", "short", ""),
    "granny": ("#b39ddb", "#8a72c0", "#d9d9e0", "bun", "glasses"),
    "customer_vip": ("#ffc93c", "#d6a91c", "#3d2a1e", "short", "crown"),
}
# Which face each animation shows.
CUSTOMER_MOODS = ["idle", "happy", "cheer", "sad", "cry"]


def customer_face(mood, cx, ey, my):
    out = ""
    if mood in ("happy", "cheer"):
        out += "".join(f'<path d="M{x-14} {ey+4} Q{x} {ey-12} {x+14} {ey+4}" fill="none" '
                       f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                       for x in (cx - 38, cx + 38))
        out += (f'<path d="M{cx-30} {my-8} Q{cx} {my+(34 if mood == "cheer" else 22)} {cx+30} '
                f'{my-8} Z" fill="#8c1c3a"/>')
        out += "".join(f'<ellipse cx="{x}" cy="{my-12}" rx="14" ry="8" fill="{CHEEK}" '
                       f'opacity="0.8"/>' for x in (cx - 60, cx + 60))
    elif mood in ("sad", "cry"):
        out += "".join(f'<ellipse cx="{x}" cy="{ey+4}" rx="8" ry="{6 if mood == "cry" else 10}" '
                       f'fill="{INK}"/>' for x in (cx - 38, cx + 38))
        out += (f'<path d="M{cx-56} {ey-14} L{cx-24} {ey-24} M{cx+56} {ey-14} L{cx+24} {ey-24}" '
                f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
        out += (f'<path d="M{cx-24} {my+10} Q{cx} {my-14} {cx+24} {my+10}" fill="none" '
                f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
        if mood == "cry":
            out += "".join(f'<path d="M{x} {ey+12} Q{x-8} {ey+50} {x} {ey+70} Q{x+8} {ey+50} '
                           f'{x} {ey+12} Z" fill="#7fc4ff"/>' for x in (cx - 40, cx + 40))
    else:
        out += "".join(f'<ellipse cx="{x}" cy="{ey}" rx="9" ry="12" fill="{INK}"/>'
                       f'<circle cx="{x+3}" cy="{ey-4}" r="3" fill="#ffffff"/>'
                       for x in (cx - 38, cx + 38))
        out += (f'<path d="M{cx-18} {my-2} Q{cx} {my+12} {cx+18} {my-2}" fill="none" '
                f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    return out


def job_customer(skin, mood):
    top, trim, hair, style, extra = CUSTOMERS[skin]
    cx, cy, r = 170, 140, 92
    ey, my = cy + 4, cy + 46
    p = ['<svg xmlns="http://www.w3.org/2000/svg" width="340" height="460" viewBox="0 0 340 460">']
    if style == "long":
        p.append(f'<path d="M{cx-r-4} {cy} Q{cx-r-8} {cy+150} {cx-r+20} {cy+170} L{cx+r-20} '
                 f'{cy+170} Q{cx+r+8} {cy+150} {cx+r+4} {cy} Z" fill="{hair}"/>')
    # arms: down at the sides, raised for a cheer
    for side in (-1, 1):
        if mood == "cheer":
            x0, y0, x1, y1 = cx + side * 90, 270, cx + side * 140, 170
        else:
            x0, y0, x1, y1 = cx + side * 96, 270, cx + side * 118, 400
        p.append(f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{top}" stroke-width="44" '
                 f'stroke-linecap="round"/><path d="M{x0} {y0} L{x1} {y1}" stroke="{trim}" '
                 f'stroke-width="4" stroke-linecap="round" opacity="0.5"/>'
                 f'<circle cx="{x1}" cy="{y1 + (-14 if mood == "cheer" else 14)}" r="20" '
                 f'fill="{SKIN}"/>')
    p.append(f'<rect x="{cx-22}" y="{cy+r-10}" width="44" height="30" fill="{SKIN}"/>')
    p.append(f'<rect x="{cx-100}" y="{cy+r+14}" width="200" height="260" rx="56" fill="{top}" '
             f'stroke="{trim}" stroke-width="5"/>')
    p.append(f'<path d="M{cx-40} {cy+r+16} Q{cx} {cy+r+60} {cx+40} {cy+r+16}" fill="{SKIN}" '
             f'stroke="{trim}" stroke-width="4"/>')
    if skin == "customer_vip":
        p.append(f'<path d="M{cx} {cy+r+70} l10 22 l24 2 l-18 16 l6 24 l-22 -13 l-22 13 l6 -24 '
                 f'l-18 -16 l24 -2 Z" fill="#ffffff"/>')
    if skin == "granny":
        p.append(f'<path d="M{cx} {cy+r+40} L{cx} {cy+r+250}" stroke="{trim}" stroke-width="4"/>'
                 + "".join(f'<circle cx="{cx+12}" cy="{cy+r+y}" r="6" fill="#ffffff"/>'
                           for y in (80, 130, 180)))
    p.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{SKIN}" stroke="#e8b49a" '
             f'stroke-width="3"/>')
    if style == "bun":
        p.append(f'<circle cx="{cx}" cy="{cy-r-4}" r="36" fill="{hair}" stroke="#b5b5c0" '
                 f'stroke-width="3"/>'
                 f'<path d="M{cx-r+2} {cy-6} Q{cx-r+6} {cy-r+4} {cx} {cy-r+2} Q{cx+r-6} {cy-r+4} '
                 f'{cx+r-2} {cy-6} Q{cx+40} {cy-52} {cx} {cy-50} Q{cx-40} {cy-52} {cx-r+2} {cy-6} '
                 f'Z" fill="{hair}" stroke="#b5b5c0" stroke-width="3"/>')
    elif style == "long":
        p.append(f'<path d="M{cx-r-2} {cy+4} Q{cx-r} {cy-r-8} {cx} {cy-r-6} Q{cx+r} {cy-r-8} '
                 f'{cx+r+2} {cy+4} Q{cx+50} {cy-44} {cx+10} {cy-40} Q{cx-40} {cy-54} {cx-r-2} '
                 f'{cy+4} Z" fill="{hair}"/><circle cx="{cx+r-14}" cy="{cy-58}" r="16" '
                 f'fill="#ff6f9c"/>')
    else:
        p.append(f'<path d="M{cx-r+2} {cy-4} Q{cx-r} {cy-r-10} {cx} {cy-r-6} Q{cx+r} {cy-r-10} '
                 f'{cx+r-2} {cy-4} Q{cx+70} {cy-50} {cx+30} {cy-46} Q{cx-10} {cy-64} {cx-50} '
                 f'{cy-40} Q{cx-80} {cy-30} {cx-r+2} {cy-4} Z" fill="{hair}"/>')
    p.append(customer_face(mood, cx, ey, my))
    if extra == "glasses":
        p.append("".join(f'<circle cx="{x}" cy="{ey}" r="24" fill="none" stroke="#6d4c41" '
                         f'stroke-width="5"/>' for x in (cx - 38, cx + 38))
                 + f'<path d="M{cx-14} {ey} L{cx+14} {ey}" stroke="#6d4c41" stroke-width="5"/>')
    if extra == "crown":
        p.append(f'<path d="M{cx-56} {cy-r+20} L{cx-62} {cy-r-40} L{cx-28} {cy-r-12} L{cx} '
                 f'{cy-r-52} L{cx+28} {cy-r-12} L{cx+62} {cy-r-40} L{cx+56} {cy-r+20} Z" '
                 f'fill="#ffd447" stroke="#d6a91c" stroke-width="5" stroke-linejoin="round"/>'
                 + "".join(f'<circle cx="{cx + x}" cy="{cy-r+2}" r="8" fill="{c}"/>'
                           for x, c in ((-30, "#e53935"), (0, "#1e88e5"), (30, "#43a047"))))
    p.append("</svg>")
    return "\n".join(p) + "\n"


def customer_rules():
    rules = []
    for skin in CUSTOMERS:
        for mood in CUSTOMER_MOODS:
            name = f"customer_{skin.replace('customer_', '')}_{mood}.svg"
            write(name, job_customer(skin, mood))
            rule = {"skin": skin, "art": f"people/{name}"}
            if mood != "idle":
                rule["animations"] = [mood]
            rules.append(rule)
    # Before its skin is picked, a customer looks like the girl.
    for mood in CUSTOMER_MOODS:
        rule = {"art": f"people/customer_girl_{mood}.svg"}
        if mood != "idle":
            rule["animations"] = [mood]
        rules.append(rule)
    return rules


def write(name, text):
    (OUT / name).write_text(text)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    rules = []
    for gender, outfits in OUTFITS.items():
        for outfit in outfits:
            for face, prefixes in FACES:
                name = f"{gender}_{outfit}_{face}.svg"
                write(name, figure(gender, outfit, face))
                rule = {"skin": f"{gender}/{outfit}", "art": f"people/{name}"}
                if prefixes:
                    rule["animations"] = prefixes
                rules.append(rule)
    # A figure with the plain "default" skin looks like the girl's default outfit.
    for face, prefixes in FACES:
        rule = {"art": f"people/girl_default_{face}.svg"}
        if prefixes:
            rule["animations"] = prefixes
        rules.append(rule)
    set_rules("character", rules, {"mouth": [0, 340 - MOUTH[1]]})

    pet_rules = []
    for kind in PETS:
        write(f"pet_{kind}.svg", pet(kind, False))
        write(f"pet_{kind}_happy.svg", pet(kind, True))
        prefixes = {"doll": ["squidgame_girl", "doll"], "guard": ["squidgame_solider", "guard"]}.get(
            kind, [kind])
        pet_rules.append({"animations": [f"touch_{p}" for p in prefixes] +
                          [f"pet_{p}" for p in prefixes], "art": f"people/pet_{kind}_happy.svg"})
        pet_rules.append({"animations": [f"idle_{p}" for p in prefixes],
                          "art": f"people/pet_{kind}.svg"})
    set_rules("pet", pet_rules, None)
    set_rules("job_customer", customer_rules(), None)


def set_rules(skeleton, rules, points):
    path = ROOT / "assets" / "skeletons" / f"{skeleton}.json"
    data = json.loads(path.read_text())
    data["art"] = rules
    if points:
        data["points"] = points
    path.write_text(json.dumps(data, indent=2) + "\n")


if __name__ == "__main__":
    main()
