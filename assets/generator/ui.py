"""Buttons, workshop tools and machines, boards, covers, and the service layer's panels,
flags, stars and badges. Icons are white on filled circles with the common outline."""
import math
import random
from svg import *

W_ = "fill='#FFFFFF'"


def icon(name):
    """White icon centred on (0, 0), about 90 px across."""
    if name == "play":
        return path(rounded_poly([(-26, -40), (44, 0), (-26, 40)], 10), W_)
    if name == "next":
        return path(rounded_poly([(-40, -16), (4, -16), (4, -38), (44, 0), (4, 38), (4, 16), (-40, 16)], 6), W_)
    if name in ("arrow_left", "arrow_right"):
        d = rounded_poly([(14, -40), (-30, 0), (14, 40)], 8, closed=False)
        g = path(d, "fill='none' stroke='#FFFFFF' stroke-width='22' stroke-linecap='round' stroke-linejoin='round'")
        return g if name == "arrow_left" else "<g transform='scale(-1 1)'>%s</g>" % g
    if name == "back":
        return path("M22 30 A32 32 0 0 0 22 -34 L-16 -34", "fill='none' stroke='#FFFFFF' stroke-width='16' stroke-linecap='round'") + \
            path(rounded_poly([(-40, -34), (-12, -56), (-12, -12)], 6), W_)
    if name == "settings":
        g = ""
        for k in range(8):
            g += "<g transform='rotate(%d)'>%s</g>" % (k * 45, rect(-10, -44, 20, 22, 6, W_))
        return g + circle(0, 0, 30, W_) + circle(0, 0, 12, "fill='%s'" % BLUE)
    if name == "exit":
        return rect(-34, -40, 44, 80, 8, "fill='none' stroke='#FFFFFF' stroke-width='12'") + \
            path("M-6 0 L34 0", "stroke='#FFFFFF' stroke-width='14' stroke-linecap='round'") + \
            path(rounded_poly([(24, -18), (46, 0), (24, 18)], 4), W_)
    if name == "rate":
        return path(rounded_poly(star_points(0, 4, 46, 20), 6), W_)
    if name in ("sound_on", "sound_off"):
        g = path(rounded_poly([(-40, -14), (-20, -14), (4, -36), (4, 36), (-20, 14), (-40, 14)], 4), W_)
        if name == "sound_on":
            g += path("M16 -16 Q28 0 16 16 M26 -30 Q48 0 26 30", "fill='none' stroke='#FFFFFF' stroke-width='9' stroke-linecap='round'")
        else:
            g += path("M16 -18 L44 18 M44 -18 L16 18", "fill='none' stroke='#FFFFFF' stroke-width='10' stroke-linecap='round'")
        return g
    if name == "close":
        return path("M-24 -24 L24 24 M24 -24 L-24 24", "stroke='#FFFFFF' stroke-width='18' stroke-linecap='round'")
    if name == "music":
        return path("M-16 26 L-16 -30 L30 -40 L30 16", "fill='none' stroke='#FFFFFF' stroke-width='10' stroke-linejoin='round'") + \
            circle(-26, 28, 14, W_) + circle(20, 18, 14, W_)
    if name == "check":
        return path("M-30 2 L-8 24 L32 -22", "fill='none' stroke='#FFFFFF' stroke-width='16' stroke-linecap='round' stroke-linejoin='round'")
    if name == "camera":
        return rect(-18, -40, 36, 16, 6, W_) + rect(-44, -28, 88, 62, 14, W_) + \
            circle(0, 3, 22, "fill='%s'" % GREEN) + circle(0, 3, 11, W_) + circle(30, -16, 5, "fill='%s'" % GREEN)
    if name == "album":
        back = "<g transform='rotate(-12)'>%s</g>" % rect(-40, -34, 70, 58, 8, "fill='#FFFFFF' fill-opacity='0.7'")
        front = rect(-26, -24, 70, 58, 8, W_) + \
            path(rounded_poly([(-18, 26), (0, 2), (14, 16), (24, 6), (36, 26)], 3), "fill='%s'" % GREEN) + \
            circle(22, -8, 7, "fill='%s'" % RED)
        return back + front
    if name == "start_again":
        # A round arrow going back to its start.
        return path("M-30 10 A32 32 0 1 0 -20 -24", "fill='none' stroke='#FFFFFF' stroke-width='14' stroke-linecap='round'") + \
            path(rounded_poly([(-44, -38), (-10, -36), (-30, -6)], 5), W_)
    if name == "delete":
        return rect(-36, -38, 72, 12, 5, W_) + rect(-12, -46, 24, 10, 4, W_) + \
            path(rounded_poly([(-28, -20), (28, -20), (22, 42), (-22, 42)], 6), W_) + \
            path("M-10 -8 L-8 30 M10 -8 L8 30", "stroke='%s' stroke-width='7' stroke-linecap='round'" % RED)
    raise ValueError(name)


