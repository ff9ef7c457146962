"""Washing layers for the drawing engine, stickers, the paint palette and small particle sprites."""
import json
import math
import os
import random
from svg import *

TILE = 512


def tiled(rng, count, draw):
    """Draws count items at random places, repeating those that touch an edge so the tile wraps."""
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
        item = draw(rng)
        for dx in (-TILE, 0, TILE):
            for dy in (-TILE, 0, TILE):
                if abs(x + dx - TILE / 2) < TILE / 2 + 90 and abs(y + dy - TILE / 2) < TILE / 2 + 90:
                    out.append("<g transform='translate(%s %s)'>%s</g>" % (f(x + dx), f(y + dy), item))
    return "\n".join(out)


def washing():
    rng = random.Random(7)
    # Dust on the body (taken off by the wisp): soft speckles.
    dust = rect(0, 0, TILE, TILE, 0, "fill='#B08968' fill-opacity='0.35'") + tiled(
        rng, 220, lambda r: circle(0, 0, r.uniform(3, 10), "fill='#B08968' fill-opacity='%.2f'" % r.uniform(0.4, 0.8)))
    save("Images/Common/washing_dirt_wisp", TILE, TILE, dust)
    # Mud on the body (taken off by the sprayer): blotches with drips.
    def mud(r):
        rad = r.uniform(18, 46)
        s = path(blob_path(0, 0, rad, r, 10, 0.3), "fill='#7A5230' fill-opacity='0.9'")
        for _ in range(r.randint(0, 2)):
            dx = r.uniform(-rad * 0.6, rad * 0.6)
            ln = r.uniform(20, 50)
            s += rect(dx - 5, 0, 10, rad * 0.6 + ln, 5, "fill='#7A5230' fill-opacity='0.9'")
            s += circle(dx, rad * 0.6 + ln, 7, "fill='#7A5230' fill-opacity='0.9'")
        return s
    body = rect(0, 0, TILE, TILE, 0, "fill='#8C6239' fill-opacity='0.45'") + tiled(rng, 40, mud) + tiled(
        rng, 160, lambda r: circle(0, 0, r.uniform(3, 8), "fill='#5E3C1E' fill-opacity='0.7'"))
    save("Images/Common/washing_dirt_sprayer", TILE, TILE, body)
    # Wheel grime (taken off by the wheel brush).
    grime = rect(0, 0, TILE, TILE, 0, "fill='#4E3B2A' fill-opacity='0.55'") + tiled(
        rng, 60, lambda r: path(blob_path(0, 0, r.uniform(10, 28), r, 8, 0.35), "fill='#4E3B2A' fill-opacity='0.85'"))
    save("Images/Common/washing_dirt_brush", TILE, TILE, grime)
    # Foam: white with bubble rims.
    def bubble(r):
        rad = r.uniform(8, 30)
        return (circle(0, 0, rad, "fill='#FFFFFF' fill-opacity='0.9' stroke='#CFE8FF' stroke-width='4'") +
                circle(-rad * 0.35, -rad * 0.35, rad * 0.25, "fill='#FFFFFF'"))
    foam = rect(0, 0, TILE, TILE, 0, "fill='#FFFFFF' fill-opacity='0.6'") + tiled(rng, 200, bubble)
    save("Images/Common/washing_foam", TILE, TILE, foam)
    # Water: translucent blue with droplets.
    def drop(r):
        s = r.uniform(6, 16)
        return (path("M0 %s C%s %s %s %s 0 %s C%s %s %s %s 0 %s Z" % (f(-s * 1.6), f(s), f(-s * 0.4), f(s), f(s), f(s),
                                                                      f(-s), f(s), f(-s), f(-s * 0.4), f(-s * 1.6)),
                     "fill='#7FD1FF' fill-opacity='0.75' stroke='#FFFFFF' stroke-opacity='0.6' stroke-width='2'") +
                circle(-s * 0.3, 0, s * 0.25, "fill='#FFFFFF' fill-opacity='0.8'"))
    water = rect(0, 0, TILE, TILE, 0, "fill='#7FD1FF' fill-opacity='0.5'") + tiled(rng, 90, drop)
    save("Images/Common/washing_water", TILE, TILE, water)


PALETTE = [
    ("red", "#E63946"), ("orange", "#FB8500"), ("yellow", "#FFBE0B"), ("lime", "#9BE564"),
    ("green", "#06D6A0"), ("sky", "#4CC9F0"), ("blue", "#3A86FF"), ("purple", "#8338EC"),
    ("pink", "#FF70A6"), ("brown", "#A0522D"), ("white", "#FFFFFF"), ("black", "#2B2D42"),
]


def rgba(hexc):
    return [round(int(hexc[i:i + 2], 16) / 255, 4) for i in (1, 3, 5)] + [1.0]


