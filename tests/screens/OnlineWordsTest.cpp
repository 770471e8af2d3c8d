// The online session's English words shown in the player's language: the reasons and
// notes the game knows, with their names and numbers kept, and a text it does not know
// shown as it came.

#include "game/menu/OnlineWords.hpp"
#include "game/words/Language.hpp"

#include <gtest/gtest.h>

#include <string>

using Birdivane::OnlineWords;

namespace
{

// When note is true the text goes through OnlineWords::note, otherwise through
// OnlineWords::reason. Equal english and german mark a text that must come back untranslated.
struct WordsCase
{
    bool note;
    const char* english;
    const char* german;
};

void PrintTo(const WordsCase& c, std::ostream* out)
{
    *out << c.english;
}

// A note can carry a reason after its colon, and both parts are translated: "Bo left: the course
// Town is missing" changes on either side while Bo and Town stay. "Joe the joined" holds a word of
// another note inside a name, which must not be taken for that note.
const WordsCase wordsCases[] = {
    {false, "the match is full", "das Spiel ist voll"},
    {false, "the host plays version 0.9.1, this machine 0.9.0",
     "der Host spielt Version 0.9.1, dieser Rechner 0.9.0"},
    {false, "the course Birdie Meadow is missing", "der Platz Birdie Meadow fehlt"},
    {false, "cannot listen on 0.0.0.0:47113 (is the port in use?)",
     "kann nicht auf 0.0.0.0:47113 lauschen (ist der Port belegt?)"},
    {false, "cannot find no.such.host", "no.such.host nicht gefunden"},
    {false, "a reason from a newer host", "a reason from a newer host"},
    {true, "Bo joined", "Bo ist beigetreten"},
    {true, "Bo left", "Bo ist gegangen"},
    {true, "Bo left: the course Town is missing", "Bo ist gegangen: der Platz Town fehlt"},
    {true, "a machine was refused: the match is full", "a machine wurde abgelehnt: das Spiel ist voll"},
    {true, "Joe the joined was refused: the match has already started",
     "Joe the joined wurde abgelehnt: das Spiel hat schon begonnen"},
    {false, "the host dropped this machine: it stopped answering",
     "der Host hat diesen Rechner entfernt: er antwortete nicht mehr"},
    {true, "Cy left: its inputs stopped coming", "Cy ist gegangen: seine Eingaben kamen nicht mehr an"},
    {true, "something new happened", "something new happened"},
};

class OnlineWordsIn : public ::testing::TestWithParam<WordsCase>
{
protected:
    // The chosen language outlasts a test, so it is put back even after a failed check, before
    // another test reads English words.
    void TearDown() override { Birdivane::Language::choose(Birdivane::LanguageChoice::English); }
};

} // namespace

TEST_P(OnlineWordsIn, GermanKeepTheirNamesAndNumbers)
{
    const WordsCase& c = GetParam();
    Birdivane::Language::choose(Birdivane::LanguageChoice::English);
    EXPECT_EQ(c.note ? OnlineWords::note(c.english) : OnlineWords::reason(c.english), c.english);
    // The same text is asked for again after the switch, so the answer has to follow the language
    // of the moment, not the one from the first call.
    Birdivane::Language::choose(Birdivane::LanguageChoice::German);
    EXPECT_EQ(c.note ? OnlineWords::note(c.english) : OnlineWords::reason(c.english), c.german);
}

INSTANTIATE_TEST_SUITE_P(Texts, OnlineWordsIn, ::testing::ValuesIn(wordsCases));