def round_button(rel, size, color, name, tool_art=None):
    """A round button; its pressed look is the game's press animation (a squeeze), not an image."""
    c = size / 2
    r = c - 8
    out = [circle(c, c + 5, r, SHADOW)]
    out.append(circle(c, c, r, "fill='%s' %s" % (color, outline())))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - r * 0.72), f(c - r * 0.18), f(r * 0.75), f(r * 0.75), f(c - r * 0.18), f(c - r * 0.72)),
                    "fill='none' stroke='#FFFFFF' stroke-opacity='0.35' stroke-width='%s' stroke-linecap='round'" % f(r * 0.12)))
    scale = size / 150.0
    art = tool_art if tool_art is not None else icon(name)
    out.append("<g transform='translate(%s %s) scale(%s)'>%s</g>" % (f(c), f(c), f(scale), art))
    save(rel, size, size, "\n".join(out))


MENU_BUTTONS = [
    ("play", GREEN, 220), ("settings", BLUE, 140), ("exit", RED, 140), ("rate", YELLOW, 140),
    ("sound_on", BLUE, 140), ("sound_off", DISABLED, 140), ("back", YELLOW, 140),
    ("arrow_left", BLUE, 140), ("arrow_right", BLUE, 140), ("next", GREEN, 160), ("close", RED, 120),
    ("camera", GREEN, 140), ("album", YELLOW, 140), ("delete", RED, 120), ("start_again", ORANGE, 120),
]


def buttons():
    for name, col, size in MENU_BUTTONS:
        round_button("Game/UI/Buttons/%s" % name, size, col, name)


# ---- workshop tools (side views, working tip documented in CONTENT.md) -----------------------

def wisp_art():
    rng = random.Random(2)
    g = rect(-14, 20, 28, 90, 12, "fill='#A0522D' %s" % outline())
    for _ in range(14):
        pass
    g += path(blob_path(0, -20, 62, rng, 11, 0.12), "fill='%s' %s" % (YELLOW, outline()))
    for x, y, r in ((-26, -34, 9), (14, -46, 7), (22, -6, 10), (-12, 0, 6), (34, -30, 5)):
        g += circle(x, y, r, "fill='#E0A500'")
    g += circle(-22, -52, 14, HIGHLIGHT)
    return g


def brush_art():
    g = rect(-20, -10, 150, 26, 13, "fill='%s' %s" % (RED, outline()))
    g += rect(-90, -42, 80, 90, 24, "fill='#A0522D' %s" % outline())
    for k in range(7):
        g += rect(-146, -38 + k * 12, 60, 8, 4, "fill='%s' %s" % (YELLOW, "stroke='%s' stroke-width='3'" % OUTLINE))
    return g


def sprayer_art():
    g = shape(rounded_poly([(-40, -40), (60, -40), (60, 0), (20, 0), (30, 70), (-10, 70), (-20, 0), (-40, 0)], 14), GREEN)
    g += rect(-100, -32, 64, 22, 8, "fill='%s' %s" % ("#D9DEE8", outline()))
    g += rect(-116, -36, 20, 30, 6, "fill='%s' %s" % (BLUE, outline()))
    g += path("M18 10 Q4 30 -2 20", "fill='none' %s" % outline())
    g += path("M60 -20 C110 -20 110 60 90 110", "fill='none' stroke='%s' stroke-width='16' stroke-linecap='round'" % OUTLINE)
    g += path("M60 -20 C110 -20 110 60 90 110", "fill='none' stroke='%s' stroke-width='8' stroke-linecap='round'" % YELLOW)
    g += rect(-30, -34, 70, 10, 5, HIGHLIGHT)
    return g


