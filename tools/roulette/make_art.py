#!/usr/bin/python3
"""Draws the roulette table's sprites (assets/art/roulette/*.svg) with the palette's classes.

The wheels are where the drawing must agree with the code: on the table's wheel (roulette_wheel) the pocket at
position k of the wheel order stands at 352 - k x 360/37 degrees clockwise from the picture's top (the far side of
the table); on the banner's small wheel (roulette_wheel_small) pocket k stands at -(k + 11) x 360/37 degrees,
so that turning the picture by (k + 11) x -360/37 brings it under the marker at the top.

    /usr/bin/python3 tools/roulette/make_art.py assets/art/roulette
"""
import math
import os
import sys

ORDER = [26, 3, 35, 12, 28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5, 10, 23, 8, 30, 11, 36, 13, 27, 6, 34,
         17, 25, 2, 21, 4, 19, 15, 32, 0]
RED = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
POCKET = 360 / 37


def colour_class(n):
    return "green" if n == 0 else "red" if n in RED else "ink"


def point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def sector(cx, cy, r0, r1, a0, a1):
    p = [point(cx, cy, r1, a0), point(cx, cy, r1, a1), point(cx, cy, r0, a1), point(cx, cy, r0, a0)]
    return ("M%.2f %.2f A%.2f %.2f 0 0 1 %.2f %.2f L%.2f %.2f A%.2f %.2f 0 0 0 %.2f %.2f Z" %
            (p[0][0], p[0][1], r1, r1, p[1][0], p[1][1], p[2][0], p[2][1], r0, r0, p[3][0], p[3][1]))


def wheel(size, first, numbers=True):
    """The turning part: numbered ring, pockets and dividers, the cone and its turret. Pocket k's middle stands
    at first(k) degrees clockwise from the top."""
    c = size / 2
    s = size / 32.0  # drawing units per table unit (the picture is 32 table units across)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (size, size, size, size),
           '  <defs><radialGradient id="cone" cx="0.45" cy="0.4" r="0.6"><stop offset="0" class="rim-0"/>'
           '<stop offset="1" class="rim-1"/></radialGradient></defs>',
           '  <circle cx="%g" cy="%g" r="%g" class="rim"/>' % (c, c, 15.9 * s)]
    for k, n in enumerate(ORDER):
        mid = first(k)
        a0, a1 = mid - POCKET / 2, mid + POCKET / 2
        out.append('  <path d="%s" class="%s"/>' % (sector(c, c, 12.9 * s, 15.6 * s, a0, a1), colour_class(n)))
        out.append('  <path d="%s" class="%s" style="fill-opacity:0.75"/>' % (
            sector(c, c, 10.0 * s, 12.7 * s, a0, a1), colour_class(n)))
        x, y = point(c, c, 14.25 * s, mid)
        if numbers:
            out.append('  <text x="%.2f" y="%.2f" transform="rotate(%.2f %.2f %.2f)" text-anchor="middle" '
                       'dominant-baseline="central" class="cream" style="font-family:\'DejaVu Sans\';'
                       'font-weight:bold;font-size:%.1fpx">%d</text>' % (x, y, mid, x, y, 1.55 * s, n))
        dx0, dy0 = point(c, c, 10.0 * s, a0)
        dx1, dy1 = point(c, c, 15.6 * s, a0)
        out.append('  <line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" class="gold-s" stroke-width="%.2f"/>' % (
            dx0, dy0, dx1, dy1, 0.22 * s))
    out.append('  <circle cx="%g" cy="%g" r="%g" fill="none" class="gold-s" stroke-width="%.2f"/>' % (c, c, 12.8 * s, 0.25 * s))
    out.append('  <circle cx="%g" cy="%g" r="%g" fill="url(#cone)"/>' % (c, c, 9.9 * s))
    for k in range(8):
        x, y = point(c, c, 6.2 * s, k * 45)
        out.append('  <circle cx="%.2f" cy="%.2f" r="%.2f" class="gold" style="fill-opacity:0.35"/>' % (x, y, 1.1 * s))
    out.append('  <circle cx="%g" cy="%g" r="%g" class="gold"/>' % (c, c, 2.6 * s))
    for k in range(4):
        x, y = point(c, c, 4.6 * s, k * 90)
        out.append('  <line x1="%g" y1="%g" x2="%.2f" y2="%.2f" class="gold-s" stroke-width="%.2f" stroke-linecap="round"/>' % (
            c, c, x, y, 0.9 * s))
    out.append('  <circle cx="%g" cy="%g" r="%g" class="cream"/>' % (c, c, 0.9 * s))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def bowl(size):
    c = size / 2
    s = size / 44.0
    diamonds = []
    for k in range(8):
        x, y = point(c, c, 16.8 * s, k * 45 + 22.5)
        diamonds.append('  <path d="M%.2f %.2f l%.2f %.2f l%.2f %.2f l%.2f %.2f z" class="gold" transform="rotate(%g %.2f %.2f)"/>' % (
            x, y - 0.9 * s, 0.5 * s, 0.9 * s, -0.5 * s, 0.9 * s, -0.5 * s, -0.9 * s, k * 45 + 22.5, x, y))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (size, size, size, size),
        '  <defs><radialGradient id="wood" cx="0.5" cy="0.5" r="0.5"><stop offset="0.78" class="rim-1"/>'
        '<stop offset="0.9" class="rim-0"/><stop offset="1" class="rim-1"/></radialGradient>'
        '<radialGradient id="track" cx="0.5" cy="0.5" r="0.5"><stop offset="0.72" class="ink-1"/>'
        '<stop offset="1" class="ink-0"/></radialGradient></defs>',
        '  <circle cx="%g" cy="%g" r="%g" class="shade"/>' % (c, c + 0.6 * s, 21.9 * s),
        '  <circle cx="%g" cy="%g" r="%g" fill="url(#wood)"/>' % (c, c, 21.6 * s),
        '  <circle cx="%g" cy="%g" r="%g" fill="url(#track)"/>' % (c, c, 18.6 * s),
        '  <circle cx="%g" cy="%g" r="%g" fill="none" class="gold-s" stroke-width="%.2f"/>' % (c, c, 18.6 * s, 0.3 * s),
        '  <circle cx="%g" cy="%g" r="%g" fill="none" class="golddark-s" stroke-width="%.2f"/>' % (c, c, 16.2 * s, 0.25 * s),
    ] + diamonds + ["</svg>"]) + "\n"


