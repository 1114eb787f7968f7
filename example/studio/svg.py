"""Just enough SVG. Every function gives markup, and a picture is the sum of its parts."""

import zlib


def tag(name, *children, **attributes):
    written = "".join(f' {key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    return f"<{name}{written}>{''.join(children)}</{name}>"


def picture(width, height, *parts):
    return tag("svg", *parts, xmlns="http://www.w3.org/2000/svg", width=width, height=height)


def group(*parts, **attributes):
    return tag("g", *parts, **attributes)


def placed(x, y, *parts, scale=1, turn=0, **attributes):
    return group(*parts, transform=f"translate({x} {y}) rotate({turn}) scale({scale})", **attributes)


def path(outline, fill, **attributes):
    return tag("path", d=outline, fill=fill, **attributes)


def line(outline, color, width, **attributes):
    return path(outline, "none", stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
                **attributes)


def rect(x, y, width, height, fill, **attributes):
    return tag("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)


def ellipse(x, y, rx, ry, fill, **attributes):
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)


def circle(x, y, radius, fill, **attributes):
    return ellipse(x, y, radius, radius, fill, **attributes)


def text(x, y, words, size, fill, spacing=0, **attributes):
    return tag("text", words, x=x, y=y, font_family="VL Gothic", font_size=size, fill=fill, letter_spacing=spacing,
               text_anchor="middle", **attributes)


def define(name, *children, **attributes):
    """Gives a definition, named after its contents, and the reference to it."""
    key = f"d{zlib.crc32(tag(name, *children, **attributes).encode())}"
    return tag(name, *children, id=key, **attributes), f"url(#{key})"


def shaded(shape, colors, kind="linearGradient", across=False):
    """Fills a shape, whose own fill is "inherit", with evenly spaced colours: downwards, across or from the centre."""
    stops = (tag("stop", offset=i / (len(colors) - 1), stop_color=color) for i, color in enumerate(colors))
    definition, fill = define(kind, *stops, x2=int(across), y2=int(not across))
    return definition + group(shape, fill=fill)


def faded(color, opacity):
    return f"rgba({int(color[1:3], 16)},{int(color[3:5], 16)},{int(color[5:7], 16)},{opacity:.3f})"


def glow(x, y, radius, color, strength=1, flatten=1):
    falloff = [faded(color, strength * (1 - i / 8) ** 2.4) for i in range(9)]
    disc = shaded(circle(0, 0, radius, "inherit"), falloff, "radialGradient")
    return group(disc, transform=f"translate({x} {y}) scale(1 {1 / flatten})")


def filtered(steps, *parts):
    definition, reference = define("filter", *steps, filterUnits="userSpaceOnUse", x=0, y=0, width="100%",
                                   height="100%", color_interpolation_filters="sRGB")
    return definition + group(*parts, filter=reference)


def blurred(amount, *parts):
    return filtered([tag("feGaussianBlur", stdDeviation=amount)], *parts)


def noise(frequency, seed):
    return tag("feTurbulence", type="fractalNoise", baseFrequency=frequency, numOctaves=5, seed=seed)


def wispy(frequency, seed, *parts):
    """Lets the parts show only through a cloudy pattern."""
    contrast = tag("feColorMatrix", values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 3 -1")
    return filtered([noise(frequency, seed), contrast, '<feComposite in="SourceGraphic" operator="in"/>'], *parts)