def spray_frame(k):
    rng = random.Random(10 + k)
    out = [path("M220 50 L10 %s L10 %s Z" % (10 + k * 2, 90 - k * 2), "fill='#7FD1FF' fill-opacity='0.35'")]
    for _ in range(16):
        t = rng.uniform(0.05, 1)
        x = 220 - t * 210
        y = 50 + rng.uniform(-1, 1) * t * 40
        out.append(circle(x, y, 3 + t * 7, "fill='#7FD1FF' stroke='#FFFFFF' stroke-width='2'"))
    return "\n".join(out)


def paint_brush_art():
    g = rect(10, -14, 150, 28, 14, "fill='%s' %s" % ("#FFBE0B", outline()))
    g += rect(-40, -22, 56, 44, 8, "fill='%s' %s" % ("#D9DEE8", outline()))
    g += rect(-36, -16, 48, 8, 4, HIGHLIGHT)
    return g


def paint_tip():
    """The brush tip alone, white with grey shading so a tint gives any colour."""
    return shape("M76 10 C50 10 14 26 6 40 C14 54 50 70 76 70 Z", "#FFFFFF") + \
        path("M70 50 C46 52 24 48 14 42 C30 60 56 64 70 64 Z", "fill='#BFBFBF'") + \
        path("M66 22 C50 22 34 28 26 32", "fill='none' stroke='#FFFFFF' stroke-width='6' stroke-linecap='round'")


def sticker_tool_art():
    g = rect(-16, -90, 32, 70, 14, "fill='%s' %s" % (PURPLE, outline()))
    g += rect(-56, -26, 112, 36, 14, "fill='%s' %s" % ("#A0522D", outline()))
    g += rect(-62, 8, 124, 26, 10, "fill='%s' %s" % (RED, outline()))
    g += path(rounded_poly(star_points(0, -60, 12, 5), 2), "fill='#FFFFFF'")
    return g


def tools():
    save("Game/Workshop/Tools/wisp", 180, 240, "<g transform='translate(90 110)'>%s</g>" % wisp_art())
    save("Game/Workshop/Tools/wash_brush", 300, 120, "<g transform='translate(160 54)'>%s</g>" % brush_art())
    save("Game/Workshop/Tools/sprayer", 260, 200, "<g transform='translate(130 60)'>%s</g>" % sprayer_art())
    for k in range(4):
        save("Game/Workshop/Tools/sprayer_spray_%d" % k, 230, 100, spray_frame(k))
    save("Game/Workshop/Tools/paint_brush", 240, 80, "<g transform='translate(70 40)'>%s</g>" % paint_brush_art())
    save("Game/Workshop/Tools/paint_brush_liquid", 84, 80, paint_tip())
    save("Game/Workshop/Tools/sticker", 160, 220, "<g transform='translate(80 120)'>%s</g>" % sticker_tool_art())
    arts = dict(wisp=("<g transform='scale(0.55) translate(0 -10)'>%s</g>" % wisp_art(), YELLOW),
                brush=("<g transform='scale(0.42) translate(30 0)'>%s</g>" % brush_art(), RED),
                sprayer=("<g transform='scale(0.5) translate(0 -20)'>%s</g>" % sprayer_art(), BLUE),
                paint=("<g transform='rotate(-35) scale(0.5) translate(-20 0)'>%s<g transform='translate(-116 -40)'>%s</g></g>" % (paint_brush_art(), paint_tip().replace("#FFFFFF", RED, 1)), PURPLE),
                sticker=("<g transform='scale(0.5) translate(0 30)'>%s</g>" % sticker_tool_art(), ORANGE),
                wheel=("<g transform='scale(0.55)'>%s%s</g>" % (circle(0, 0, 70, "fill='#3D4152' %s" % outline()), circle(0, 0, 38, "fill='#FFFFFF' %s" % outline()) + path(rounded_poly(star_points(0, 0, 28, 12), 3), "fill='%s'" % YELLOW)), GREEN))
    for name, (art, col) in arts.items():
        round_button("Game/Workshop/Buttons/tool_%s" % name, 150, "#FFFFFF", name, tool_art=art)
    save("Game/Workshop/Buttons/marker_enabled", 190, 190, circle(95, 95, 84, "fill='none' stroke='%s' stroke-width='14'" % YELLOW) +
         circle(95, 95, 91, "fill='none' %s" % outline()) + circle(95, 95, 77, "fill='none' %s" % outline()))
    save("Game/Workshop/Buttons/marker_disabled", 190, 190, circle(95, 95, 84, "fill='none' stroke='%s' stroke-width='10' stroke-opacity='0.6'" % DISABLED))


