"""The backgrounds, and the frames of the movie."""

import math
from collections import namedtuple
from random import Random

from figures import sparkle, star, twinkle
from svg import *

WIDTH, HEIGHT = 640, 480
LAMP = (508, 168)
STARS_HOME = (150, 64)

Palette = namedtuple("Palette", "sky sea haze cloud far land tower starlight")
NIGHT = Palette(["#060920", "#0f1748", "#24307a", "#5a4c9c", "#d88ca4"], ["#6a5ca0", "#222c70", "#0f1644", "#070a24"],
                "#ffb8b0", "#a888c8", "#34347c", "#090b22", ["#c8c0ec", "#7c7cb8", "#383c78"], 1)
DAWN = Palette(["#2c4088", "#6478b8", "#c49cc4", "#ffb8a4", "#ffe8b0"], ["#ffd0a8", "#b08cb4", "#5860a0", "#2c3870"],
               "#fff6d0", "#ffe0d0", "#9878ac", "#2a2448", ["#fff0dc", "#e0b0b4", "#80689c"], 0.16)


def starfield(horizon, seed):
    dice = Random(seed)
    band = [glow(0, 0, 520, "#8c78ff", 0.9, flatten=3), glow(-60, 0, 420, "#78d0ff", 0.7, flatten=6),
            glow(40, 0, 320, "#ffe0f0", 0.9, flatten=9)]
    dust = [circle(dice.gauss(0, 220), dice.gauss(0, 30), dice.uniform(0.25, 0.7), "#fff", opacity=dice.random())
            for _ in range(1100)]
    parts = [wispy(0.016, seed, blurred(16, placed(300, 130, *band, turn=-28))), placed(300, 130, *dust, turn=-28)]
    for number in range(330):
        x, y = dice.uniform(0, WIDTH), dice.uniform(0, horizon)
        color = dice.choice(["#ffffff", "#c8dcff", "#ffe8c8"])
        parts.append(circle(x, y, 0.4 + dice.random() ** 4, color, opacity=1 - y / horizon * 0.8))
        if number < 12 and y < horizon * 0.7:
            parts += [glow(x, y, 12, color, 0.6), sparkle(x, y, dice.uniform(3, 6))]
    return group(*parts)


def ridge(left, right, base, height, seed):
    """The outline of hills that rise from the base and return to it."""
    def top(x):
        roughness = sum(math.sin(x * 0.02 * k + seed * k) / k for k in (1, 2.3, 5.1, 11))
        return base - height * math.sin(math.pi * (x - left) / (right - left)) * (1 + 0.25 * roughness)

    return "M" + "L".join(f"{x} {top(x):.1f}" for x in range(left, right + 1, 2)) + "Z"


def seascape(palette, horizon, light_x, seed):
    """Sky and sea, with a path of light on the water."""
    dice = Random(seed)
    clouds = [ellipse(dice.uniform(0, WIDTH), horizon - dice.uniform(14, 90), dice.uniform(70, 150), dice.uniform(4, 11),
                      palette.cloud, opacity=0.6) for _ in range(9)]
    ripples = []
    for number in range(620):
        depth = dice.random() ** 1.8
        in_path = number % 2
        x = dice.gauss(light_x, 14 + 60 * depth) if in_path else dice.uniform(0, WIDTH)
        ripples.append(ellipse(x, horizon + 2 + depth * (HEIGHT - horizon), dice.uniform(2, 8) * (1 + 3 * depth),
                               0.4 + depth * 0.8, palette.haze, opacity=dice.random() * (0.6 if in_path else 0.16)))
    return group(
        shaded(rect(0, 0, WIDTH, horizon, "inherit"), palette.sky),
        group(starfield(horizon, seed), opacity=palette.starlight),
        glow(light_x, horizon, 340, palette.haze, 0.9, flatten=2.4),
        wispy("0.008 0.05", seed, blurred(3, *clouds)),
        path(ridge(-120, 130, horizon, 26, seed), palette.far, opacity=0.6),
        path(ridge(-100, 70, horizon, 18, seed + 2) + ridge(330, 760, horizon, 22, seed), palette.far),
        shaded(rect(0, horizon, WIDTH, HEIGHT - horizon, "inherit"), palette.sea),
        glow(light_x, horizon, 200, palette.haze, 0.5, flatten=5),
        *ripples,
    )