def stickers():
    """Stickers: 160 x 160, white border ring like a real sticker, then the outline."""
    S, c = 160, 80
    def outlined_stroke(d, col, w):
        return (path(d, "fill='none' stroke='#FFFFFF' stroke-width='%d' stroke-linecap='round' stroke-linejoin='round'" % (w + 22)) +
                path(d, "fill='none' stroke='%s' stroke-width='%d' stroke-linecap='round' stroke-linejoin='round'" % (OUTLINE, w + 12)) +
                path(d, "fill='none' stroke='%s' stroke-width='%d' stroke-linecap='round' stroke-linejoin='round'" % (col, w)))
    def sticky(d, col):
        return (path(d, "fill='#FFFFFF' stroke='#FFFFFF' stroke-width='20' stroke-linejoin='round'") +
                shape(d, col))
    items = []
    items.append(sticky(rounded_poly(star_points(c, c + 6, 66, 30), 8), YELLOW))
    items.append(sticky(heart_path(c, c - 2, 50), RED))
    flame = "M80 146 C30 146 26 96 52 66 C56 86 66 90 70 88 C62 60 74 30 96 14 C94 44 134 64 126 106 C122 132 104 146 80 146 Z"
    items.append(sticky(flame, ORANGE) + path("M80 138 C58 138 56 112 70 96 C74 108 82 110 86 104 C84 92 90 80 98 74 C104 96 118 108 104 126 C100 134 92 138 80 138 Z", "fill='#FFBE0B'"))
    fl = ""
    for i in range(6):
        a = i * math.pi / 3
        fl += circle(c + 38 * math.cos(a), c + 38 * math.sin(a), 30, "fill='#FFFFFF' stroke='#FFFFFF' stroke-width='20'")
    for i in range(6):
        a = i * math.pi / 3
        fl += circle(c + 38 * math.cos(a), c + 38 * math.sin(a), 28, "fill='#FF70A6' %s" % outline())
    fl += circle(c, c, 26, "fill='%s' %s" % (YELLOW, outline()))
    items.append(fl)
    items.append(circle(c, c, 66, "fill='%s' stroke='#FFFFFF' stroke-width='10'" % BLUE) + circle(c, c, 60, "fill='none' %s" % outline()) +
                 outlined_stroke("M64 56 L84 42 L84 118 M64 118 L104 118", "#FFFFFF", 14))
    items.append(circle(c, c, 66, "fill='#FFFFFF' stroke='#FFFFFF' stroke-width='10'") + circle(c, c, 60, "fill='#FFFFFF' %s" % outline()) +
                 outlined_stroke("M56 46 L104 46 L72 118", RED, 16))
    bolt = "M92 10 L36 92 L74 92 L60 150 L126 62 L86 62 Z"
    items.append(sticky(bolt, YELLOW))
    sun = ""
    for i in range(10):
        a = 2 * math.pi * i / 10
        sun += path("M%s %s L%s %s" % (f(c + 48 * math.cos(a)), f(c + 48 * math.sin(a)), f(c + 68 * math.cos(a)), f(c + 68 * math.sin(a))),
                    "stroke='%s' stroke-width='12' stroke-linecap='round'" % ORANGE)
    sun += circle(c, c, 44, "fill='%s' %s" % (YELLOW, outline()))
    sun += circle(c - 15, c - 6, 5, "fill='%s'" % OUTLINE) + circle(c + 15, c - 6, 5, "fill='%s'" % OUTLINE)
    sun += path("M%s %s q15 14 30 0" % (c - 15, c + 12), "fill='none' stroke='%s' stroke-width='5' stroke-linecap='round'" % OUTLINE)
    items.append(sun)
    rb = ""
    for i, col in enumerate([RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]):
        r = 66 - i * 9
        rb += path("M%s 120 A%s %s 0 0 1 %s 120" % (c - r, r, r, c + r), "fill='none' stroke='%s' stroke-width='10'" % col)
    rb = path("M8 120 A72 72 0 0 1 152 120", "fill='none' stroke='#FFFFFF' stroke-width='30'") + rb
    rb += circle(28, 122, 16, "fill='#FFFFFF' %s" % outline()) + circle(132, 122, 16, "fill='#FFFFFF' %s" % outline())
    items.append(rb)
    paw = circle(c, 100, 32, "fill='%s' %s" % ("#A0522D", outline()))
    for x, y in ((42, 58), (68, 38), (96, 38), (120, 58)):
        paw += circle(x, y, 15, "fill='#A0522D' %s" % outline())
    items.append(paw)
    note = outlined_stroke("M58 120 L58 40 L118 28 L118 106", PURPLE, 12) + circle(44, 122, 18, "fill='%s' %s" % (PURPLE, outline())) + circle(104, 108, 18, "fill='%s' %s" % (PURPLE, outline()))
    items.append(note)
    cl = ""
    for x, y, r in ((52, 92, 32), (82, 74, 40), (114, 94, 30)):
        cl += circle(x, y, r + 8, "fill='#FFFFFF'")
    cl += path("M24 116 A30 30 0 0 1 52 62 A40 40 0 0 1 120 60 A30 30 0 0 1 138 116 Z", "fill='#CFE8FF' %s" % outline())
    cl += circle(66, 92, 5, "fill='%s'" % OUTLINE) + circle(96, 92, 5, "fill='%s'" % OUTLINE)
    cl += path("M70 104 q11 10 22 0", "fill='none' stroke='%s' stroke-width='5' stroke-linecap='round'" % OUTLINE)
    items.append(cl)
    for i, it in enumerate(items):
        save("Images/Stickers/painting_sticker_%d" % i, S, S, it)
    return len(items)