# ---- machines and the room ----------------------------------------------------------------

def housing(color, vents):
    # The lower shade stays inside the body's rounded corners (clipped to the body).
    out = [rect(20, 10, 960, 200, 40, "fill='%s'" % color)]
    out.append("<clipPath id='body'>%s</clipPath>" % rect(20, 10, 960, 200, 40, ""))
    out.append("<g clip-path='url(#body)'>%s</g>" % rect(20, 150, 960, 60, 0, SHADOW))
    out.append(rect(20, 10, 960, 200, 40, "fill='none' %s" % outline()))
    out.append(rect(40, 24, 920, 28, 14, HIGHLIGHT))
    for k in range(6):
        out.append(circle(120 + k * 152, 90, 22, "fill='%s' %s" % ([YELLOW, GREEN, RED][k % 3], outline())))
    out.append(rect(60, 200, 880, 50, 20, "fill='#D9DEE8' %s" % outline()))
    for k in range(vents):
        out.append(rect(90 + k * (820 / vents), 214, 820 / vents - 30, 20, 10, "fill='%s'" % OUTLINE))
    return "\n".join(out)


def machines():
    save("Game/Workshop/AutoWash/autowash", 1000, 260, housing(BLUE, 10))
    for k in range(4):
        rows = []
        for i in range(22):
            x = 50 + i * 42 + k * 10.5
            rows.append(rect(x, 10, 20, 100, 10, "fill='%s'" % ([RED, YELLOW, "#FF70A6"][i % 3])))
        save("Game/Workshop/AutoWash/roller_%d" % k, 1000, 120,
             "<clipPath id='r'><rect x='40' y='6' width='920' height='108' rx='54'/></clipPath>" +
             rect(40, 6, 920, 108, 54, "fill='#FFD6E0'") + "<g clip-path='url(#r)'>%s</g>" % "".join(rows) +
             rect(40, 6, 920, 108, 54, "fill='none' %s" % outline()) + rect(60, 20, 880, 18, 9, HIGHLIGHT))
        rng = random.Random(30 + k)
        water = ""
        for i in range(24):
            x = 60 + i * 38 + rng.uniform(-6, 6)
            y0 = (k * 25 + i * 37) % 100
            water += rect(x, y0, 10, 120 + rng.uniform(0, 80), 5, "fill='#7FD1FF' fill-opacity='0.7'")
            water += circle(x + 5, y0 + 210 + rng.uniform(0, 50), 8, "fill='#7FD1FF' stroke='#FFFFFF' stroke-width='2'")
        save("Game/Workshop/AutoWash/water_%d" % k, 1000, 320, water)
    save("Game/Workshop/Dryer/dryer", 1000, 260, housing(ORANGE, 6))
    for k in range(4):
        fan = circle(80, 80, 70, "fill='#D9DEE8' %s" % outline())
        for b in range(3):
            fan += "<g transform='rotate(%d 80 80)'>%s</g>" % (b * 120 + k * 30, path("M80 80 C60 40 70 20 90 16 C110 24 100 50 80 80 Z", "fill='%s' %s" % (BLUE, outline(4))))
        fan += circle(80, 80, 12, "fill='%s' %s" % (YELLOW, outline(4)))
        save("Game/Workshop/Dryer/fan_%d" % k, 160, 160, fan)
        air = ""
        for i in range(9):
            x = 80 + i * 105
            ph = k * math.pi / 2
            d = "M%s 0" % f(x)
            for j in range(1, 9):
                d += " L%s %s" % (f(x + 14 * math.sin(ph + j * 0.9)), f(j * 36))
            air += path(d, "fill='none' stroke='#FFFFFF' stroke-opacity='0.8' stroke-width='10' stroke-linecap='round' stroke-linejoin='round'")
        save("Game/Workshop/Dryer/air_%d" % k, 1000, 300, air)


