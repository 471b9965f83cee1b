#!/usr/bin/env python3
"""Rebuilds the store's item pictures from the kitchen's own art.

    store_pictures.py

A store item must look like the kitchen piece it buys or raises, so its picture is that piece as
the kitchen draws it (with what stands on it there: the cups under the drink machine's nozzles,
the garlic in its basket, the sun-shrooms on their grill), fitted above the level stars of the
picture it replaces. Run it after changing one of those kitchen pictures, and look at the store
(tests/scenario/store_full_look.scn) beside the kitchen; it writes content/art/store/ in place.
"""

import os
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'art') + os.sep

def load(name):
    s = open(ART + name + '.svg').read()
    vb = [float(v) for v in re.search(r'viewBox="([^"]*)"', s).group(1).split()]
    body = s[s.index('>', s.index('<svg')) + 1: s.rindex('</svg>')]
    defs = ''
    m = re.search(r'<defs>(.*?)</defs>', body, re.S)
    if m:
        defs = m.group(1)
        body = body[:m.start()] + body[m.end():]
    return vb, defs, body

def prefixed(text, prefix):
    text = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (prefix, m.group(1)), text)
    text = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), text)
    return text

def stars_of(old):
    s = open(ART + old + '.svg').read()
    lines = s.split('\n')
    stars = [l for l in lines if re.match(r'^<(g><)?polygon points="[\d.]+,1[3-5]\d', l)]
    used = set(re.findall(r'url\(#([^)]+)\)', '\n'.join(stars)))
    defs = ''.join(m.group(0) for m in re.finditer(r'<clipPath id="([^"]+)">.*?</clipPath>', s) if m.group(1) in used)
    return defs, '\n'.join(stars)

def compose(out, layers, old, area=(6, 4, 154, 128)):
    """layers: (art, x, y, pivot_x, pivot_y) in the first layer's units; the first sits at 0,0."""
    star_defs, stars = stars_of(old)
    defs, bodies = [star_defs], []
    (bx, by, bw, bh) = load(layers[0][0])[0]
    for i, (art, x, y, px, py) in enumerate(layers):
        vb, d, b = load(art)
        p = 'p%d_' % i
        defs.append(prefixed(d, p))
        bodies.append('<g transform="translate(%g,%g)">%s</g>' % (x - px, y - py, prefixed(b, p)))
    left, top, right, bottom = area
    scale = min((right - left) / bw, (bottom - top) / bh)
    tx = left + ((right - left) - bw * scale) / 2
    ty = bottom - bh * scale
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160"><defs>%s</defs>\n'
           '<g transform="translate(%.2f,%.2f) scale(%.4f)">\n%s\n</g>\n%s\n</svg>\n') % (
        ''.join(defs), tx, ty, scale, '\n'.join(bodies), stars)
    open(ART + out + '.svg', 'w').write(svg)

S = 'store/store_item_'
# The kitchen shows its oven at every level; the automatic one is seen sliding a wrap out.
compose(S + 'flatbread_maker_lv1', [('kitchen/flatbread_maker_lv2', 0, 0, 0, 0)], S + 'flatbread_maker_lv1')
compose(S + 'flatbread_maker_lv2', [('kitchen/flatbread_maker_lv2_play_2', 0, 0, 0, 0)], S + 'flatbread_maker_lv2')
compose(S + 'chili_shaker_lv1', [('kitchen/chili_shaker', 0, 0, 0, 0)], S + 'chili_shaker_lv1')
compose(S + 'grill_lv1', [('kitchen/grill', 0, 0, 0, 0)], S + 'grill_lv1')
# The cups stand under the nozzles as they do on the shelf.
compose(S + 'drink_machine_lv1', [('kitchen/drink_machine_lv1', 0, 0, 0, 0), ('food/cup_cola_full', 95, 204, 28, 78)],
        S + 'drink_machine_lv1')
compose(S + 'drink_machine_lv2', [('kitchen/drink_machine_lv2', 0, 0, 0, 0), ('food/cup_cola_full', 102, 204, 28, 78),
                                  ('food/cup_coffee_full', 188, 204, 30, 66)], S + 'drink_machine_lv2')
# The garlic lies in its basket, the back row first, under the basket's front rim.
g = [('food/garlic', 45 + 60 * i, 56, 28, 32) for i in range(3)] + [('food/garlic', 45 + 60 * i, 96, 28, 32) for i in range(3)]
compose(S + 'garlic_container_lv1', [('kitchen/garlic_container_back', 0, 0, 0, 0)] + g + [('kitchen/garlic_container_front', 0, 0, 0, 0)],
        S + 'garlic_container_lv1')
# Grown sun-shrooms on the grill's three places.
sun = [('food/sunshroom_grilled', 49.6 + 70.2 * i, 84, 35, 57) for i in range(3)]
compose(S + 'sunshroom_grill_lv1', [('kitchen/sunshroom_grill_lv1', 0, 0, 0, 0)] + sun, S + 'sunshroom_grill_lv1')
compose(S + 'sunshroom_grill_lv2', [('kitchen/sunshroom_grill_lv2', 0, 0, 0, 0)] + sun, S + 'sunshroom_grill_lv2')
