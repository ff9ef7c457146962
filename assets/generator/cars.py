"""The cars: body back layer (paint mask), body front layer (outline, glass, lights, shading),
wheels, wheel disks, faces and the tank's cannon. Car geometry is written in car coordinates:
x from the image's left edge, y up from the road line (the pivot's height), in pixels at
400 px per world unit. Every car's anchors are also written to cars.json for the scene data."""
import json
import math
import os
from svg import *

TYRE = "#3D4152"
RIM = "#D9DEE8"
CHROME = "#E9EDF3"
HEADLIGHT = "#FFE66D"
TAILLIGHT = "#FF6B6B"

# id, name, colour, image size, body corners (x, y, radius), bottom line height, wheels (x, y, r, textureName),
# glass panes (points), eyes centre, mouth centre, lights, extras, engine sound
CARS = [
    dict(id=1, name="Rosie", kind="hatchback", color=RED, w=560, h=300, yb=62,
         body=[(20, 62, 22), (12, 180, 40), (110, 290, 70), (360, 290, 60), (452, 186, 40), (542, 160, 40), (548, 62, 22)],
         wheels=[(130, 72, 72, ""), (416, 72, 72, "")],
         glass=[[(118, 272, 22), (348, 272, 22), (428, 186, 18), (118, 186, 18)]],
         eyes=(270, 229), mouth=(522, 118), head=(516, 172), tail=(26, 138),
         doors=[(300, 64, 300, 262)], extras=["roofbump"]),
    dict(id=2, name="Benny", kind="van", color=BLUE, w=640, h=356, yb=62,
         body=[(16, 62, 22), (12, 334, 40), (470, 338, 50), (560, 248, 60), (628, 214, 50), (632, 62, 22)],
         wheels=[(140, 72, 72, ""), (500, 72, 72, "")],
         glass=[[(40, 312, 20), (210, 312, 20), (210, 222, 16), (40, 222, 16)],
                [(250, 318, 22), (462, 318, 22), (542, 236, 18), (250, 236, 18)]],
         eyes=(372, 277), mouth=(608, 124), head=(612, 178), tail=(24, 160),
         doors=[(232, 64, 232, 330)], extras=["stripe"]),
    dict(id=3, name="Sunny", kind="taxi", color=YELLOW, w=600, h=350, yb=62,
         body=[(24, 62, 22), (18, 150, 60), (90, 250, 90), (200, 312, 80), (380, 312, 90), (480, 230, 60), (580, 170, 50), (586, 62, 22)],
         wheels=[(130, 72, 72, ""), (450, 72, 72, "")],
         glass=[[(158, 290, 30), (382, 290, 30), (452, 206, 18), (120, 206, 18)]],
         eyes=(292, 248), mouth=(560, 120), head=(564, 160), tail=(28, 120),
         doors=[(300, 64, 300, 280)], extras=["taxisign", "checker"]),
    dict(id=4, name="Jojo", kind="jeep", color=GREEN, w=620, h=372, yb=80,
         body=[(28, 80, 20), (22, 252, 30), (130, 346, 34), (402, 346, 30), (442, 252, 20), (600, 236, 34), (604, 80, 20)],
         wheels=[(140, 84, 84, "wheel_offroad"), (462, 84, 84, "wheel_offroad")],
         glass=[[(150, 326, 18), (386, 326, 18), (420, 258, 14), (150, 258, 14)]],
         eyes=(282, 292), mouth=(580, 140), head=(584, 210), tail=(30, 200),
         doors=[(300, 82, 300, 320)], extras=["roofrack"]),
    dict(id=5, name="Otto", kind="pickup", color=ORANGE, w=680, h=330, yb=62,
         body=[(16, 62, 20), (12, 186, 20), (282, 186, 24), (302, 306, 40), (490, 308, 50), (576, 206, 40), (664, 186, 40), (668, 62, 20)],
         wheels=[(140, 72, 72, ""), (526, 72, 72, "")],
         glass=[[(322, 290, 22), (482, 290, 22), (548, 212, 18), (322, 212, 18)]],
         eyes=(424, 251), mouth=(640, 120), head=(648, 162), tail=(22, 150),
         doors=[(300, 64, 300, 186)], extras=["bed"]),
    dict(id=6, name="Zippy", kind="racer", color=PURPLE, w=660, h=290, yb=56,
         body=[(20, 56, 20), (14, 150, 30), (60, 166, 30), (190, 260, 60), (370, 264, 60), (476, 176, 60), (640, 140, 40), (648, 56, 20)],
         wheels=[(140, 64, 64, "wheel_sport"), (506, 64, 64, "wheel_sport")],
         glass=[[(212, 250, 30), (362, 250, 30), (446, 172, 16), (176, 172, 16)]],
         eyes=(312, 210), mouth=(618, 102), head=(624, 140), tail=(22, 124),
         doors=[], extras=["spoiler", "racestripe"]),
    dict(id=7, name="Tonka", kind="tank", color=OLIVE, w=660, h=360, yb=96,
         body=[(40, 96, 16), (18, 186, 30), (602, 196, 40), (644, 122, 30), (612, 96, 16)],
         turret=[(176, 192, 20), (200, 300, 60), (300, 340, 60), (430, 326, 60), (480, 250, 40), (470, 192, 20)],
         wheels=[(116, 58, 44, "wheel_tank"), (244, 58, 44, "wheel_tank"), (372, 58, 44, "wheel_tank"), (500, 58, 44, "wheel_tank")],
         glass=[[(232, 306, 30), (404, 306, 30), (440, 236, 18), (212, 236, 18)]],
         eyes=(322, 270), mouth=(604, 134), head=(592, 178), tail=(30, 150),
         doors=[], extras=["tread"], cannon=dict(pivot=(468, 276), length=250), sound="tank_move"),
]