def bush():
    base = [(60, 190, 60), (120, 150, 72), (190, 150, 70), (250, 190, 56), (150, 210, 70)]
    for k in range(4):
        sway = [0, 6, 0, -6][k]
        out = []
        for cx, cy, r in base:
            out.append(circle(cx + sway * (260 - cy) / 100, cy, r, "fill='%s' %s" % ("#5FAF3A", outline())))
        for cx, cy, r in base:
            out.append(circle(cx + sway * (260 - cy) / 100, cy, r - 3, "fill='#7CCB4A'"))
        for i, (x, y) in enumerate(((90, 150), (170, 110), (230, 170), (130, 220), (200, 210))):
            out.append(circle(x + sway * (260 - y) / 100, y, 12, "fill='%s' %s" % ([RED, YELLOW, "#FF70A6"][i % 3], outline(4))))
        out.append("<ellipse cx='150' cy='262' rx='130' ry='14' %s/>" % SHADOW)
        out.append(rect(70, 236, 160, 40, 14, "fill='#E76F51' %s" % outline()))
        save("Game/Workshop/Bush/bush_%d" % k, 300, 290, "\n".join(out))


def room():
    W, H = 1800, 800
    wall = "#FFE8C2"
    defs = ("<pattern id='t' width='100' height='100' patternUnits='userSpaceOnUse'>"
            "<rect width='100' height='100' fill='%s'/><rect x='4' y='4' width='92' height='92' rx='10' fill='#FFF1D6'/></pattern>" % wall)
    out = [rect(0, 0, W, 600, 0, "fill='url(#t)'")]
    # Two big windows where the outside (parallax sky and traffic) shows through: left transparent.
    holes = [(140, 90, 640, 300), (1020, 90, 640, 300)]
    mask = "<mask id='m'><rect width='%d' height='%d' fill='#FFFFFF'/>%s</mask>" % (W, H, "".join(rect(x, y, w, h, 30, "fill='#000000'") for x, y, w, h in holes))
    defs += mask
    out = ["<g mask='url(#m)'>%s</g>" % out[0]]
    for x, y, w, h in holes:
        out.append(rect(x, y, w, h, 30, "fill='none' stroke='#C9B79C' stroke-width='24'"))
        out.append(rect(x, y, w, h, 30, "fill='none' %s" % outline()))
        out.append(path("M%d %d L%d %d" % (x + w / 2, y, x + w / 2, y + h), "stroke='#C9B79C' stroke-width='16'"))
    out.append(rect(0, 560, W, 40, 0, "fill='#E9D4AE'"))
    out.append(rect(0, 600, W, 200, 0, "fill='#C9B79C'"))
    for x in range(0, W, 150):
        out.append(path("M%d 600 L%d 800" % (x, x - 60), "stroke='#B3A083' stroke-width='6'"))
    out.append(path("M0 600 L%d 600" % W, outline()))
    out.append(path("M0 680 L%d 680" % W, "stroke='#B3A083' stroke-width='6'"))
    save("Game/Workshop/background", W, H, "\n".join(out), defs)
    save("Game/Workshop/wall_tile", 200, 200, rect(0, 0, 200, 200, 0, "fill='%s'" % wall) +
         "".join(rect(x + 6, y + 6, 88, 88, 12, "fill='#FFF1D6'") for x in (0, 100) for y in (0, 100)))
    save("Game/Workshop/floor_tile", 300, 200, rect(0, 0, 300, 200, 0, "fill='#C9B79C'") +
         path("M0 100 L300 100 M150 0 L150 100 M75 100 L75 200 M225 100 L225 200", "stroke='#B3A083' stroke-width='6'"))


