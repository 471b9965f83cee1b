#!/bin/sh
# Brings the text tables (content/text/*.po) up to the texts the game shows: every tr() call of the
# code and the store catalogue's descriptions. Run it after adding, changing or removing a text,
# then write the words the other tables lack (the build names each one until it has them).
#
#   scripts/update_texts.sh
#
# The template of every text is content/text/undead-wraps.pot. The Chinese table takes each new
# text's own words (the code's Chinese); a table of another language takes it untranslated, or
# with a guess from a text it knew, marked fuzzy until a translator has checked it.
set -eu
cd "$(dirname "$0")/.."
for tool in xgettext msgmerge msgen msgattrib; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install gettext" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The code's texts: the first two arguments of every tr(), the place and the Chinese.
find content game app -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$work/sources"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tr:1c,2 --no-wrap --sort-by-file --add-location=file \
  --files-from="$work/sources" --output="$work/code.pot"
python3 tools/text/texts.py template content/text/undead-wraps.pot "$work/code.pot" \
  content/catalogue/store_items.csv "store: item description"

for table in content/text/*.po; do
  if [ "$(basename "$table")" = zh.po ]; then
    # The first language: a changed text is a new one, whose words are its own.
    msgmerge --quiet --no-wrap --add-location=file --no-fuzzy-matching --output-file="$work/merged.po" "$table" content/text/undead-wraps.pot
    msgen --no-wrap --add-location=file --output-file="$work/merged.po" "$work/merged.po"
  else
    msgmerge --quiet --no-wrap --add-location=file --previous --output-file="$work/merged.po" "$table" content/text/undead-wraps.pot
  fi
  msgattrib --no-wrap --add-location=file --no-obsolete --output-file="$table" "$work/merged.po"
  msgfmt --check --statistics --output-file=/dev/null "$table" 2>&1 | sed "s|^|$table: |"
done