def body_d(car, pts_key="body", arches=True):
    """Path of the body silhouette in SVG coordinates, with wheel arches cut into the bottom edge."""
    h = car["h"]
    pts = [(x, y, r) for x, y, r in car[pts_key]]
    if arches and pts_key == "body" and car["kind"] != "tank":
        yb = car["yb"]
        for wx, wy, wr, _ in sorted(car["wheels"], key=lambda w: -w[0]):
            ra = wr + 12
            s = max(-1.0, min(1.0, (yb - wy) / ra))
            t0 = math.asin(s)
            steps = 14
            for i in range(steps + 1):
                t = t0 + (math.pi - 2 * t0) * i / steps
                pts.append((wx + ra * math.cos(t), wy + ra * math.sin(t), 8 if i in (0, steps) else 0))
    svgpts = [(x, h - y) for x, y, _ in pts]
    return rounded_poly(svgpts, [r for _, _, r in pts])


def poly_d(car, pts):
    h = car["h"]
    return rounded_poly([(x, h - y) for x, y, _ in pts], [r for _, _, r in pts])


def back_layer(car):
    color = car["color"]
    body = path(body_d(car), "fill='%s'" % color)
    if "turret" in car:
        body += path(poly_d(car, car["turret"]), "fill='%s'" % color)
    if "spoiler" in car["extras"]:
        body += path(spoiler_d(car), "fill='%s'" % color)
    return body


def spoiler_d(car):
    h = car["h"]
    return rounded_poly([(10, h - 150), (14, h - 214), (96, h - 214), (96, h - 196), (56, h - 186), (52, h - 150)], 8)


