#!/usr/bin/env python3
"""Writes an SVG picture with the SVG pictures it draws inlined, so that it stands alone.

    standalone_svg.py INPUT OUTPUT

The game's art draws one picture inside another with <image href="other.svg">, resolved beside the
file. A copy of the picture installed elsewhere (the desktop's scalable icon) would lose them:
each such image becomes a group holding the other picture as a nested <svg> at the image's place
and size, with the image's transform, clip path and opacity on the group, and the ids inside the
other picture given a prefix of their own so that they clash with none. Inlining goes as deep as
the pictures do; a picture that draws itself, directly or through others, stops it with an error.
"""

import os
import re
import sys
from xml.dom import minidom

XLINK = "http://www.w3.org/1999/xlink"
# What the group takes over from the image: where and how it is drawn in the picture around it.
CARRIED = ("transform", "clip-path", "mask", "opacity", "filter", "style", "class")
PLACED = ("x", "y", "width", "height", "preserveAspectRatio")


def href_of(element):
    return element.getAttributeNS(XLINK, "href") or element.getAttribute("href")


def prefix_ids(root, prefix):
    """Gives every id under `root` the prefix, and every reference to one (url(#id), href="#id")."""
    ids = set()
    for element in root.getElementsByTagName("*"):
        if element.hasAttribute("id"):
            ids.add(element.getAttribute("id"))
            element.setAttribute("id", prefix + element.getAttribute("id"))

    def renamed(match):
        name = match.group(2)
        return match.group(1) + (prefix + name if name in ids else name) + match.group(3)

    for element in [root] + list(root.getElementsByTagName("*")):
        for name, value in list(element.attributes.items()):
            if name in ("href", "xlink:href") and value.startswith("#") and value[1:] in ids:
                element.setAttribute(name, "#" + prefix + value[1:])
            elif "url(#" in value:
                element.setAttribute(name, re.sub(r"(url\(#)([^)]+)(\))", renamed, value))


def inline(path, document, counter, seen):
    """The picture at `path` as an element of `document`, with its own SVG images inlined."""
    real = os.path.realpath(path)
    if real in seen:
        raise ValueError(f"{path} draws itself")
    root = minidom.parse(path).documentElement
    folder = os.path.dirname(path)
    for image in list(root.getElementsByTagName("image")):
        href = href_of(image)
        if not href.endswith(".svg") or "://" in href:
            continue
        inner = inline(os.path.join(folder, href), document, counter, seen | {real})
        counter[0] += 1
        prefix_ids(inner, f"inlined{counter[0]}-")
        nested = document.createElement("svg")
        for name in PLACED:
            if image.hasAttribute(name):
                nested.setAttribute(name, image.getAttribute(name))
        if not inner.hasAttribute("viewBox"):
            nested.setAttribute("viewBox", f"0 0 {inner.getAttribute('width')} {inner.getAttribute('height')}")
        else:
            nested.setAttribute("viewBox", inner.getAttribute("viewBox"))
        for child in list(inner.childNodes):
            nested.appendChild(child)
        group = document.createElement("g")
        for name in CARRIED:
            if image.hasAttribute(name):
                group.setAttribute(name, image.getAttribute(name))
        group.appendChild(nested)
        image.parentNode.replaceChild(group, image)
    return root


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source, output = argv[1], argv[2]
    document = minidom.Document()
    try:
        root = inline(source, document, [0], set())
    except (OSError, ValueError) as error:
        sys.stderr.write(f"standalone_svg.py: {error}\n")
        return 1
    with open(output, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(root.toxml())
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