def boards():
    save("Game/Workshop/Boards/panel", 1200, 760, rect(20, 28, 1160, 712, 60, SHADOW) +
         rect(20, 20, 1160, 712, 60, "fill='#FFFFFF' %s" % outline()) + rect(50, 50, 1100, 652, 40, "fill='#E8F4FF'"))
    save("Game/Workshop/Boards/slot", 170, 170, rect(8, 14, 154, 150, 34, SHADOW) + rect(8, 8, 154, 150, 34, "fill='#FFFFFF' %s" % outline()))
    save("Game/Workshop/Boards/swatch", 150, 150, swatch("#FFFFFF"))
    save("Game/Workshop/Boards/swatch_selected", 170, 170, circle(85, 85, 78, "fill='none' stroke='%s' stroke-width='12'" % YELLOW))


def swatch(col):
    """A paint blob: the colour with the common outline and one highlight."""
    d = smooth_closed([(75, 12), (118, 28), (140, 72), (124, 118), (80, 140), (34, 128), (12, 84), (26, 34)])
    return path(d, "fill='%s' %s" % (col, outline())) + "<ellipse cx='52' cy='46' rx='18' ry='12' %s/>" % HIGHLIGHT


def covers():
    save("Game/UI/camera_fade", 16, 16, rect(0, 0, 16, 16, 0, "fill='#FFFFFF'"))
    save("Game/UI/popup_dim", 16, 16, rect(0, 0, 16, 16, 0, "fill='%s'" % OUTLINE))


# ---- service layer ----------------------------------------------------------------------

def sdk():
    T = "Zanu/UI/Textures/"
    save(T + "mr_switchBg", 300, 140, rect(6, 6, 288, 128, 64, "fill='#FFFFFF' stroke='#8D99AE' stroke-width='6'"))
    save(T + "mr_switchPoint", 240, 240, circle(120, 126, 108, "fill='%s' fill-opacity='0.2'" % OUTLINE) + circle(120, 118, 108, "fill='#FFFFFF' stroke='#8D99AE' stroke-width='8'"))
    save(T + "mr_music", 160, 160, "<g transform='translate(80 80)'>%s</g>" % icon("music").replace("#FFFFFF", "#FFFFFF"))
    save(T + "mr_sound", 160, 160, "<g transform='translate(84 80)'>%s</g>" % icon("sound_on"))
    save(T + "mr_exit", 128, 128, circle(64, 64, 58, "fill='%s'" % RED) + "<g transform='translate(64 64) scale(0.9)'>%s</g>" % icon("close"))
    for name in ("center", "topLeft", "topCenter", "bottonCenter"):
        save(T + "mr_rect_180_angle_0_pivol_%s" % name, 180, 180, rect(0, 0, 180, 180, 0, "fill='#FFFFFF'"))
    save(T + "mr_rect_180_angle_34_pivol_center", 180, 180, rect(0, 0, 180, 180, 34, "fill='#FFFFFF'"))
    save(T + "fader", 32, 32, rect(0, 0, 32, 32, 0, "fill='#FFFFFF'"))
    # Own-ad layout textures.
    save(T + "mr_bannerInstall", 256, 256, rect(16, 16, 224, 224, 56, "fill='%s' %s" % (GREEN, outline(8))) +
         path("M128 56 L128 150", "stroke='#FFFFFF' stroke-width='28' stroke-linecap='round'") +
         path(rounded_poly([(84, 128), (128, 178), (172, 128)], 10), "fill='#FFFFFF'") + rect(70, 188, 116, 20, 10, "fill='#FFFFFF'"))
    ad = rect(2, 2, 224, 36, 18, "fill='%s'" % YELLOW)
    ad += path("M92 30 L104 10 L116 30 M97 23 L111 23", "fill='none' stroke='%s' stroke-width='5' stroke-linecap='round' stroke-linejoin='round'" % OUTLINE)
    ad += path("M124 10 L124 30 L130 30 Q140 30 140 20 Q140 10 130 10 Z", "fill='none' stroke='%s' stroke-width='5' stroke-linejoin='round'" % OUTLINE)
    save(T + "mr_variDar", 228, 40, ad)
    save(T + "mr_interClosed", 128, 128, circle(64, 64, 58, "fill='%s' fill-opacity='0.75'" % OUTLINE) + circle(64, 64, 58, "fill='none' stroke='#FFFFFF' stroke-width='6'"))
    save(T + "mr_interClosedIcon", 55, 56, path("M12 12 L43 44 M43 12 L12 44", "stroke='#FFFFFF' stroke-width='9' stroke-linecap='round'"))
    save(T + "mr_interStar", 110, 100, star(110, 100, YELLOW))
    save(T + "mr_interInstallPortrait", 300, 100, rect(6, 6, 288, 88, 44, "fill='%s' %s" % (GREEN, outline())) + rect(30, 16, 240, 18, 9, HIGHLIGHT))
    for k in range(1, 6):
        save("Zanu/Services/Frames/Rate/Stars/%d_on" % k, 90, 86, star(90, 86, YELLOW))
        save("Zanu/Services/Frames/Rate/Stars/%d_off" % k, 90, 86, star(90, 86, "#D9DEE8"))