def board():
    # 70 x 30 table units at 10 drawing units each: the zero, 12 columns of 3, the column cells; dozens; evens.
    u = 10
    w, h = 70 * u, 30 * u
    cw, cd = 5 * u, 6 * u
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
           '  <rect x="0" y="0" width="%d" height="%d" rx="12" class="felt"/>' % (w, h)]
    font = "font-family:'DejaVu Sans';font-weight:bold;font-size:%dpx"

    def cell(x, y, cw_, cd_, label, cls, size=22, fill=None, rot=0):
        if fill:
            out.append('  <rect x="%d" y="%d" width="%d" height="%d" class="%s" style="fill-opacity:0.9"/>' % (
                x + 4, y + 4, cw_ - 8, cd_ - 8, fill))
        out.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="none" class="cream-s" stroke-width="2"/>' % (
            x, y, cw_, cd_))
        if label:
            cx, cy = x + cw_ / 2, y + cd_ / 2
            out.append('  <text x="%g" y="%g" text-anchor="middle" dominant-baseline="central" class="%s" '
                       'transform="rotate(%d %g %g)" style="%s">%s</text>' % (cx, cy, cls, rot, cx, cy, font % size, label))

    # zero, a tall cell on the left
    out.append('  <path d="M%d 0 L%d 0 L%d %d L%d %d L0 %d Z" class="green" style="fill-opacity:0.9"/>' % (
        cw, cw, cw, 3 * cd, cw, 3 * cd, int(1.5 * cd)))
    out.append('  <path d="M%d 0 L%d %d L0 %d Z" fill="none" class="cream-s" stroke-width="2"/>' % (cw, cw, 3 * cd, int(1.5 * cd)))
    out.append('  <text x="%g" y="%g" text-anchor="middle" dominant-baseline="central" class="cream" style="%s">0</text>' % (
        cw * 0.62, 1.5 * cd, font % 24))
    for col in range(12):
        for row in range(3):
            n = 3 * col + 3 - row
            cell(cw + col * cw, row * cd, cw, cd, str(n), "cream", 22, "red" if n in RED else "ink")
    for row in range(3):
        cell(13 * cw, row * cd, cw, cd, "2:1", "cream", 17)
    for d, label in enumerate(["1-12", "13-24", "25-36"]):
        cell(cw + 4 * d * cw, 3 * cd, 4 * cw, cd, label, "cream", 22)
    labels = ["1-18", "CHẴN", "", "", "LẺ", "19-36"]
    for k in range(6):
        fill = "red" if k == 2 else "ink" if k == 3 else None
        cell(cw + 2 * k * cw, 4 * cd, 2 * cw, cd, labels[k], "cream", 20, fill)
    out.append("</svg>")
    return "\n".join(out) + "\n"


