// The catalogues in po/: the template lists every text the code and the widget files hold
// (made again by tools/update-catalogues.sh, which must find nothing new), each language
// translates every one of them (not fuzzy, not empty) and keeps its "{slot}"s, and the
// fonts the game draws with hold every character of every translation.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::string sourceDir = BIRDIVANE_SOURCE_DIR;
// Each code is also a file name: "de" stands for po/de.po. A code added here puts its catalogue
// under both the translation and the font test.
const char* const languages[] = {"de", "es"};

struct Entry
{
    std::string text;
    bool fuzzy = false;
};

// Drops the first and last character without looking at them, so callers pass text that runs from
// the opening quote to the closing one.
std::string unquote(const std::string& quoted)
{
    // Escapes are kept as they stand: both sides of a comparison keep them alike.
    return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string();
}

// msgid -> msgstr of a .po or .pot text (the header, msgid "", left out). Only the plain
// form the project writes: no plurals or contexts.
std::map<std::string, Entry> readCatalogue(std::istream& in)
{
    std::map<std::string, Entry> entries;
    // `into` points at whichever of id and str was opened last, so that a continuation line, which
    // is only a quoted string, is added to the right one.
    std::string line, id, str, *into = nullptr;
    bool fuzzy = false, any = false;
    // Stores the entry read so far and resets everything for the next. Whether the id is empty can
    // be judged only here: a long text also starts with msgid "" and gets its words from the lines
    // that follow, while the header's id stays empty to the end.
    auto finish = [&] {
        if (any && !id.empty())
            entries[id] = {str, fuzzy};
        id.clear();
        str.clear();
        fuzzy = false;
        any = false;
        into = nullptr;
    };
    while (std::getline(in, line))
    {
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos)
            fuzzy = true;
        else if (line.rfind("msgid ", 0) == 0)
        {
            // The fuzzy flag stands on a line above its msgid, so it has already been read when
            // finish() clears it; it is carried over to the entry that starts here.
            const bool wasFuzzy = fuzzy;
            finish();
            fuzzy = wasFuzzy;
            any = true;
            id = unquote(line.substr(6));
            into = &id;
        }
        else if (line.rfind("msgstr ", 0) == 0)
        {
            str = unquote(line.substr(7));
            into = &str;
        }
        else if (!line.empty() && line[0] == '"' && into)
            *into += unquote(line);
        else if (line.empty())
            finish();
    }
    // The last entry may have no blank line after it, so it is stored here. After a blank line
    // this call does nothing, as `any` is false.
    finish();
    return entries;
}

// An unreadable file fails the test but does not stop it: the caller goes on with an empty map.
std::map<std::string, Entry> readFile(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path << " cannot be read";
    return readCatalogue(in);
}

// A set, so a translation may put its slots in another order or repeat one; only a lost, added or
// renamed slot makes the sets differ. Names are lower-case letters only.
std::set<std::string> slotsOf(const std::string& text)
{
    std::set<std::string> slots;
    static const std::regex slot("\\{[a-z]+\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it)
        slots.insert(it->str());
    return slots;
}

// The code points of a UTF-8 text (its escapes \n, \" and \\ count as what they stand for).
std::vector<char32_t> codePoints(const std::string& text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\' && i + 1 < text.size())
        {
            if (text[i + 1] != 'n')
                points.push_back(static_cast<unsigned char>(text[i + 1]));
            i += 2;
            continue;
        }
        // The lead byte tells the length, and the mask keeps its payload bits; each following byte
        // adds six more. For C3 A4 the length is 2, C3 & 1F gives 3, and 3 << 6 | 24 gives E4, the
        // letter ä.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

TEST(Catalogues, TheTemplateListsEveryTextOfTheCodeAndTheWidgetFiles)
{
    // The script's standard output is parsed as a template below, so its messages on the error
    // stream are kept out of it.
    const std::string command = "sh " + sourceDir + "/tools/update-catalogues.sh check 2>/dev/null";
    // The deleter closes the pipe on every way out, including the early return of a failed ASSERT.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string made;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        made.append(buffer.data(), got);
    std::istringstream in(made);
    const auto fresh = readCatalogue(in);
    const auto kept = readFile(sourceDir + "/po/birdivane.pot");
    // If the script printed nothing, the first loop below would have nothing to check; the lower
    // bound ends the test here with a clearer message.
    ASSERT_GT(fresh.size(), 150u) << "xgettext found too few texts";
    for (const auto& [id, entry] : fresh)
        EXPECT_TRUE(kept.count(id)) << "po/birdivane.pot lacks \"" << id
                                    << "\": run tools/update-catalogues.sh and translate it";
    for (const auto& [id, entry] : kept)
        EXPECT_TRUE(fresh.count(id)) << "po/birdivane.pot still lists \"" << id << "\", which nothing shows any more";
}

TEST(Catalogues, EveryLanguageTranslatesEveryTextAndKeepsItsSlots)
{
    const auto wanted = readFile(sourceDir + "/po/birdivane.pot");
    for (const char* language : languages)
    {
        const std::string file = sourceDir + "/po/" + language + ".po";
        SCOPED_TRACE(file);
        const auto catalogue = readFile(file);
        // Goes through the template's texts, so an entry that only the language file holds is not
        // looked at.
        for (const auto& [id, unused] : wanted)
        {
            const auto found = catalogue.find(id);
            if (found == catalogue.end())
            {
                // There is no entry to inspect, so the other checks are skipped, but the loop goes
                // on and one run names every text that is lacking.
                ADD_FAILURE() << "lacks \"" << id << "\"";
                continue;
            }
            EXPECT_FALSE(found->second.text.empty()) << "\"" << id << "\" is not translated";
            EXPECT_FALSE(found->second.fuzzy) << "\"" << id << "\" is only a guess (fuzzy)";
            EXPECT_EQ(slotsOf(found->second.text), slotsOf(id)) << "\"" << id << "\" -> \"" << found->second.text << "\"";
            // Counts the two characters backslash and n, since unquote() leaves escapes as
            // written. Stepping on by 2 passes the pair just found: "a\nb\n" counts 2.
            const auto breaks = [](const std::string& text) {
                std::size_t count = 0;
                for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2))
                    ++count;
                return count;
            };
            EXPECT_EQ(breaks(found->second.text), breaks(id)) << "\"" << id << "\" changes its number of lines";
        }
    }
}

TEST(Catalogues, TheFontsHoldEveryCharacterOfEveryTranslation)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* font : {"fonts/LuckiestGuy.ttf", "fonts/arial.ttf", "assets/LuckiestGuy.ttf"})
    {
        FT_Face face = nullptr;
        const std::string path = sourceDir + "/" + font;
        // FreeType selects a Unicode character map by itself when the font has one, so code points
        // can be looked up directly below; glyph index 0 means the font lacks the character.
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
        for (const char* language : languages)
            for (const auto& [id, entry] : readFile(sourceDir + "/po/" + language + ".po"))
                for (const char32_t point : codePoints(entry.text))
                    EXPECT_NE(FT_Get_Char_Index(face, point), 0u)
                        << path << " has no U+" << std::hex << static_cast<unsigned>(point) << " of \"" << entry.text
                        << "\" (" << language << ")";
        // Each face belongs to the library, so it is released before FT_Done_FreeType ends the
        // library itself.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

} // namespace
