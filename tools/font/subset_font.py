#!/usr/bin/env python3
"""Cuts the game's font down to the characters its texts use.

    subset_font.py FONT OUTPUT SOURCE...

FONT is a TrueType file or collection (its first face is used). The characters kept are printable
ASCII (every number the game draws at run time, its counters' signs and any Latin text) and every
character of the texts in SOURCE: the string literals of C++ files and every cell of other files
(the catalogue). A text character the font has no glyph for stops the build with the file, line
and character, since the game would draw it as a blank box.
"""

import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}

# A C++ string literal (with an optional encoding prefix), a character literal or a comment; the
# comments and character literals are matched only to be skipped.
CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)


def texts_of(path):
    """Yields (line, text) for every text the file holds."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    if path.endswith((".cpp", ".h")):
        for m in CPP_TOKEN.finditer(source):
            if m.group(1):
                yield source.count("\n", 0, m.start()) + 1, m.group(1)
    else:
        for number, line in enumerate(source.splitlines(), start=1):
            yield number, line


def used_characters(sources):
    """Every character outside ASCII with the first place it is used: {char: (file, line)}."""
    first_use = {}
    for path in sources:
        for line, text in texts_of(path):
            for ch in text:
                if ord(ch) >= 0x80 and ch.isprintable() and ch not in first_use:
                    first_use[ch] = (path, line)
    return first_use


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    font_path, output, sources = argv[1], argv[2], argv[3:]
    first_use = used_characters(sources)

    font = TTFont(font_path, fontNumber=0)
    has_glyph = font.getBestCmap()
    missing = sorted((where, ch) for ch, where in first_use.items() if ord(ch) not in has_glyph)
    for (path, line), ch in missing:
        sys.stderr.write(f"{path}:{line}: the font {font_path} has no glyph for '{ch}' (U+{ord(ch):04X})\n")
    if missing:
        return 1

    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    options.recalc_bounds = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in PRINTABLE_ASCII | set(first_use)])
    subsetter.subset(font)
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