def front_layer(car):
    h, w = car["h"], car["w"]
    cid = car["id"]
    defs = "<clipPath id='b%d'><path d='%s'/>%s</clipPath>" % (
        cid, body_d(car), "<path d='%s'/>" % poly_d(car, car["turret"]) if "turret" in car else "")
    out = []
    clip = "clip-path='url(#b%d)'" % cid
    # Soft shading: shadow along the bottom, a highlight band along the top.
    top = max(y for _, y, _ in car.get("turret", car["body"]))
    out.append("<g %s>" % clip)
    out.append(rect(0, h - car["yb"] - 46, w, 60, 0, SHADOW))
    out.append(path("M0 %s Q%s %s %s %s L%s 0 L0 0 Z" % (f(h - top + 40), f(w / 2), f(h - top + 70), f(w), f(h - top + 40), f(w)), HIGHLIGHT))
    if "stripe" in car["extras"]:
        out.append(rect(0, h - 160, w, 34, 0, "fill='#FFFFFF' fill-opacity='0.85'"))
    if "racestripe" in car["extras"]:
        out.append(rect(0, h - 128, w, 22, 0, "fill='#FFFFFF' fill-opacity='0.85'"))
        out.append(rect(0, h - 98, w, 10, 0, "fill='#FFFFFF' fill-opacity='0.85'"))
    if "checker" in car["extras"]:
        for i in range(0, w, 32):
            out.append(rect(i, h - 150, 16, 16, 0, "fill='%s'" % OUTLINE))
            out.append(rect(i + 16, h - 134, 16, 16, 0, "fill='%s'" % OUTLINE))
    out.append("</g>")
    # Door lines and handles.
    for x0, y0, x1, y1 in car["doors"]:
        out.append(path("M%s %s L%s %s" % (f(x0), f(h - y0 - 10), f(x1), f(h - y1)),
                        "stroke='%s' stroke-opacity='0.45' stroke-width='4' stroke-linecap='round' fill='none'" % OUTLINE))
        out.append(rect(x0 + 18, h - y1 + 40, 38, 12, 6, "fill='%s' fill-opacity='0.6'" % OUTLINE))
    if "bed" in car["extras"]:
        out.append(rect(30, h - 200, 250, 18, 8, "fill='%s' %s" % (CHROME, outline())))
    if "tread" in car["extras"]:
        out.append(rect(60, h - 112, 520, 104, 52, "fill='#4A4E5E' %s" % outline()))
        for i in range(14):
            x = 84 + i * 36
            out.append(rect(x, h - 112, 14, 12, 3, "fill='%s' fill-opacity='0.5'" % OUTLINE))
            out.append(rect(x, h - 20, 14, 12, 3, "fill='%s' fill-opacity='0.5'" % OUTLINE))
    # Bumpers.
    yb = car["yb"]
    if car["kind"] != "tank":
        out.append(rect(w - 62, h - yb - 34, 60, 34, 16, "fill='%s' %s" % (CHROME, outline())))
        out.append(rect(4, h - yb - 34, 56, 34, 16, "fill='%s' %s" % (CHROME, outline())))
    # Lights.
    hx, hy = car["head"]
    out.append(circle(hx, h - hy, 17, "fill='%s' %s" % (HEADLIGHT, outline())))
    out.append(circle(hx - 5, h - hy - 5, 5, "fill='#FFFFFF'"))
    tx, ty = car["tail"]
    out.append(rect(tx - 12, h - ty - 20, 24, 40, 10, "fill='%s' %s" % (TAILLIGHT, outline())))
    # Glass, with the closed-eye arcs that show whenever the eye sprite is hidden (blink, sleep).
    for pane in car["glass"]:
        d = poly_d(car, pane)
        out.append(path(d, "fill='%s' %s" % (GLASS, outline())))
        xs = [p[0] for p in pane]
        ys = [h - p[1] for p in pane]
        out.append(path("M%s %s l60 0 l-80 %s l-40 0 Z" % (f(min(xs) + 20), f(min(ys) + 4), f(max(ys) - min(ys) - 8)),
                        "fill='#FFFFFF' fill-opacity='0.55'"))
    ex, ey = car["eyes"]
    for dx in (-40, 40):
        out.append(path("M%s %s q18 16 36 0" % (f(ex + dx - 18), f(h - ey + 4)),
                        "fill='none' stroke='%s' stroke-width='7' stroke-linecap='round'" % OUTLINE))
    # Extras that sit on top of the body.
    if "taxisign" in car["extras"]:
        out.append(rect(246, h - 346, 92, 40, 14, "fill='%s' %s" % (CREAM, outline())))
        out.append(circle(292, h - 326, 9, "fill='%s'" % YELLOW))
    if "roofrack" in car["extras"]:
        out.append(rect(150, h - 366, 250, 14, 7, "fill='%s' %s" % (CHROME, outline())))
        for x in (180, 270, 360):
            out.append(rect(x, h - 354, 12, 12, 0, "fill='%s'" % OUTLINE))
    if "bullbar" in car["extras"]:
        out.append(rect(592, h - 190, 22, 100, 10, "fill='%s' %s" % (CHROME, outline())))
    if "roofbump" in car["extras"]:
        out.append(rect(170, h - 300, 120, 14, 7, "fill='%s' %s" % (CHROME, outline())))
    # The outline over everything painted.
    out.append(path(body_d(car), "fill='none' %s" % outline()))
    if "turret" in car:
        out.append(path(poly_d(car, car["turret"]), "fill='none' %s" % outline()))
        out.append(circle(468, h - 276, 22, "fill='%s' %s" % (OLIVE, outline())))
    if "spoiler" in car["extras"]:
        out.append(path(spoiler_d(car), "fill='none' %s" % outline()))
    return "\n".join(out), defs


