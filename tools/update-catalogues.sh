#!/bin/sh
# Makes po/birdivane.pot again from every text a player reads, and merges it into each
# language's catalogue (new texts arrive there untranslated, for the translator):
#   - the code's texts, marked tr("...") where shown or N_("...") where only stored
#     (and Quarnel::spoken("...") in the layers below the game);
#   - every Text = "..." of the widget files in assets/GUIs/ (they keep English; the
#     panel loader translates them as it loads them).
# "check" instead writes the template to stdout and changes nothing (the catalogue test
# compares it with po/birdivane.pot).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The widget files' texts, as C strings xgettext can read (their escapes are C's), each
# line naming the file and line it came from.
for file in assets/GUIs/*.txt; do
    awk -v file="$file" '{
        line = $0
        while (match(line, /Text[ \t]*=[ \t]*"([^"\\]|\\.)*"/)) {
            text = substr(line, RSTART, RLENGTH)
            sub(/^Text[ \t]*=[ \t]*/, "", text)
            if (text != "\"\"")
                printf "#line %d \"%s\"\nN_(%s);\n", NR, file, text
            line = substr(line, RSTART + RLENGTH)
        }
    }' "$file"
done > "$work/widget-texts.cpp"

find core game -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort > "$work/files"
echo "$work/widget-texts.cpp" >> "$work/files"
xgettext --from-code=UTF-8 --language=C++ -k --keyword=tr --keyword=N_ --keyword=spoken --flag=tr:1:no-c-format --flag=N_:1:no-c-format --flag=spoken:1:no-c-format --sort-by-file \
    --no-wrap --package-name=Birdivane --msgid-bugs-address="the Birdivane issue tracker" --add-comments=TRANSLATORS: \
    --files-from="$work/files" -o "$work/birdivane.pot"
# Where a widget text came from, by its own file rather than the scratch file.
sed -i "s|$work/widget-texts.cpp|assets/GUIs|" "$work/birdivane.pot"

if [ "${1:-}" = check ]; then
    cat "$work/birdivane.pot"
    exit 0
fi
cp "$work/birdivane.pot" po/birdivane.pot
for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" po/birdivane.pot
done
