"""Backgrounds: sky, clouds, hills, the town and country locations with their roads, road dirt."""
import math
import random
from svg import *

GRASS, GRASS_DARK = "#7CCB4A", "#5FAF3A"
ROAD = "#5B6470"


def sky():
    defs = "<linearGradient id='s' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#8FD3FF'/><stop offset='1' stop-color='#D8F1FF'/></linearGradient>"
    save("Game/Scenery/sky", 64, 800, rect(0, 0, 64, 800, 0, "fill='url(#s)'"), defs)


CLOUDS = [
    [(0.22, 0.42), (0.45, 0.62), (0.72, 0.48)],
    [(0.2, 0.36), (0.4, 0.55), (0.62, 0.6), (0.82, 0.4)],
    [(0.3, 0.5), (0.66, 0.5)],
    [(0.18, 0.34), (0.38, 0.5), (0.56, 0.7), (0.78, 0.46)],
]


def cloud(i):
    w, h = 320, 170
    bumps = CLOUDS[i]
    base_y = h - 24
    circles = []
    for fx, fr in bumps:
        r = fr * 110
        circles.append((fx * w, base_y - r * 0.7, r))
    d_parts = []
    out = []
    # outline: draw circles and the base with the stroke, then the fill on top hides inner strokes
    for cx, cy, r in circles:
        out.append(circle(cx, cy, r, "fill='#FFFFFF' %s" % outline()))
    out.append(rect(w * 0.1, base_y - 40, w * 0.8, 40, 20, "fill='#FFFFFF' %s" % outline()))
    for cx, cy, r in circles:
        out.append(circle(cx, cy, r - 3, "fill='#FFFFFF'"))
    out.append(rect(w * 0.1 + 3, base_y - 37, w * 0.8 - 6, 34, 17, "fill='#FFFFFF'"))
    out.append(rect(w * 0.14, base_y - 20, w * 0.72, 14, 7, "fill='#CFE8FF'"))
    save("Game/Scenery/cloud_%d" % i, w, h, "\n".join(out))


def hills(name, w, h, color, shade, seed, amp):
    rng = random.Random(seed)
    n = 6
    pts = []
    for i in range(n + 1):
        x = w * i / n
        y = h * 0.45 + (rng.uniform(-amp, amp) if 0 < i < n else 0)
        pts.append((x, y))
    d = "M0 %s" % f(h)
    d += " L0 %s" % f(pts[0][1])
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[i + 1]
        d += " C%s %s %s %s %s %s" % (f(x0 + (x1 - x0) / 2), f(y0), f(x0 + (x1 - x0) / 2), f(y1), f(x1), f(y1))
    d += " L%s %s Z" % (f(w), f(h))
    body = path(d, "fill='%s' %s" % (color, outline())) + rect(0, h - 4, w, 8, 0, "fill='%s'" % color)
    for _ in range(18):
        x, y = rng.uniform(30, w - 30), rng.uniform(h * 0.7, h * 0.95)
        body += "<ellipse cx='%s' cy='%s' rx='22' ry='8' fill='%s'/>" % (f(x), f(y), shade)
    save(name, w, h, body)


def house(i):
    colors = [("#FF8FA3", RED), ("#FFD166", BLUE), ("#9BE5C8", ORANGE), ("#B8C0FF", PURPLE)]
    wall, roof = colors[i]
    w, h = 300, 360 + (i % 2) * 60
    top = 130
    out = [rect(30, top, 240, h - top - 6, 18, "fill='%s' %s" % (wall, outline()))]
    out.append(shape(rounded_poly([(10, top + 10), (150, 20), (290, top + 10)], 14), roof))
    rows = (h - top - 90) // 100
    for r in range(rows):
        for cx in (90, 210):
            y = top + 40 + r * 100
            out.append(rect(cx - 30, y, 60, 56, 12, "fill='%s' %s" % (GLASS, outline())))
            out.append(path("M%s %s l40 0 l-30 40 l-14 0 Z" % (cx - 24, y + 6), "fill='#FFFFFF' fill-opacity='0.6'"))
    out.append(rect(120, h - 100, 60, 94, 26, "fill='%s' %s" % ("#A0522D", outline())))
    out.append(circle(166, h - 52, 5, "fill='%s'" % YELLOW))
    out.append(rect(30, top, 240, 26, 0, SHADOW))
    save("Game/Scenery/Town/house_%d" % i, w, h, "\n".join(out))