# ---- wheels -------------------------------------------------------------------------------

def wheel(r, tyre=TYRE, rim=RIM, kind="plain"):
    s = 2 * r + 8
    c = s / 2
    out = [circle(c, c, r, "fill='%s' %s" % (tyre, outline()))]
    if kind == "offroad":
        for i in range(16):
            a = 2 * math.pi * i / 16
            out.append(circle(c + (r - 3) * math.cos(a), c + (r - 3) * math.sin(a), 7, "fill='%s'" % OUTLINE))
        out.append(circle(c, c, r, "fill='none' %s" % outline()))
    out.append(circle(c, c, r * 0.58, "fill='%s' %s" % (rim, outline())))
    out.append(circle(c, c, r * 0.18, "fill='#AEB6C4' %s" % outline()))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - r * 0.7), f(c - r * 0.2), f(r * 0.72), f(r * 0.72), f(c - r * 0.2), f(c - r * 0.7)),
                    "fill='none' stroke='#FFFFFF' stroke-opacity='0.35' stroke-width='8' stroke-linecap='round'"))
    return int(s), "\n".join(out)


def disk(i):
    """Wheel-disk (hub cap) designs, 96 x 96, drawn over the wheel's hub."""
    c, r = 48, 40
    fills = [YELLOW, RED, BLUE, GREEN, PURPLE, ORANGE]
    col = fills[i]
    out = [circle(c, c, r, "fill='%s' %s" % (CHROME if i in (2, 5) else "#FFFFFF", outline()))]
    if i == 0:  # star
        out.append(shape(rounded_poly(star_points(c, c, 32, 14), 3), col))
    elif i == 1:  # heart
        out.append(shape(heart_path(c, c - 2, 22), col))
    elif i == 2:  # spokes
        for k in range(5):
            a = 2 * math.pi * k / 5 - math.pi / 2
            out.append(path("M%s %s L%s %s" % (f(c), f(c), f(c + 34 * math.cos(a)), f(c + 34 * math.sin(a))),
                            "stroke='%s' stroke-width='10' stroke-linecap='round'" % col))
        out.append(circle(c, c, 11, "fill='%s' %s" % (col, outline())))
    elif i == 3:  # flower
        for k in range(6):
            a = 2 * math.pi * k / 6
            out.append(circle(c + 18 * math.cos(a), c + 18 * math.sin(a), 12, "fill='%s' %s" % (col, outline())))
        out.append(circle(c, c, 11, "fill='%s' %s" % (YELLOW, outline())))
    elif i == 4:  # swirl
        out.append(path("M%s %s a8 8 0 1 1 12 8 a16 16 0 1 1 -26 -16 a26 26 0 1 1 34 30" % (f(c - 2), f(c)),
                        "fill='none' stroke='%s' stroke-width='8' stroke-linecap='round'" % col))
    elif i == 5:  # dots ring
        for k in range(8):
            a = 2 * math.pi * k / 8
            out.append(circle(c + 26 * math.cos(a), c + 26 * math.sin(a), 7, "fill='%s' %s" % (col, "stroke='%s' stroke-width='3'" % OUTLINE)))
        out.append(circle(c, c, 12, "fill='%s' %s" % (col, outline())))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - 28), f(c - 8), 30, 30, f(c - 8), f(c - 28)),
                    "fill='none' stroke='#FFFFFF' stroke-opacity='0.5' stroke-width='6' stroke-linecap='round'"))
    return "\n".join(out)


# ---- faces ----------------------------------------------------------------------------------

EYE_W, EYE_H = 164, 88