SIMPLE = {
    "roulette_ball.svg": '''<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <defs><radialGradient id="b" cx="0.38" cy="0.34" r="0.7"><stop offset="0" class="white"/><stop offset="0.55" stop-color="#dfe4e2"/><stop offset="1" class="grey-1"/></radialGradient></defs>
  <ellipse cx="16" cy="19" rx="12" ry="9" class="shade"/>
  <circle cx="16" cy="15" r="12.5" fill="url(#b)"/>
  <circle cx="12" cy="11" r="3.5" class="shine"/>
</svg>
''',
    "roulette_totem.svg": '''<svg xmlns="http://www.w3.org/2000/svg" width="48" height="88" viewBox="0 0 48 88">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" class="gold-0"/><stop offset="1" class="gold-1"/></linearGradient></defs>
  <ellipse cx="24" cy="82" rx="14" ry="5" class="shade"/>
  <path d="M20 80 L28 80 L27 34 L21 34 Z" fill="url(#g)"/>
  <circle cx="24" cy="22" r="17" fill="url(#g)"/>
  <circle cx="24" cy="22" r="11" class="ink"/>
  <path d="M24 13 l2.6 5.4 6 .8 -4.4 4.1 1.1 5.9 -5.3 -2.9 -5.3 2.9 1.1 -5.9 -4.4 -4.1 6 -.8 z" class="gold"/>
</svg>
''',
    "roulette_marker.svg": '''<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">
  <path d="M2 1 L16 1 L9 16 Z" class="gold"/>
</svg>
''',
    "roulette_banner.svg": '''<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150" viewBox="0 0 300 150">
  <defs><linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" class="ink-0"/><stop offset="1" class="ink-1"/></linearGradient></defs>
  <rect x="2" y="2" width="296" height="146" rx="16" fill="url(#p)"/>
  <rect x="2" y="2" width="296" height="146" rx="16" fill="none" class="gold-s" stroke-width="3"/>
</svg>
''',
    "roulette_felt.svg": '''<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1280 720">
  <defs><radialGradient id="f" cx="0.5" cy="0.48" r="0.75"><stop offset="0" class="felt-0"/><stop offset="1" class="felt-1"/></radialGradient></defs>
  <rect width="1280" height="720" fill="url(#f)"/>
</svg>
''',
}


def badge(cls):
    return '''<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">
  <circle cx="42" cy="44" r="38" class="shade"/>
  <circle cx="42" cy="42" r="38" class="%s"/>
  <circle cx="42" cy="42" r="34" fill="none" class="gold-s" stroke-width="3"/>
</svg>
''' % cls


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    files = dict(SIMPLE)
    files["roulette_wheel.svg"] = wheel(512, lambda k: 352 - k * POCKET)
    files["roulette_wheel_small.svg"] = wheel(124, lambda k: -(k + 11) * POCKET, numbers=False)
    files["roulette_bowl.svg"] = bowl(704)
    files["roulette_board.svg"] = board()
    for name, cls in (("red", "red"), ("zero", "green"), ("black", "ink")):
        files["roulette_badge_%s.svg" % name] = badge(cls)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