def star(w, h, col):
    pts = star_points(w / 2, h * 0.54, min(w, h) * 0.47, min(w, h) * 0.22)
    return path(rounded_poly(pts, 5), "fill='%s' %s" % (col, outline(5))) + circle(w * 0.4, h * 0.42, min(w, h) * 0.07, "fill='#FFFFFF' fill-opacity='0.7'")


# Flags by the platform's language codes; named "<code>_<iso>".
def stripes(cols, vertical=False):
    n = len(cols)
    out = ""
    for i, c in enumerate(cols):
        if vertical:
            out += rect(i * 120 / n, 0, 120 / n + 0.5, 80, 0, "fill='%s'" % c)
        else:
            out += rect(0, i * 80 / n, 120, 80 / n + 0.5, 0, "fill='%s'" % c)
    return out


def union_jack():
    g = rect(0, 0, 120, 80, 0, "fill='#012169'")
    g += path("M0 0 L120 80 M120 0 L0 80", "stroke='#FFFFFF' stroke-width='16'")
    g += path("M0 0 L120 80 M120 0 L0 80", "stroke='#C8102E' stroke-width='6'")
    g += path("M60 0 L60 80 M0 40 L120 40", "stroke='#FFFFFF' stroke-width='24'")
    g += path("M60 0 L60 80 M0 40 L120 40", "stroke='#C8102E' stroke-width='14'")
    return g


