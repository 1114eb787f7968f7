"""The title, the buttons, the text window and its marks, and the masks of the transitions."""

from figures import GOLD, sparkle
from svg import *

# The text window's own colour, so that the soft edges of a mark that is keyed on it do not show.
NAVY = "#101638"
VIOLET = "#6c64e0"
MINT = "#8cf0dc"


def logo():
    def title(color, **attributes):
        return text(180, 76, "まいごの星", 54, color, spacing=8, **attributes)

    return picture(360, 140, blurred(8, title(VIOLET, stroke=VIOLET, stroke_width=6)),
                   title("#fffaf0", stroke="#fffaf0", stroke_width=0.8),
                   line("M44 98H164M196 98H316", GOLD, 1, opacity=0.8), sparkle(180, 98, 8, GOLD),
                   text(180, 124, "THE LOST STAR", 14, "#ffffff", spacing=7, stroke="#ffffff", stroke_width=0.6))


def button(words, lit):
    plate = rect(1, 1, 166, 32, GOLD if lit else faded(NAVY, 0.72), rx=16, stroke=faded(GOLD, 0.6))
    marks = sparkle(18, 17, 7, NAVY) + sparkle(150, 17, 7, NAVY) if lit else ""
    return picture(168, 34, plate, marks, text(84, 23, words, 17, NAVY if lit else "#f4f0ff", spacing=3))


def text_window():
    pane = rect(1, 1, 606, 134, "inherit", rx=14, stroke=faded("#c8c8ff", 0.55), stroke_width=1.2)
    return picture(608, 136, shaded(pane, [faded(NAVY, 0.8), faded(NAVY, 0.92)]), sparkle(15, 15, 6, GOLD),
                   sparkle(15, 121, 4, GOLD))


def cursor(*cells):
    return picture(72, 24, rect(0, 0, 72, 24, NAVY), *(placed(24 * i + 12, 12, cell) for i, cell in enumerate(cells)))


def click_cursor():
    return cursor(*(circle(0, 0, radius, MINT) for radius in (3, 4, 5)))


def page_cursor():
    return cursor(*(path(f"M-6 {y}h12l-6 9Z", MINT) for y in (-6, -4, -2)))


def arrow(up, lit):
    chevron = line("M-7 4L0 -4L7 4", GOLD if lit else "#8890c8", 3.5)
    return picture(40, 40, rect(0, 0, 40, 40, NAVY), placed(20, 20, chevron, turn=0 if up else 180))


def iris_mask():
    return picture(640, 480, shaded(circle(320, 240, 402, "inherit"), ["#000", "#fff"], "radialGradient"))


def mist_mask():
    grey = tag("feColorMatrix", values="2 0 0 0 -.5  2 0 0 0 -.5  2 0 0 0 -.5  0 0 0 0 1")
    return picture(640, 480, filtered([noise("0.005 0.012", 4), grey], rect(0, 0, 640, 480, "#000")))