def eyes(kind):
    """Two eyes looking forward (right), drawn on one sprite 164 x 88, centred on the pivot."""
    out = []
    for cx in (42, 122):
        cy = 46
        if kind == "closed":
            out.append(path("M%s %s q18 16 36 0" % (f(cx - 18), f(cy)),
                            "fill='none' stroke='%s' stroke-width='7' stroke-linecap='round'" % OUTLINE))
            continue
        out.append("<ellipse cx='%s' cy='%s' rx='32' ry='36' fill='#FFFFFF' %s/>" % (cx, cy, outline()))
        if kind == "sad":
            # Sad, not sleepy: the lids slant down towards the outer corners (open at the
            # inner ones), the pupils look down and a worried brow rises towards the middle.
            outer, inner = (cx - 32, cx + 32) if cx < 80 else (cx + 32, cx - 32)
            clip = "eye%d" % cx
            out.append("<clipPath id='%s'><ellipse cx='%s' cy='%s' rx='32' ry='36'/></clipPath>" % (clip, cx, cy))
            out.append(circle(cx + 4, cy + 14, 16, "fill='%s'" % OUTLINE))
            out.append(circle(cx + 9, cy + 8, 5, "fill='#FFFFFF'"))
            lid = "M%s %s L%s %s L%s %s L%s %s Z" % (outer, cy - 4, inner, cy - 28, inner, 0, outer, 0)
            out.append("<g clip-path='url(#%s)'>%s</g>" % (clip, path(lid, "fill='#8D99AE'")))
            out.append(path("M%s %s L%s %s" % (f(outer + (inner - outer) * 0.06), cy - 5, f(inner - (inner - outer) * 0.16), cy - 26),
                            "stroke='%s' stroke-width='6' stroke-linecap='round'" % OUTLINE))
            out.append("<ellipse cx='%s' cy='%s' rx='32' ry='36' fill='none' %s/>" % (cx, cy, outline()))
            out.append(path("M%s %s L%s %s" % (outer, 9, f(inner - (inner - outer) * 0.25), 2),
                            "stroke='%s' stroke-width='6' stroke-linecap='round'" % OUTLINE))
            continue
        out.append(circle(cx + 9, cy + 4, 17, "fill='%s'" % OUTLINE))
        out.append(circle(cx + 14, cy - 3, 6, "fill='#FFFFFF'"))
    return "\n".join(out)


MOUTH_W, MOUTH_H = 78, 48


def mouth(kind):
    o = OUTLINE
    if kind == "happy":   # open smile with a tongue
        return (path("M14 18 Q52 24 90 18 Q86 58 52 58 Q18 58 14 18 Z", "fill='%s' %s" % (o, outline())) +
                path("M34 46 Q52 34 70 46 Q62 56 52 56 Q40 56 34 46 Z", "fill='#FF8FA3'"))
    if kind == "happy_1":  # big grin with teeth
        return (path("M10 16 Q52 26 94 16 Q88 60 52 60 Q16 60 10 16 Z", "fill='%s' %s" % (o, outline())) +
                path("M18 22 Q52 30 86 22 L84 30 Q52 38 20 30 Z", "fill='#FFFFFF'"))
    if kind == "smile":
        return (path("M18 26 Q52 56 86 26", "fill='none' stroke='%s' stroke-width='8' stroke-linecap='round'" % o) +
                circle(12, 34, 8, "fill='#FF8FA3' fill-opacity='0.7'") + circle(92, 34, 8, "fill='#FF8FA3' fill-opacity='0.7'"))
    if kind == "smile_1":  # smile with the tongue peeking out
        return (path("M18 24 Q52 54 86 24", "fill='none' stroke='%s' stroke-width='8' stroke-linecap='round'" % o) +
                path("M56 40 Q70 38 70 50 Q66 60 58 54 Z", "fill='#FF8FA3' %s" % outline(4)))
    if kind == "sad":
        return path("M22 48 Q52 18 82 48", "fill='none' stroke='%s' stroke-width='8' stroke-linecap='round'" % o)
    if kind == "sad_1":  # wobbly frown
        return path("M20 46 Q36 30 52 38 Q68 46 84 34", "fill='none' stroke='%s' stroke-width='8' stroke-linecap='round'" % o)
    if kind == "o":
        return "<ellipse cx='52' cy='34' rx='16' ry='20' fill='%s' %s/>" % (o, outline())
    raise ValueError(kind)


