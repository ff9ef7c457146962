"""Cross-promotion art for four imaginary games of the same studio: icon, landscape screenshot and
a single-image banner each, all pictures without text."""
from svg import *
import math

GAMES = [
    dict(slug="bubblepets", title="Bubble Bath Pets", bg="#8FD3FF", accent="#FF70A6", banner=True,
         description="Give the pets a bubbly bath!"),
    dict(slug="tractorfarm", title="Tiny Tractor Farm", bg="#9BE564", accent=RED, banner=True,
         description="Drive the tractor, grow the veggies."),
    dict(slug="rocketdoodle", title="Rocket Doodle", bg="#3A2E7A", accent=ORANGE, banner=True,
         description="Draw a rocket and fly to the stars."),
    # No wide banner: its banner ads show the icon, the screenshot and the title.
    dict(slug="icecreamtruck", title="Ice Cream Truck", bg="#FFD6E0", accent=BLUE, banner=False,
         description="Scoop ice cream for the whole town."),
]


def hero(slug, s):
    """The game's character drawn at scale s around (0, 0)."""
    g = ""
    if slug == "bubblepets":
        g += circle(0, 10, 60, "fill='#FFBE0B' %s" % outline()) + circle(-42, -40, 20, "fill='#FFBE0B' %s" % outline()) + circle(42, -40, 20, "fill='#FFBE0B' %s" % outline())
        g += circle(0, 10, 57, "fill='#FFBE0B'")
        g += circle(-20, 0, 9, "fill='%s'" % OUTLINE) + circle(20, 0, 9, "fill='%s'" % OUTLINE) + path("M-14 26 Q0 40 14 26", "fill='none' %s" % outline())
        for x, y, r in ((-70, -70, 20), (70, -60, 14), (60, 50, 18), (-66, 46, 12)):
            g += circle(x, y, r, "fill='#FFFFFF' fill-opacity='0.6' stroke='#CFE8FF' stroke-width='4'")
    elif slug == "tractorfarm":
        g += rect(-70, -20, 110, 50, 14, "fill='%s' %s" % (RED, outline())) + rect(-20, -70, 54, 54, 10, "fill='%s' %s" % (RED, outline()))
        g += rect(-12, -62, 38, 36, 8, "fill='%s' %s" % (GLASS, outline()))
        g += circle(-40, 40, 34, "fill='#3D4152' %s" % outline()) + circle(-40, 40, 14, "fill='#FFBE0B' %s" % outline())
        g += circle(40, 48, 24, "fill='#3D4152' %s" % outline()) + circle(40, 48, 10, "fill='#FFBE0B' %s" % outline())
        g += circle(0, -44, 5, "fill='%s'" % OUTLINE) + circle(16, -44, 5, "fill='%s'" % OUTLINE)
    elif slug == "rocketdoodle":
        g += path("M0 -80 C40 -40 40 30 26 50 L-26 50 C-40 30 -40 -40 0 -80 Z", "fill='#FFFFFF' %s" % outline())
        g += circle(0, -16, 18, "fill='%s' %s" % (GLASS, outline())) + circle(4, -20, 5, "fill='%s'" % OUTLINE)
        g += path("M-26 20 L-50 60 L-22 50 Z M26 20 L50 60 L22 50 Z", "fill='%s' %s" % (RED, outline()))
        g += path("M-16 52 Q0 100 16 52 Z", "fill='%s' %s" % (ORANGE, outline()))
    else:
        g += rect(-80, -50, 150, 80, 18, "fill='#FFFFFF' %s" % outline()) + rect(40, -20, 50, 50, 12, "fill='%s' %s" % (BLUE, outline()))
        g += circle(-10, -80, 26, "fill='#FF70A6' %s" % outline()) + path("M-30 -66 L-10 -30 L10 -66 Z", "fill='#E0A060' %s" % outline())
        g += circle(-50, 34, 20, "fill='#3D4152' %s" % outline()) + circle(50, 34, 20, "fill='#3D4152' %s" % outline())
        g += circle(-30, -14, 6, "fill='%s'" % OUTLINE) + circle(-6, -14, 6, "fill='%s'" % OUTLINE)
    return "<g transform='scale(%s)'>%s</g>" % (f(s), g)


def build():
    for gm in GAMES:
        slug = gm["slug"]
        base = "devserver/ads/%s/" % slug
        save(base + "icon", 256, 256, rect(8, 8, 240, 240, 56, "fill='%s' %s" % (gm["bg"], outline(8))) +
             circle(128, 150, 90, "fill='#FFFFFF' fill-opacity='0.3'") + "<g transform='translate(128 134)'>%s</g>" % hero(slug, 1.1))
        scr = rect(0, 0, 960, 540, 0, "fill='%s'" % gm["bg"]) + rect(0, 400, 960, 140, 0, "fill='%s'" % ("#7CCB4A" if slug != "rocketdoodle" else "#6A5ACD"))
        for k in range(5):
            scr += circle(100 + k * 190, 90 + (k % 2) * 40, 30 + (k % 3) * 10, "fill='#FFFFFF' fill-opacity='0.6'")
        scr += "<g transform='translate(480 300)'>%s</g>" % hero(slug, 2.2)
        scr += "<g transform='translate(150 380)'>%s</g>" % hero(slug, 0.8) + "<g transform='translate(820 370)'>%s</g>" % hero(slug, 0.9)
        save(base + "screenshot", 960, 540, scr)
        if gm["banner"]:
            # 6.4 : 1, the own banner's shape, at the server's announced 640 x 100.
            ban = rect(0, 0, 640, 100, 0, "fill='%s'" % gm["bg"]) + rect(0, 78, 640, 22, 0, "fill='%s'" % gm["accent"])
            for k in range(6):
                ban += "<g transform='translate(%d 50)'>%s</g>" % (54 + k * 106, hero(slug, 0.4))
            ban += rect(3, 3, 634, 94, 14, "fill='none' %s" % outline())
            save(base + "banner", 640, 100, ban)
    return [dict(slug=g["slug"], title=g["title"], store_id="com.example.%s" % g["slug"], description=g["description"],
                 banner=g["banner"]) for g in GAMES]