def lighthouse(palette):
    """With its lamp at the origin, and the keeper's cottage beside it."""
    dark, lit = palette.land, "#ffd080"
    return group(
        glow(0, 0, 120, "#ffd8a0"),
        shaded(path("M-13 16H13L22 140H-22Z", "inherit"), palette.tower, across=True),
        path("M-15 44H15L16.5 64H-16.5ZM-18 88H18L19.6 108H-19.6Z", "#902848", opacity=0.6),
        rect(-10, -10, 20, 22, "#fff4c8"),
        path("M-14 -9Q-11 -23 0 -25Q11 -23 14 -9ZM-20 12H20L14 20H-14Z", dark),
        line("M0 -25V-33M-10 -9V12M10 -9V12M-19 4H19M-19 4V12M19 4V12M-14 4V12M14 4V12", dark, 1.3),
        rect(-2.5, 70, 5, 10, lit, rx=2.5), rect(-2, 28, 4, 8, lit, rx=2),
        path("M20 142V118H14L34 98H58V90H65V98H70L86 118H80V142Z", dark),
        rect(34, 119, 8, 9, lit), rect(56, 119, 8, 9, lit), glow(49, 124, 40, lit, 0.45),
        glow(0, 1, 34, "#fff8e0"),
    )


def grass(left, right, base, height, color, seed):
    dice = Random(seed)
    blades = []
    for _ in range((right - left) // 2):
        tall, lean = height * dice.uniform(0.3, 1), dice.uniform(-0.5, 0.3)
        blades.append(f"M{dice.uniform(left, right)} {base}q0 {-tall * 0.6} {tall * lean} {-tall}"
                      f"q{-tall * lean + 1} {tall * 0.4} {-tall * lean + 3} {tall}")
    return path("".join(blades), color)


def fireflies(left, top, width, height, count, color):
    dice = Random(count)
    spots = [(left + width * dice.random(), top + height * dice.random(), dice.uniform(0.6, 1.5)) for _ in range(count)]
    return group(*(glow(x, y, size * 8, color, 0.7) + circle(x, y, size, "#fffbe0") for x, y, size in spots))


def beam(turn, length, strength):
    rays = (shaded(path(f"M0 -4L{length} {-spread}V{spread}L0 4Z", "inherit"),
                   [faded("#fff0c0", strength * share) for share in (0.2, 0.08, 0.03, 0)], across=True)
            for spread in range(14, 63, 8))
    return placed(*LAMP, *rays, turn=turn)


def cape(palette):
    cliff = ("M640 296Q560 296 500 304Q452 306 428 318L420 338L408 346L404 372L388 386L380 412L356 428L340 452L300 466"
             "L280 480H640Z")
    facets = ("M428 318L452 312L440 346L424 352L414 392L404 372L408 346L420 338ZM388 386L404 396L392 436L362 444L340 452"
              "L356 428L380 412ZM470 318L488 314L474 372L456 384L444 430L446 372Z")
    return picture(
        WIDTH, HEIGHT,
        seascape(palette, 322, 200, 7),
        path("M440 330L396 352L380 380L352 396L344 410H440ZM300 424l10 -20l12 -4l12 24Z", palette.land, opacity=0.6),
        placed(*LAMP, lighthouse(palette)),
        path(cliff, palette.land),
        shaded(path(facets, "inherit"), [faded(palette.cloud, 0.35), faded(palette.far, 0.1)]),
        line("M436 314v-13M450 310v-13M464 308v-13M478 307v-13M436 305L450 301L486 297", palette.land, 1.8),
        grass(590, 640, 300, 14, palette.land, 1), grass(-10, 110, 484, 62, palette.land, 2),
        grass(100, 320, 484, 24, palette.land, 3),
        fireflies(420, 320, 210, 140, 14, "#ffd880"),
    )


def moon(x, y):
    crescent = path("M4 -24A24 24 0 1 0 22 11A21 21 0 0 1 4 -24", "#fff8e0")
    return glow(x, y, 130, "#b8c8ff", 0.6) + placed(x, y, crescent)


def shore():
    palette = NIGHT._replace(sky=["#050c24", "#0a1c4c", "#14387c", "#2c64a0", "#78b8c8"], haze="#c8f4f0", far="#183868",
                             sea=["#3c80a8", "#143c78", "#1c6090", "#38a0b0"], cloud="#88b0dc")
    tide = "M0 318C90 322 110 344 220 346S340 376 450 378S580 404 640 402"
    return picture(
        WIDTH, HEIGHT,
        seascape(palette, 250, 330, 12), moon(330, 74),
        placed(590, 178, lighthouse(palette), scale=0.34),
        path("M640 222Q590 222 560 228L548 242L530 250L520 258H640Z", palette.land),
        shaded(path(tide + "V480H0Z", "inherit"), ["#50689c", "#2c3868", "#161a3c"]),
        blurred(7, line(tide, "#60f0f0", 12, opacity=0.7)),
        wispy("0.04 0.2", 3, line(tide, "#f0ffff", 6), placed(30, -18, line(tide, "#c0f8ff", 2.5)),
              placed(70, -38, line(tide, "#a0e0f8", 1.5))),
        path("M0 250L22 262L34 292L58 304L74 340L104 362L0 384ZM540 440l18 -30l30 -8l26 16l26 4v30Z", palette.land),
        grass(-10, 130, 484, 70, palette.land, 4),
        fireflies(80, 370, 480, 100, 22, "#80f0ff"),
    )


def gallery():
    """The balcony around the lamp, high over the sea."""
    def rail(y):
        return f"M-10 {y}Q300 {y + 44} 650 {y}"

    dark = NIGHT.land
    posts = "".join(f"M{x} {300 + 22 * math.sin(math.pi * x / WIDTH)}V440" for x in range(20, WIDTH, 44))
    rings = (ellipse(640, 190, 70, ry, "none", stroke="#e09840", stroke_width=2, opacity=0.6) for ry in range(20, 130, 15))
    return picture(
        WIDTH, HEIGHT,
        seascape(NIGHT, 350, 280, 21),
        line(posts + rail(340), dark, 4), line(rail(300), dark, 9), line(rail(297), "#ffc880", 1.5, opacity=0.6),
        shaded(path(rail(404) + "V480H-10Z", "inherit"), ["#141430", "#282040", "#684448"], across=True),
        shaded(rect(560, 50, 80, 280, "inherit"), ["#f0a850", "#fff0c0", "#fffdf0"], across=True), *rings,
        path("M640 0H590Q560 20 536 52V62H640ZM548 320H640V480H548Z", dark),
        line("M560 60V322M600 60V322M560 190H640", dark, 6),
        glow(620, 190, 300, "#ffc870", 0.75),
    )


def homecoming(time):
    """What the movie lays over the cape as the time runs from 0 to 1: the beam rises, and the star rides it home."""
    def eased(start, end):
        share = min(max((time - start) / (end - start), 0), 1)
        return share * share * (3 - 2 * share)

    def along(share):
        return [lamp + (home - lamp) * share for lamp, home in zip(LAMP, STARS_HOME)]

    dice = Random(5)
    aim = math.degrees(math.atan2(STARS_HOME[1] - LAMP[1], STARS_HOME[0] - LAMP[0])) % 360
    flown, arrived = eased(0.18, 0.78), eased(0.74, 0.84)
    parts = [beam(aim - 24 * (1 - eased(0, 0.25)), 560, eased(0, 0.12) - eased(0.82, 1))]
    for share in (dice.random() for _ in range(60)):
        (x, y), age, drift = along(share), flown - share + eased(0.7, 1) / 2, dice.uniform(-40, 110)
        if share < flown and age < 0.5:
            parts.append(sparkle(x, y + drift * age, 7 * (1 - age * 2), "#fff0b8"))
    parts.append(placed(*along(flown), glow(0, 0, 130, "#ffd060"), star(bright=True), scale=0.5 - 0.3 * flown,
                        turn=-360 * flown, opacity=eased(0.1, 0.2) - arrived))
    parts.append(group(twinkle(*STARS_HOME, 70 - 56 * eased(0.82, 1)), opacity=arrived))
    return picture(WIDTH, HEIGHT, *parts)