def flag_art(code):
    if code == 10:
        return union_jack()
    if code == 30:
        return stripes(["#FFFFFF", "#0039A6", "#D52B1E"])
    if code == 14:
        return stripes(["#0055A4", "#FFFFFF", "#EF4135"], True)
    if code == 15:
        return stripes(["#000000", "#DD0000", "#FFCE00"])
    if code == 21:
        return stripes(["#009246", "#FFFFFF", "#CE2B37"], True)
    if code == 34:
        return rect(0, 0, 120, 80, 0, "fill='#AA151B'") + rect(0, 20, 120, 40, 0, "fill='#F1BF00'")
    if code == 28:
        return rect(0, 0, 48, 80, 0, "fill='#006600'") + rect(48, 0, 72, 80, 0, "fill='#FF0000'") + circle(48, 40, 16, "fill='#FFCC00' stroke='#FFFFFF' stroke-width='3'")
    if code == 9:
        return stripes(["#AE1C28", "#FFFFFF", "#21468B"])
    if code == 27:
        return stripes(["#FFFFFF", "#DC143C"])
    if code == 38:
        return stripes(["#0057B7", "#FFD700"])
    if code == 37:
        return rect(0, 0, 120, 80, 0, "fill='#E30A17'") + circle(48, 40, 22, "fill='#FFFFFF'") + circle(54, 40, 18, "fill='#E30A17'") + \
            path(rounded_poly(star_points(80, 40, 12, 5, rot=-18), 0), "fill='#FFFFFF'")
    if code == 16:
        g = ""
        for i in range(9):
            g += rect(0, i * 80 / 9, 120, 80 / 9 + 0.5, 0, "fill='%s'" % ("#0D5EAF" if i % 2 == 0 else "#FFFFFF"))
        g += rect(0, 0, 44, 44.5, 0, "fill='#0D5EAF'") + rect(18, 0, 9, 44.5, 0, "fill='#FFFFFF'") + rect(0, 18, 44, 9, 0, "fill='#FFFFFF'")
        return g
    if code == 1:   # Arabic: the green, white, black and red colours shared by many Arabic-speaking countries
        return stripes(["#00732F", "#FFFFFF", "#000000"]) + rect(0, 0, 34, 80, 0, "fill='#FF0000'")
    if code == 17:
        s = rect(0, 0, 120, 80, 0, "fill='#FFFFFF'") + rect(0, 8, 120, 12, 0, "fill='#0038B8'") + rect(0, 60, 120, 12, 0, "fill='#0038B8'")
        s += path("M60 24 L74 48 L46 48 Z M60 56 L46 32 L74 32 Z", "fill='none' stroke='#0038B8' stroke-width='4' stroke-linejoin='round'")
        return s
    if code == 36:
        return stripes(["#A51931", "#F4F5F8", "#2D2A4A", "#2D2A4A", "#F4F5F8", "#A51931"])
    if code == 40:
        g = rect(0, 0, 120, 80, 0, "fill='#DE2910'") + path(rounded_poly(star_points(22, 22, 13, 5), 0), "fill='#FFDE00'")
        for x, y in ((44, 8), (52, 18), (52, 30), (44, 38)):
            g += path(rounded_poly(star_points(x, y, 4.5, 1.8), 0), "fill='#FFDE00'")
        return g
    if code == 22:
        return rect(0, 0, 120, 80, 0, "fill='#FFFFFF'") + circle(60, 40, 24, "fill='#BC002D'")
    if code == 23:
        g = rect(0, 0, 120, 80, 0, "fill='#FFFFFF'")
        g += path("M40 40 A20 20 0 0 1 80 40 Z", "fill='#CD2E3A'") + path("M40 40 A20 20 0 0 0 80 40 Z", "fill='#0047A0'")
        g += circle(50, 40, 10, "fill='#CD2E3A'") + circle(70, 40, 10, "fill='#0047A0'")
        for x, y, a in ((20, 16, 33), (100, 16, -33), (20, 64, -33), (100, 64, 33)):
            g += "<g transform='rotate(%d %d %d)'>%s</g>" % (a, x, y, "".join(rect(x - 10, y - 8 + k * 6, 20, 3.5, 0, "fill='#000000'") for k in range(3)))
        return g
    raise ValueError(code)


FLAGS = [(10, "en"), (30, "ru"), (14, "fr"), (15, "de"), (34, "es"), (21, "it"), (28, "pt"), (9, "nl"), (27, "pl"),
         (38, "uk"), (37, "tr"), (16, "el"), (1, "ar"), (17, "he"), (36, "th"), (40, "zh"), (22, "ja"), (23, "ko")]


def flags():
    for code, iso in FLAGS:
        defs = "<clipPath id='f'><rect x='6' y='6' width='120' height='80' rx='12'/></clipPath>"
        body = "<g clip-path='url(#f)'><g transform='translate(6 6)'>%s</g></g>" % flag_art(code)
        body += rect(6, 6, 120, 80, 12, "fill='none' %s" % outline(5))
        body += rect(14, 12, 104, 12, 6, "fill='#FFFFFF' fill-opacity='0.25'")
        save("Zanu/Setting/iconFlag/%d_%s" % (code, iso), 132, 92, body, defs)


def build():
    buttons()
    tools()
    machines()
    bush()
    room()
    boards()
    covers()
    sdk()
    flags()
    return dict(flags=[dict(code=c, iso=i, resource="Zanu/Setting/iconFlag/%d_%s" % (c, i)) for c, i in FLAGS])