def tree(name, kind, seed):
    rng = random.Random(seed)
    w, h = 220, 320
    out = [rect(96, 170, 28, 146, 12, "fill='#A0522D' %s" % outline())]
    if kind == "round":
        for cx, cy, r in ((110, 110, 84), (60, 150, 50), (160, 150, 50)):
            out.append(circle(cx, cy, r, "fill='%s' %s" % (GREEN if seed % 2 else GRASS, outline())))
        for cx, cy, r in ((110, 110, 80), (60, 150, 46), (160, 150, 46)):
            out.append(circle(cx, cy, r, "fill='%s'" % (GREEN if seed % 2 else GRASS)))
        out.append(circle(80, 80, 22, HIGHLIGHT))
        for _ in range(5):
            out.append(circle(rng.uniform(50, 170), rng.uniform(80, 170), 9, "fill='%s' %s" % (RED, outline(4))))
    else:
        for k, (y, wd) in enumerate(((190, 190), (130, 150), (70, 110))):
            out.append(shape(rounded_poly([(110 - wd / 2, y + 40), (110, y - 60), (110 + wd / 2, y + 40)], 12), GRASS_DARK))
    save(name, w, h, "\n".join(out))


def road(name, edge, edge_color, top_color):
    w, h = 800, 260
    out = [rect(0, 0, w, 60, 0, "fill='%s'" % top_color)]
    out.append(rect(0, 52, w, 16, 0, "fill='%s'" % edge_color))
    out.append(rect(0, 66, w, h - 66, 0, "fill='%s'" % ROAD))
    out.append(path("M0 66 L%d 66" % w, outline()))
    for x in range(0, w, 200):
        out.append(rect(x + 50, 150, 100, 14, 7, "fill='%s'" % CREAM))
    if edge == "curb":
        for x in range(0, w, 80):
            out.append(rect(x, 52, 40, 16, 0, "fill='%s'" % RED))
        for x in range(0, w, 100):
            out.append(path("M%d 0 L%d 52" % (x, x), "stroke='%s' stroke-opacity='0.25' stroke-width='4'" % OUTLINE))
    else:
        rng = random.Random(5)
        for _ in range(40):
            x = rng.uniform(0, w)
            out.append(path("M%s 58 l6 -18 l6 18" % f(x), "fill='%s'" % GRASS_DARK))
    rng = random.Random(9 if edge == "curb" else 11)
    for _ in range(60):
        out.append(circle(rng.uniform(0, w), rng.uniform(80, h), rng.uniform(2, 4), "fill='#4B535E'"))
    save(name, w, h, "\n".join(out))


def road_dirt():
    rng = random.Random(21)
    for i in range(3):
        w, h = 240, 80
        save("Game/Scenery/Road/dirt_patch_%d" % i, w, h,
             "<g transform='scale(1 0.32) translate(0 %s)'>%s</g>" % (f(h * 0.9), path(blob_path(120, 120 * 0, 100, rng, 10, 0.2), "fill='#7A5230' %s" % outline())) +
             "".join(circle(rng.uniform(40, 200), rng.uniform(24, 56), rng.uniform(5, 9), "fill='#5E3C1E'") for _ in range(6)))
    for i in range(2):
        w, h = 220, 70
        save("Game/Scenery/Road/puddle_%d" % i, w, h,
             "<g transform='scale(1 0.3) translate(0 %s)'>%s</g>" % (f(h * 1.65), path(blob_path(110, 0, 96, rng, 9, 0.18), "fill='#7FD1FF' %s" % outline())) +
             "<ellipse cx='80' cy='30' rx='30' ry='6' fill='#FFFFFF' fill-opacity='0.7'/>")
    save("Game/Scenery/Road/lane_marker", 120, 20, rect(3, 3, 114, 14, 7, "fill='%s' %s" % (CREAM, outline(3))))


