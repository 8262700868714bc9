#!/usr/bin/env python3
"""Draws the animated props (the flavour bottle, the sauce bottles, the kneading hand, the pizza
on its board, the home's icons) as SVG files under assets/art/props/, and writes the art rules of
their skeletons. The files it writes are committed."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "art" / "props"
INK = "#3d1c33"
SKIN = "#ffd9bf"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def jelly_bottle(pouring):
    # Drawn light: the flavour's tint colours it.
    bottle = ('<rect x="38" y="8" width="24" height="18" rx="4" fill="#bdbdbd"/>'
              '<path d="M34 26 L66 26 L66 44 Q86 54 86 80 L86 164 Q86 176 74 176 L26 176 '
              'Q14 176 14 164 L14 80 Q14 54 34 44 Z" fill="#ffffff" stroke="#9e9e9e" '
              'stroke-width="3"/>'
              '<path d="M18 96 L82 96 L82 162 Q82 172 72 172 L28 172 Q18 172 18 162 Z" '
              'fill="#e6e6e6"/>'
              '<rect x="24" y="110" width="52" height="34" rx="6" fill="#ffffff" '
              'stroke="#bdbdbd" stroke-width="2"/>'
              '<circle cx="50" cy="127" r="9" fill="#d0d0d0"/>')
    if pouring:
        return svg(100, 180, f'<g transform="translate(54 96) rotate(-35) scale(0.72) translate(-50 -92)">{bottle}</g>'
                   '<path d="M18 40 Q10 110 14 178" fill="none" stroke="#e6e6e6" '
                   'stroke-width="8" stroke-linecap="round"/>')
    return svg(100, 180, bottle)


SAUCES = {"default": "#f0f0f0", "ketchup": "#e0312b", "mayo": "#fff2c2", "mustard": "#f5c518"}


def sauce_bottle(colour, squeezed):
    waist = 46 if squeezed else 60
    body = (f'<rect x="46" y="4" width="28" height="34" rx="6" fill="{colour}" stroke="{INK}" '
            f'stroke-width="2"/>'
            f'<path d="M52 4 L60 -2 L68 4 Z" fill="{colour}"/>'
            f'<rect x="30" y="38" width="60" height="22" rx="8" fill="#ffffff" stroke="{INK}" '
            f'stroke-width="3"/>'
            f'<path d="M24 60 L96 60 Q{60 + waist} 150 96 248 Q96 256 88 256 L32 256 '
            f'Q24 256 24 248 Q{60 - waist} 150 24 60 Z" fill="{colour}" stroke="{INK}" '
            f'stroke-width="3"/>'
            f'<rect x="34" y="120" width="52" height="60" rx="10" fill="#ffffff" opacity="0.85"/>'
            f'<circle cx="60" cy="150" r="16" fill="{colour}" stroke="{INK}" stroke-width="2"/>')
    if squeezed:
        body += (f'<path d="M60 -2 Q58 -10 62 -16" stroke="{colour}" stroke-width="6" '
                 f'fill="none" stroke-linecap="round"/>')
    return svg(120, 260, body)


def hand(kind):
    if kind == "knead":
        body = (f'<rect x="52" y="0" width="56" height="80" rx="20" fill="#ff9db5"/>'
                f'<path d="M30 96 Q30 70 56 70 L104 70 Q130 70 130 96 L130 150 Q130 186 96 190 '
                f'L64 190 Q30 186 30 150 Z" fill="{SKIN}" stroke="#e8b49a" stroke-width="3"/>'
                + "".join(f'<path d="M{x} 150 L{x} 186" stroke="#e8b49a" stroke-width="3"/>'
                          for x in (58, 80, 102)))
    else:
        body = (f'<rect x="52" y="0" width="56" height="80" rx="20" fill="#ff9db5"/>'
                f'<path d="M34 96 Q34 70 60 70 L100 70 Q126 70 126 96 L126 132 Q126 160 100 162 '
                f'L60 162 Q34 160 34 132 Z" fill="{SKIN}" stroke="#e8b49a" stroke-width="3"/>'
                f'<ellipse cx="70" cy="176" rx="12" ry="16" fill="{SKIN}" stroke="#e8b49a" '
                f'stroke-width="3"/><ellipse cx="94" cy="176" rx="12" ry="16" fill="{SKIN}" '
                f'stroke="#e8b49a" stroke-width="3"/>'
                + "".join(f'<circle cx="{x}" cy="196" r="3" fill="#7fc95a"/>' for x in (76, 84, 90)))
    return svg(160, 200, body)


PIZZAS = {"default": "#d9382e", "tomato": "#d9382e", "cream": "#fff2d9", "pesto": "#6fb84a"}


def pizza(sauce):
    return svg(440, 120, f'<ellipse cx="220" cy="74" rx="214" ry="42" fill="#b5773e"/>'
               f'<ellipse cx="220" cy="64" rx="210" ry="44" fill="#f2c27a" stroke="#c98d45" '
               f'stroke-width="4"/><ellipse cx="220" cy="62" rx="184" ry="34" fill="{sauce}"/>'
               f'<ellipse cx="220" cy="60" rx="150" ry="24" fill="#ffe9a8" opacity="0.7"/>')


def icon(kind):
    bg = ('<circle cx="55" cy="55" r="50" fill="#ffffff" stroke="#ff9db5" stroke-width="5"/>')
    art = {
        "bonus": '<rect x="28" y="50" width="54" height="36" rx="4" fill="#ff6f9c"/>'
                 '<rect x="24" y="38" width="62" height="16" rx="4" fill="#ff4d85"/>'
                 '<rect x="50" y="38" width="10" height="48" fill="#ffc93c"/>'
                 '<path d="M55 38 Q40 20 36 34 Q40 40 55 38 Q70 20 74 34 Q70 40 55 38" '
                 'fill="#ffc93c"/>',
        "daily": '<rect x="26" y="30" width="58" height="54" rx="8" fill="#ffffff" '
                 'stroke="#4da3ff" stroke-width="4"/><rect x="26" y="30" width="58" height="16" '
                 'rx="6" fill="#4da3ff"/><path d="M40 64 L52 74 L72 54" fill="none" '
                 'stroke="#36c75a" stroke-width="6" stroke-linecap="round"/>',
        "decor": '<rect x="26" y="52" width="58" height="26" rx="8" fill="#b07fff"/>'
                 '<rect x="32" y="36" width="46" height="24" rx="8" fill="#c9a3ff"/>'
                 '<rect x="30" y="76" width="8" height="10" fill="#7a4fc9"/>'
                 '<rect x="72" y="76" width="8" height="10" fill="#7a4fc9"/>',
        "job": '<rect x="26" y="44" width="58" height="40" rx="6" fill="#c98d45"/>'
               '<rect x="44" y="34" width="22" height="12" rx="4" fill="none" stroke="#8a5a2b" '
               'stroke-width="5"/><rect x="26" y="58" width="58" height="6" fill="#8a5a2b"/>',
        "restaurant": '<circle cx="55" cy="60" r="24" fill="#ffffff" stroke="#ffb84d" '
                      'stroke-width="5"/><path d="M30 30 L30 80 M24 30 L24 46 Q30 52 36 46 L36 30" '
                      'stroke="#7a7a8c" stroke-width="4" fill="none"/><path d="M82 30 Q92 50 '
                      '82 56 L82 80" stroke="#7a7a8c" stroke-width="5" fill="none"/>',
        "spin": '<circle cx="55" cy="55" r="30" fill="#ffc93c" stroke="#d6a91c" stroke-width="4"/>'
                + "".join(f'<path d="M55 55 L{55 + 30 * c} {55 + 30 * s}" stroke="#ff6f9c" '
                          f'stroke-width="4"/>' for c, s in ((1, 0), (0, 1), (-1, 0), (0, -1),
                                                             (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                                                             (-0.7, -0.7)))
                + '<circle cx="55" cy="55" r="7" fill="#ffffff"/><path d="M55 18 L48 6 L62 6 Z" '
                  'fill="#ff4d6d"/>',
        "start_live": '<rect x="22" y="36" width="50" height="38" rx="8" fill="#4f4f6b"/>'
                      '<path d="M72 48 L90 38 L90 72 L72 62 Z" fill="#4f4f6b"/>'
                      '<circle cx="36" cy="48" r="7" fill="#ff3b3b"/>'
                      '<text x="55" y="96" font-family="DejaVu Sans" font-weight="bold" '
                      'font-size="18" text-anchor="middle" fill="#ff3b3b">LIVE</text>',
    }[kind]
    return svg(110, 110, bg + art)


def write(name, text):
    (OUT / name).write_text(text)


def set_rules(skeleton, rules):
    path = ROOT / "assets" / "skeletons" / f"{skeleton}.json"
    data = json.loads(path.read_text())
    data["art"] = rules
    path.write_text(json.dumps(data, indent=2) + "\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("jelly_bottle.svg", jelly_bottle(False))
    write("jelly_bottle_pour.svg", jelly_bottle(True))
    set_rules("jelly_bottle", [{"animations": ["water"], "art": "props/jelly_bottle_pour.svg"},
                               {"art": "props/jelly_bottle.svg"}])
    rules = []
    for skin, colour in SAUCES.items():
        write(f"sauce_{skin}.svg", sauce_bottle(colour, False))
        write(f"sauce_{skin}_squeeze.svg", sauce_bottle(colour, True))
        rules.append({"skin": skin, "animations": ["squeeze"],
                      "art": f"props/sauce_{skin}_squeeze.svg"})
        rules.append({"skin": skin, "art": f"props/sauce_{skin}.svg"})
    set_rules("sauce_bottle", rules)
    write("hand_knead.svg", hand("knead"))
    write("hand_sprinkle.svg", hand("sprinkle"))
    set_rules("hand", [{"animations": ["sprinkle"], "art": "props/hand_sprinkle.svg"},
                       {"art": "props/hand_knead.svg"}])
    rules = []
    for skin, colour in PIZZAS.items():
        write(f"pizza_{skin}.svg", pizza(colour))
        rules.append({"skin": skin, "art": f"props/pizza_{skin}.svg"})
    set_rules("pizza", rules)
    rules = []
    for kind in ("bonus", "daily", "decor", "job", "restaurant", "spin", "start_live"):
        write(f"icon_{kind}.svg", icon(kind))
        rules.append({"animations": [kind], "art": f"props/icon_{kind}.svg"})
    set_rules("home_icons", rules)


if __name__ == "__main__":
    main()