def particles():
    save("Game/Effects/dust", 64, 64, circle(32, 32, 26, "fill='#B08968' fill-opacity='0.8'") + circle(24, 24, 9, "fill='#FFFFFF' fill-opacity='0.3'"))
    save("Game/Effects/mud_drop", 48, 48, path("M24 4 C34 18 40 26 40 32 A16 16 0 0 1 8 32 C8 26 14 18 24 4 Z", "fill='#7A5230' %s" % outline(4)))
    save("Game/Effects/water_drop", 48, 48, path("M24 4 C34 18 40 26 40 32 A16 16 0 0 1 8 32 C8 26 14 18 24 4 Z", "fill='#7FD1FF' %s" % outline(4)) + circle(18, 30, 4, "fill='#FFFFFF'"))
    save("Game/Effects/bubble", 64, 64, circle(32, 32, 26, "fill='#FFFFFF' fill-opacity='0.5' stroke='#CFE8FF' stroke-width='5'") + circle(22, 22, 6, "fill='#FFFFFF'"))
    rng = random.Random(3)
    steam = "".join(circle(48 + rng.uniform(-14, 14), 48 + rng.uniform(-14, 14), rng.uniform(18, 26), "fill='#FFFFFF' fill-opacity='0.55'") for _ in range(5))
    save("Game/Effects/steam", 96, 96, steam)
    save("Game/Effects/smoke", 96, 96, steam.replace("#FFFFFF", "#C8CDD6"))
    save("Game/Effects/sparkle", 64, 64, path(rounded_poly(star_points(32, 32, 28, 8, n=4), 2), "fill='#FFF3B0' %s" % outline(4)))
    # The cheer when a painted car leaves: a star and a confetti strip (white, tinted per particle system).
    save("Game/Effects/star", 64, 64, path(rounded_poly(star_points(32, 34, 28, 12, n=5), 2), "fill='#FFD23F' %s" % outline(4)) +
         circle(25, 24, 5, "fill='#FFFFFF' fill-opacity='0.35'"))
    save("Game/Effects/confetti", 32, 48, rect(5, 5, 22, 38, 6, "fill='#FFFFFF' %s" % outline(3)))
    # The hint hand: a pointing finger (tip at the top left), white glove with the common outline.
    hand = path("M22 10 C22 2 36 2 36 10 L36 46 C40 40 52 42 52 50 C56 46 66 48 66 56 C70 52 80 56 80 64 "
                "L80 88 C80 106 68 118 50 118 C34 118 24 110 18 96 L8 72 C4 62 16 56 22 64 Z",
                "fill='#FFFFFF' %s" % outline(5))
    hand += path("M20 100 C30 112 60 114 74 98", "fill='none' stroke='%s' stroke-opacity='0.2' stroke-width='6' stroke-linecap='round'" % OUTLINE)
    save("Game/UI/hint_hand", 96, 128, hand)
    save("Game/Effects/paint_drop", 48, 48, circle(24, 24, 16, "fill='#FFFFFF'") + circle(19, 19, 5, "fill='#E6E6E6'"))
    # Road trail behind the car (tyre marks) and its mask, 1 world unit wide at scale 1, pivot centre.
    marks = "".join(rect(x, 10, 24, 28, 6, "fill='#2B2D42' fill-opacity='0.35'") for x in range(8, 400, 40))
    save("Game/Cars/trail", 400, 48, marks)
    save("Game/Cars/trail_mask", 400, 48, rect(0, 0, 400, 48, 0, "fill='#FFFFFF'"))


def build():
    washing()
    n = stickers()
    particles()
    return dict(palette=[dict(id=i, name=n_, hex=h, rgba=rgba(h)) for i, (n_, h) in enumerate(PALETTE)], stickers=n)
