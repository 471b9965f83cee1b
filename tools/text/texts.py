#!/usr/bin/env python3
"""The game's text tables: from the code to the PO files, and from the PO files to the program.

    texts.py template OUTPUT.pot CODE.pot CATALOGUE.csv CONTEXT
        The template of every text the game shows: the texts xgettext found in the code (CODE.pot,
        each a `tr(context, source)` call) and the descriptions of the store catalogue (the last
        three fields of each item, shown at CONTEXT).
    texts.py compile TEMPLATE.pot OUTPUT.inc LANGUAGE.po...
        Checks every table against the template and writes them as C++ for the program, the first
        table first. A text a table lacks (or holds only as a fuzzy guess), a text the game no
        longer shows, or words whose places ("{name}") differ from the source's stop the build,
        naming the table, the text and where the code shows it.
"""

import csv
import os
import re
import sys

PLACE = re.compile(r"\{[A-Za-z_][A-Za-z_0-9]*\}")


class Entry:
    def __init__(self):
        self.context = None
        self.source = ""
        self.words = ""
        self.references = []
        self.comments = []
        self.fuzzy = False
        self.line = 0

    def key(self):
        return (self.context or "", self.source)


def unquote(text, path, number):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise SystemExit(f"{path}:{number}: a PO string must be quoted: {text}")
    body, out, i = text[1:-1], [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file (the header and obsolete entries left out)."""
    entries, entry, field = [], Entry(), None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()

    def finish():
        nonlocal entry, field
        if field is not None and entry.source:
            entries.append(entry)
        entry, field = Entry(), None

    for number, line in enumerate(lines, start=1):
        stripped = line.strip()
        if not stripped:
            finish()
            continue
        if stripped.startswith("#~"):
            continue
        if stripped.startswith("#"):
            if field is not None and field != "comment":
                finish()
            if stripped.startswith("#:"):
                entry.references += stripped[2:].split()
            elif stripped.startswith("#,"):
                entry.fuzzy = entry.fuzzy or "fuzzy" in [flag.strip() for flag in stripped[2:].split(",")]
            elif stripped.startswith("#."):
                entry.comments.append(stripped[2:].strip())
            continue
        for keyword in ("msgctxt", "msgid_plural", "msgid", "msgstr"):
            if stripped.startswith(keyword + " ") or stripped.startswith(keyword + "["):
                if keyword == "msgctxt" or (keyword == "msgid" and field not in (None, "msgctxt")):
                    if field not in (None, "msgctxt"):
                        finish()
                value = stripped[stripped.index('"'):]
                if keyword == "msgid":
                    entry.line = entry.line or number
                field = keyword
                text = unquote(value, path, number)
                if keyword == "msgctxt":
                    entry.context = text
                    entry.line = number
                elif keyword == "msgid":
                    entry.source = text
                elif keyword == "msgstr":
                    entry.words = text
                break
        else:
            if stripped.startswith('"') and field in ("msgctxt", "msgid", "msgstr"):
                text = unquote(stripped, path, number)
                if field == "msgctxt":
                    entry.context += text
                elif field == "msgid":
                    entry.source += text
                else:
                    entry.words += text
            elif not stripped.startswith('"'):
                raise SystemExit(f"{path}:{number}: not a line of a PO file: {line}")
    finish()
    return entries


def quote(text):
    """A PO string: one line per line of the text, as xgettext writes long texts."""
    def one(part):
        return '"' + part.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\n", "\\n") + '"'
    parts = text.split("\n")
    pieces = [p + "\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    if len(pieces) <= 1:
        return one(text)
    return '""\n' + "\n".join(one(p) for p in pieces)


HEADER = '''# The texts Undead Wraps shows: made by tools/text/texts.py (scripts/update_texts.sh) from
# the code's tr() calls and the store catalogue. Do not edit: the tables are content/text/*.po.
msgid ""
msgstr ""
"Project-Id-Version: undead-wraps\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
'''


def write_template(path, entries):
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEADER)
        for e in entries:
            f.write("\n")
            for c in e.comments:
                f.write(f"#. {c}\n")
            if e.references:
                f.write("#: " + " ".join(e.references) + "\n")
            if e.context is not None:
                f.write(f"msgctxt {quote(e.context)}\n")
            f.write(f"msgid {quote(e.source)}\n")
            f.write('msgstr ""\n')


def template(argv):
    output, code_pot, catalogue, context = argv
    entries = read_po(code_pot)
    for e in entries:
        if e.context is None or e.context == "":
            raise SystemExit(f"{e.references[0] if e.references else code_pot}: a text needs a place: tr(\"where\", \"{e.source}\")")
    known = {e.key(): e for e in entries}
    with open(catalogue, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    where = os.path.relpath(catalogue, os.getcwd()) if os.path.isabs(catalogue) else catalogue
    for number, row in enumerate(rows[1:], start=2):
        for field in row[6:9]:
            if not field:
                continue
            key = (context, field)
            if key in known:
                known[key].references.append(f"{where}:{number}")
                continue
            e = Entry()
            e.context, e.source, e.references = context, field, [f"{where}:{number}"]
            e.comments = [f"The store's description of {row[1]}."]
            known[key] = e
            entries.append(e)
    write_template(output, entries)
    return 0


def cpp(text):
    """A C++ string literal of UTF-8 text (octal escapes cannot swallow what follows)."""
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            out.append("\\%03o" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def describe(key):
    context, source = key
    return f'"{source}" (msgctxt "{context}")'.replace("\n", "\\n")


def compile_tables(argv):
    template_path, output, tables = argv[0], argv[1], argv[2:]
    wanted = read_po(template_path)
    problems = []
    languages = []
    for path in tables:
        code = os.path.splitext(os.path.basename(path))[0]
        have = {}
        for e in read_po(path):
            have[e.key()] = e
        for w in wanted:
            shown_at = w.references[0] if w.references else "?"
            e = have.get(w.key())
            if e is None or not e.words:
                problems.append(f"{path}: no words for {describe(w.key())}, shown at {shown_at}")
            elif e.fuzzy:
                problems.append(f"{path}:{e.line}: only a guess (fuzzy) for {describe(w.key())}: check it and drop the flag")
            elif sorted(PLACE.findall(e.words)) != sorted(PLACE.findall(w.source)):
                problems.append(f"{path}:{e.line}: the words for {describe(w.key())} must hold the places "
                                f"{sorted(set(PLACE.findall(w.source))) or 'none'} of the source")
        keys = {w.key() for w in wanted}
        for key, e in have.items():
            if key not in keys:
                problems.append(f"{path}:{e.line}: {describe(key)} is no longer shown by the game (scripts/update_texts.sh drops it)")
        languages.append((code, [(w.key(), have[w.key()].words) for w in wanted if w.key() in have]))
    if problems:
        for p in problems:
            sys.stderr.write(p + "\n")
        sys.stderr.write("Every text needs words in every table: scripts/update_texts.sh brings the tables up to the code.\n")
        return 1
    with open(output, "w", encoding="utf-8") as f:
        f.write("// Made by tools/text/texts.py from content/text/*.po: the text tables, the first language first.\n")
        for code, texts in languages:
            name = "k" + code.capitalize() + "Texts"
            f.write(f"constexpr TextEntry {name}[] = {{\n")
            for (context, source), words in texts:
                f.write(f"    {{{cpp(context)}, {cpp(source)}, {cpp(words)}}},\n")
            f.write("};\n")
        f.write("constexpr TextLanguage kLanguages[] = {\n")
        for code, _ in languages:
            f.write(f'    {{"{code}", k{code.capitalize()}Texts, std::size(k{code.capitalize()}Texts)}},\n')
        f.write("};\n")
    return 0


def main(argv):
    commands = {"template": (template, 4), "compile": (compile_tables, None)}
    if len(argv) < 2 or argv[1] not in commands:
        sys.stderr.write(__doc__)
        return 2
    command, count = commands[argv[1]]
    args = argv[2:]
    if (count is not None and len(args) != count) or (count is None and len(args) < 3):
        sys.stderr.write(__doc__)
        return 2
    return command(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
