"""Small helpers shared by every art module: the house palette, the common outline and
SVG document writing. Coordinates are SVG pixels (y down) unless a function says otherwise."""
import math
import os

OUTLINE = "#2B2D42"
STROKE = 6            # outline width at 400 px per world unit
HIGHLIGHT = "fill='#FFFFFF' fill-opacity='0.35'"
SHADOW = "fill='#2B2D42' fill-opacity='0.2'"

RED, BLUE, YELLOW, GREEN, ORANGE, PURPLE, OLIVE = (
    "#E63946", "#3A86FF", "#FFBE0B", "#06D6A0", "#FB8500", "#8338EC", "#6A994E")
DISABLED = "#A0AEC0"
GLASS = "#CFE8FF"
WHITE = "#FFFFFF"
CREAM = "#F4F1DE"

OUT_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
written = []


def f(v):
    """Compact number formatting for path data."""
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def doc(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s\n%s\n</svg>\n"
            % (w, h, w, h, d, body))


def save(rel, w, h, body, defs=""):
    """Writes assets/src/<rel>.svg."""
    path = os.path.join(OUT_ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(doc(w, h, body, defs))
    written.append(rel)


def outline(width=STROKE):
    return "stroke='%s' stroke-width='%s' stroke-linejoin='round' stroke-linecap='round'" % (OUTLINE, width)


def rounded_poly(pts, radius, closed=True):
    """Path through pts with every corner rounded by a quadratic curve (radius per point or one for all)."""
    n = len(pts)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    out = []
    for i in range(n):
        p = pts[i]
        if not closed and (i == 0 or i == n - 1):
            out.append(("L" if out else "M") + "%s %s" % (f(p[0]), f(p[1])))
            continue
        a, b = pts[i - 1], pts[(i + 1) % n]
        da, db = math.dist(a, p), math.dist(b, p)
        r = min(radii[i], da / 2, db / 2)
        p1 = (p[0] + (a[0] - p[0]) / da * r, p[1] + (a[1] - p[1]) / da * r)
        p2 = (p[0] + (b[0] - p[0]) / db * r, p[1] + (b[1] - p[1]) / db * r)
        out.append(("L" if out else "M") + "%s %s" % (f(p1[0]), f(p1[1])))
        out.append("Q%s %s %s %s" % (f(p[0]), f(p[1]), f(p2[0]), f(p2[1])))
    return " ".join(out) + (" Z" if closed else "")


def circle(cx, cy, r, attrs):
    return "<circle cx='%s' cy='%s' r='%s' %s/>" % (f(cx), f(cy), f(r), attrs)


def rect(x, y, w, h, r, attrs):
    return "<rect x='%s' y='%s' width='%s' height='%s' rx='%s' %s/>" % (f(x), f(y), f(w), f(h), f(r), attrs)


def path(d, attrs):
    return "<path d='%s' %s/>" % (d, attrs)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart about 2s wide centred on (cx, cy)."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + s * 0.95),
        f(cx - s * 1.25), f(cy + s * 0.1), f(cx - s * 0.9), f(cy - s * 1.05), f(cx), f(cy - s * 0.45),
        f(cx + s * 0.9), f(cy - s * 1.05), f(cx + s * 1.25), f(cy + s * 0.1), f(cx), f(cy + s * 0.95)))


def shape(d, fill, extra=""):
    """A filled shape with the common outline."""
    return path(d, "fill='%s' %s %s" % (fill, outline(), extra))


def blob_path(cx, cy, r, rng, k=9, wobble=0.25):
    """A soft irregular blob (smooth closed curve through jittered points)."""
    pts = []
    for i in range(k):
        a = 2 * math.pi * i / k + rng.uniform(-0.2, 0.2)
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts):
    """Closed Catmull-Rom curve through pts, as cubic Beziers."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def cloud_path(cx, cy, w, h, bumps):
    """A cloud: flat-ish bottom and round bumps on top. bumps = list of (x fraction, radius fraction)."""
    parts = []
    for fx, fr in bumps:
        parts.append(circle(cx - w / 2 + fx * w, cy - fr * h * 0.2, fr * h, ""))
    return parts
