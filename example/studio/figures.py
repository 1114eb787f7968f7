"""Akari, who keeps the lighthouse, and the little star."""

import math

from svg import *

INK = "#3a2238"
SKIN = "#ffe6d2"
GOLD = "#ffd978"
PALE = "#90a0ff"


def sparkle(x, y, size, color="#ffffff", **attributes):
    return placed(x, y, path("M0 -1Q.1 -.1 1 0Q.1 .1 0 1Q-.1 .1 -1 0Q-.1 -.1 0 -1", color), scale=size, **attributes)


def mirrored(*parts):
    return group(*parts) + group(*parts, transform="scale(-1 1)")


def open_eyes(height):
    def eye(x):
        iris = shaded(ellipse(0, 0, 10.5, height, "inherit"), ["#2a1c40", "#54407c", "#e8a860"])
        return placed(x, 148, iris, ellipse(0, -1, 5, 7, "#241634"), circle(-3.5, -5.5, 4, "#fff"),
                      circle(4, 5, 1.8, "#fff"))

    return eye(-29) + eye(29) + mirrored(line(f"M19 {154 - height}Q30 {141 - height} 41 144", INK, 3.2))


FACES = {
    "calm": open_eyes(13) + line("M-6 174Q0 179 6 174", "#b05058", 2),
    "surprised": open_eyes(15) + ellipse(0, 177, 5, 6.5, "#b8485a"),
    "smiling": mirrored(line("M18 151Q29 137 41 151", INK, 3.4)) + path("M-9 171Q0 173 9 171Q7 184 0 184Q-7 184 -9 171",
                                                                       "#c85060"),
}


def head(mood):
    hood = "M8 10C30 22 97 50 97 130C97 182 60 208 0 210C-60 208 -97 182 -97 130C-97 60 -40 30 8 10"
    fringe = ("M-70 150C-82 84 -40 62 0 62C40 62 82 84 70 150Q66 176 54 188Q62 150 50 112Q46 122 40 127Q30 116 26 100"
              "Q20 120 6 130Q-2 118 -4 102Q-12 120 -28 127Q-34 116 -34 104Q-42 118 -52 124Q-62 156 -54 188Q-66 176 -70 150")
    return group(
        shaded(path(hood, "inherit"), ["#e8646a", "#c8404f", "#96283f"]),
        line("M20 22C52 42 90 66 93 124", "#ffb0a0", 2.5, opacity=0.55),
        ellipse(0, 131, 82, 75, "#5c1830", stroke="#fff2dc", stroke_width=9),
        path("M-72 130C-72 60 72 60 72 130Q74 196 0 201Q-74 196 -72 130", "#38243c"),
        shaded(path("M-61 120C-61 76 61 76 61 120C65 170 34 195 0 196C-34 195 -65 170 -61 120", "inherit"),
               ["#d8a498", "#f4ccb8", SKIN, SKIN]),
        mirrored(glow(41, 167, 24, "#ff7880", 0.85, flatten=1.5)),
        FACES[mood],
        shaded(path(fringe, "inherit"), ["#4a3050", "#6a4660", "#4a3050"]),
        line("M-46 92Q-30 78 -12 77M0 76Q10 76 18 78", "#a8809c", 3.5, opacity=0.7),
        placed(48, 100, path(star_outline(), GOLD), scale=0.24, turn=15),
    )


def lantern():
    return group(
        glow(0, 2, 90, "#ffd070"),
        line("M-13 -22C-16 -52 16 -52 13 -22", "#4a3440", 3),
        shaded(rect(-17, -18, 34, 40, "inherit", rx=9), ["#ffffff", "#fff0b0", "#ffb850"], "radialGradient"),
        path("M-20 -15L-10 -27H10L20 -15ZM-18 19H18L21 27H-21Z", "#5a4048"),
        line("M-8 -15Q-12 2 -8 19M8 -15Q12 2 8 19", "#a87040", 1.4),
    )


def akari(mood):
    cape = "M-40 194C-72 216 -90 276 -104 332Q-56 356 -14 348L0 240L14 348Q56 356 104 332C90 276 72 216 40 194Z"
    body = group(
        shaded(path("M-40 230H40L78 400H-78Z", "inherit"), ["#3c4478", "#232850"]),
        shaded(path(cape, "inherit"), ["#a83044", "#d04a56", "#b03448"]),
        mirrored(line("M102 332Q56 355 16 347", "#fff2dc", 8), line("M62 250Q74 290 76 330", "#8c2440", 2.5, opacity=0.5),
                 path("M66 232Q56 268 16 264L14 240Q40 240 52 218Z", "#dc5a62"), line("M23 241L24 263", "#fff2dc", 7)),
        placed(0, 292, lantern()),
        mirrored(ellipse(10, 251, 11, 10, SKIN)),
    )
    bow = mirrored(path("M0 213Q20 198 25 211Q24 228 0 215L12 234L5 235Z", GOLD)) + circle(0, 214, 5, "#f0b048")
    return picture(220, 400, placed(110, 0, body, head(mood), bow))


def star_outline():
    corners = [(math.sin(i * math.pi / 5) * r, -math.cos(i * math.pi / 5) * r) for i, r in enumerate([44, 25] * 5)]
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in corners) + "Z"


def star(bright):
    rim, core = ("#fff0a0", "#ffffff") if bright else ("#d0d0ec", "#fff8f0")
    body = path(star_outline(), rim, stroke=rim, stroke_width=13, stroke_linejoin="round") + glow(0, 0, 62, core)
    cheeks = mirrored(glow(19, 10, 11, "#ff8088", 0.9, flatten=1.4))
    if bright:
        return body + cheeks + mirrored(line("M7 2Q12 -5 17 2", INK, 2.6)) + path("M-5 8H5Q4 16 0 16Q-4 16 -5 8", "#d05860")
    eyes = mirrored(ellipse(12, 1, 3.2, 4.4, INK), circle(11, -1, 1.2, "#fff"), line("M8 -10L16 -7", INK, 1.5))
    return body + cheeks + eyes + line("M-4 13Q0 9 4 13", INK, 1.8) + path("M17 6q6 9 0 9q-5 0 0 -9", "#78c0ff")


def star_cell(phase, bright):
    """One moment of the star's bobbing; the phase runs from 0 to 1."""
    angle = phase * 2 * math.pi
    halo = glow(80, 80, 80, GOLD if bright else PALE, (0.9 if bright else 0.5) + 0.1 * math.cos(angle))
    motes = [sparkle(x, y, 5 + 4 * math.sin(angle + x), "#fff4c8") for x, y in [(28, 44), (131, 38), (137, 108), (24, 112)]]
    body = placed(80, 82 + 3 * math.sin(angle), star(bright), scale=0.8, turn=4 * math.cos(angle))
    return picture(160, 160, halo, body, *(motes if bright else []))


def twinkle(x, y, size):
    return glow(x, y, size * 1.3, "#ffe8a0", 0.9) + sparkle(x, y, size) + sparkle(x, y, size / 2, turn=45)


def twinkle_cell(strength):
    return picture(48, 48, twinkle(24, 24, 9 + 9 * strength))