# ---- cannon --------------------------------------------------------------------------------

def barrel():
    w, h = 260, 64
    return w, h, (rect(4, 14, 220, 36, 18, "fill='%s' %s" % (OLIVE, outline())) +
                  rect(206, 6, 48, 52, 16, "fill='%s' %s" % (OLIVE, outline())) +
                  rect(12, 18, 200, 10, 5, HIGHLIGHT) + rect(12, 40, 200, 8, 4, SHADOW))


def muzzle_flash():
    pts = star_points(80, 80, 74, 34, n=8)
    return (shape(rounded_poly(pts, 6), "#FFBE0B") +
            path(rounded_poly(star_points(80, 80, 44, 22, n=8, rot=-67), 4), "fill='#FFF3B0'") +
            circle(80, 80, 14, "fill='#FFFFFF'"))


def world(car, x, y):
    return [round((x - car["w"] / 2) / 400, 4), round(y / 400, 4)]


def build():
    meta = []
    for car in CARS:
        cid = car["id"]
        folder = "Images/Cars/v_%d" % cid
        save("%s/v_back%d" % (folder, cid), car["w"], car["h"], back_layer(car))
        body, defs = front_layer(car)
        save("%s/v_front%d" % (folder, cid), car["w"], car["h"], body, defs)
        m = dict(id=cid, name=car["name"], kind=car["kind"], color=car["color"],
                 size_px=[car["w"], car["h"]], size_units=[car["w"] / 400, car["h"] / 400],
                 back="Images/Cars/v_%d/v_back%d.bytes" % (cid, cid), front="Images/Cars/v_%d/v_front%d.bytes" % (cid, cid),
                 wheels=[dict(pos=world(car, x, y), radius=r / 400, textureName=t,
                              image=("Images/Cars/v_%d/%s.bytes" % (cid, t)) if t else "Images/Common/wheel.bytes")
                         for x, y, r, t in car["wheels"]],
                 eyes=world(car, *car["eyes"]), mouth=world(car, car["mouth"][0], car["mouth"][1]),
                 dust=[world(car, car["wheels"][0][0] - car["wheels"][0][2], 10)],
                 trail_point=world(car, car["wheels"][0][0], 4),
                 move_sound=car.get("sound", "car_move"))
        if "cannon" in car:
            cx, cy = car["cannon"]["pivot"]
            m["cannon"] = dict(barrel_pivot=world(car, cx, cy), barrel_image="Game/Cars/Tank/barrel",
                               muzzle=world(car, cx + car["cannon"]["length"], cy))
        meta.append(m)
    # Wheels: the shared one and the car-specific ones named by textureName.
    s, body = wheel(72)
    save("Images/Common/wheel", s, s, body)
    done = set()
    for car in CARS:
        for _, _, r, t in car["wheels"]:
            if t and (car["id"], t) not in done:
                done.add((car["id"], t))
                kind = "offroad" if t == "wheel_offroad" else "plain"
                rim = {"wheel_sport": "#FFD166", "wheel_tank": "#A7C957"}.get(t, RIM)
                s, body = wheel(r, rim=rim, kind=kind)
                save("Images/Cars/v_%d/%s" % (car["id"], t), s, s, body)
    for i in range(6):
        save("Game/Cars/Disks/disk_%d" % i, 96, 96, disk(i))
    for k in ("open", "sad", "closed"):
        save("Game/Cars/Face/eyes_%s" % k, EYE_W, EYE_H, eyes(k))
    for k in ("happy", "happy_1", "smile", "smile_1", "sad", "sad_1", "o"):
        save("Game/Cars/Face/mouth_%s" % k, MOUTH_W, MOUTH_H, "<g transform='scale(0.75)'>%s</g>" % mouth(k))
    w, h, body = barrel()
    save("Game/Cars/Tank/barrel", w, h, body)
    save("Game/Cars/Tank/muzzle_flash", 160, 160, muzzle_flash())
    return meta


if __name__ == "__main__":
    build()