def country_items():
    out = [rect(30, 120, 260, 196, 10, "fill='%s' %s" % (RED, outline()))]
    out.append(shape(rounded_poly([(16, 130), (160, 30), (304, 130)], 12), "#A63A3F"))
    out.append(rect(120, 200, 80, 116, 8, "fill='%s' %s" % (CREAM, outline())))
    out.append(path("M120 200 L200 316 M200 200 L120 316", outline()))
    out.append(rect(140, 130, 40, 40, 8, "fill='%s' %s" % (GLASS, outline())))
    save("Game/Scenery/Country/barn", 320, 320, "\n".join(out))
    fence = "".join(rect(x, 20, 24, 90, 10, "fill='%s' %s" % (CREAM, outline())) for x in range(12, 400, 64))
    fence = rect(0, 44, 400, 16, 8, "fill='%s' %s" % (CREAM, outline())) + rect(0, 80, 400, 16, 8, "fill='%s' %s" % (CREAM, outline())) + fence
    save("Game/Scenery/Country/fence", 400, 116, fence)
    flowers = ""
    rng = random.Random(4)
    for i in range(7):
        x = 20 + i * 40
        flowers += path("M%d 90 L%d 50" % (x, x), "stroke='%s' stroke-width='6'" % GRASS_DARK)
        col = [RED, YELLOW, "#FF70A6", PURPLE][i % 4]
        flowers += circle(x, 44, 14, "fill='%s' %s" % (col, outline(4))) + circle(x, 44, 5, "fill='%s'" % YELLOW)
    save("Game/Scenery/Country/flowers", 300, 96, flowers)
    # Windmill with a separate sail sprite that can turn.
    mill = shape(rounded_poly([(60, 316), (86, 80), (134, 80), (160, 316)], 10), CREAM)
    mill += shape(rounded_poly([(70, 90), (110, 30), (150, 90)], 10), RED)
    mill += rect(94, 250, 32, 66, 14, "fill='#A0522D' %s" % outline())
    save("Game/Scenery/Country/windmill", 220, 320, mill)
    sails = ""
    for k in range(4):
        sails += "<g transform='rotate(%d 120 120)'>%s</g>" % (k * 90, rect(108, 10, 24, 100, 8, "fill='#FFFFFF' %s" % outline()))
    sails += circle(120, 120, 14, "fill='%s' %s" % (YELLOW, outline()))
    save("Game/Scenery/Country/windmill_sails", 240, 240, sails)


def town_items():
    lamp = rect(44, 40, 12, 272, 6, "fill='%s' %s" % ("#4A4E5E", outline())) + circle(50, 36, 22, "fill='%s' %s" % ("#FFE66D", outline()))
    save("Game/Scenery/Town/lamp", 100, 316, lamp)
    shop = rect(20, 100, 360, 216, 16, "fill='#FFE8C2' %s" % outline())
    for k in range(6):
        shop += path("M%d 100 L%d 100 L%d 150 Q%d 170 %d 150 Z" % (20 + k * 60, 80 + k * 60, 80 + k * 60, 50 + k * 60, 20 + k * 60),
                     "fill='%s' %s" % ([RED, "#FFFFFF"][k % 2], outline()))
    shop += rect(60, 190, 150, 100, 12, "fill='%s' %s" % (GLASS, outline())) + rect(250, 190, 80, 124, 20, "fill='%s' %s" % (BLUE, outline()))
    shop += circle(200, 60, 36, "fill='#FF70A6' %s" % outline()) + circle(200, 60, 14, "fill='#FFFFFF'")
    save("Game/Scenery/Town/shop", 400, 320, shop)


def build():
    sky()
    for i in range(4):
        cloud(i)
    hills("Game/Scenery/hills_far", 1600, 300, "#A7DB7E", "#93CD68", 1, 70)
    hills("Game/Scenery/hills_near", 1600, 260, GRASS, GRASS_DARK, 2, 50)
    for i in range(4):
        house(i)
    tree("Game/Scenery/Town/tree", "round", 1)
    tree("Game/Scenery/Country/tree_round", "round", 2)
    tree("Game/Scenery/Country/tree_pine", "pine", 3)
    town_items()
    country_items()
    road("Game/Scenery/Town/road", "curb", "#C9CED6", "#C9CED6")
    road("Game/Scenery/Country/road", "grass", GRASS_DARK, GRASS)
    road_dirt()
