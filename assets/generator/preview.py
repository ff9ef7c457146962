"""Development preview: every car assembled (body, wheels, disk, face) on one SVG, for eyeballing."""
import os, sys
import cars
SRC = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "src"))
def img(rel, x, y, w, h):
    t = open("%s/%s.svg" % (SRC, rel)).read()
    return t.replace("<svg xmlns='http://www.w3.org/2000/svg'", "<svg x='%s' y='%s'" % (x, y), 1).replace("width=", "data-w=", 1).replace("height=", "data-h=", 1).replace("<svg x=", "<svg width='%s' height='%s' x=" % (w, h), 1)
parts = []
X, Y = 20, 20
for i, car in enumerate(cars.CARS):
    ox, oy = X + (i % 2) * 720, Y + (i // 2) * 420
    w, h = car["w"], car["h"]
    parts.append(img("Images/Cars/v_%d/v_back%d" % (car["id"], car["id"]), ox, oy, w, h))
    parts.append(img("Images/Cars/v_%d/v_front%d" % (car["id"], car["id"]), ox, oy, w, h))
    for x, y, r, t in car["wheels"]:
        s = 2 * r + 8
        rel = ("Images/Cars/v_%d/%s" % (car["id"], t)) if t else "Images/Common/wheel"
        parts.append(img(rel, ox + x - s / 2, oy + h - y - s / 2, s, s))
        parts.append(img("Game/Cars/Disks/disk_%d" % (i % 6), ox + x - 48 * r / 72, oy + h - y - 48 * r / 72, 96 * r / 72, 96 * r / 72))
    ex, ey = car["eyes"]
    parts.append(img("Game/Cars/Face/eyes_%s" % ("sad" if i == 1 else "open"), ox + ex - 82, oy + h - ey - 44, 164, 88))
    mx, my = car["mouth"]
    parts.append(img("Game/Cars/Face/mouth_%s" % (["happy", "sad", "smile", "happy_1", "smile_1", "o", "happy"][i]), ox + mx - 39, oy + h - my - 24, 78, 48))
    if "cannon" in car:
        px, py = car["cannon"]["pivot"]
        parts.insert(len(parts) - 8, img("Game/Cars/Tank/barrel", ox + px, oy + h - py - 32, 260, 64))
    parts.append("<line x1='%d' y1='%d' x2='%d' y2='%d' stroke='#5B6470' stroke-width='4'/>" % (ox, oy + h, ox + w, oy + h))
W, H = 1460, 1700
open("/tmp/preview.svg", "w").write("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d'><rect width='100%%' height='100%%' fill='#D8F1FF'/>%s</svg>" % (W, H, "\n".join(parts)))
