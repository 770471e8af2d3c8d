// The language in force: it follows LANGUAGE, then LANG, by default; the settings file's
// "language" (written by Options) chooses another and comes back as it was written; a
// shipped catalogue that is missing or damaged leaves the texts English and is named in
// one line. Each case runs in its own process, so each starts gettext afresh.

#include "core/Setting.hpp"
#include "game/settings/SavedSettings.hpp"
#include "game/words/Language.hpp"
#include "game/words/Words.hpp"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using Birdivane::Language;
using Birdivane::LanguageChoice;
using Birdivane::tr;

// A null argument removes the variable instead of leaving it empty. LC_ALL and LC_MESSAGES are
// cleared because both outrank LANG, so a value from the shell that runs the tests would decide
// the language in place of the case's own.
void environment(const char* language, const char* lang)
{
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    if (language)
        ::setenv("LANGUAGE", language, 1);
    else
        ::unsetenv("LANGUAGE");
    if (lang)
        ::setenv("LANG", lang, 1);
    else
        ::unsetenv("LANG");
}

// Everything written on the error stream while it lives.
class ErrorStream
{
public:
    ErrorStream() : previous(sf::err().rdbuf(kept.rdbuf())) {}
    // The old buffer goes back before kept is destroyed; otherwise sf::err() would write into a
    // dead buffer.
    ~ErrorStream() { sf::err().rdbuf(previous); }
    std::string text() const { return kept.str(); }

private:
    // Declared before previous because members are built in this order and the initialiser of
    // previous already uses this buffer.
    std::ostringstream kept;
    std::streambuf* previous;
};

Quarnel::Setting languageSetting()
{
    for (Quarnel::Setting& setting : Birdivane::SavedSettings::table())
        if (setting.name == "language")
            return setting;
    // ADD_FAILURE records the failure but does not stop the case, so the caller checks that apply
    // is set before calling it on this empty setting.
    ADD_FAILURE() << "the settings table has no \"language\"";
    return {};
}

std::filesystem::path scratchFolder(const std::string& name)
{
    // The process number keeps cases that run side by side in separate folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("birdivane-words-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(Language, EnglishWhenTheEnvironmentNamesNoOtherLanguage)
{
    environment(nullptr, "C.UTF-8");
    Language::start();
    EXPECT_EQ(Language::inForce(), "en");
    EXPECT_STREQ(tr("Play"), "Play");
    EXPECT_EQ(tr(std::string("Time: {seconds}")), "Time: {seconds}");
}

TEST(Language, LangChoosesTheCatalogue)
{
    environment(nullptr, "de_DE.UTF-8");
    Language::start();
    EXPECT_EQ(Language::inForce(), "de");
    EXPECT_STREQ(tr("Play"), "Spielen");
    EXPECT_STREQ(tr("Go!"), "Los!");
}

TEST(Language, LanguageComesBeforeLangAndSkipsLanguagesWithoutCatalogue)
{
    // French has no catalogue and is passed over, Spanish comes next and wins, and neither the
    // German after it nor LANG decides.
    environment("fr:es:de", "de_DE.UTF-8");
    Language::start();
    EXPECT_EQ(Language::inForce(), "es");
    EXPECT_STREQ(tr("Play"), "Jugar");
    // Goes through shown and back to UTF-8, so a text read in the wrong encoding would fail on the
    // accented letters.
    EXPECT_EQ(Birdivane::utf8Of(Birdivane::shown(tr("Who plays?"))), "¿Quién juega?");
}

TEST(Language, TheSavedChoiceWinsOverTheEnvironmentAndIsWrittenBack)
{
    environment(nullptr, "es_ES.UTF-8");
    Language::start();
    Quarnel::Setting setting = languageSetting();
    ASSERT_TRUE(setting.apply);
    EXPECT_EQ(setting.current(), "automatic");
    // apply returns an empty string when it accepts the value and a message when it does not.
    EXPECT_EQ(setting.apply("de"), "");
    EXPECT_EQ(Language::chosen(), LanguageChoice::German);
    EXPECT_STREQ(tr("Options"), "Optionen");
    EXPECT_EQ(setting.current(), "de");
    EXPECT_EQ(setting.apply("en"), "");
    EXPECT_STREQ(tr("Options"), "Options");
    // A damaged value changes nothing and says what the file may hold.
    EXPECT_NE(setting.apply("klingon"), "");
    EXPECT_EQ(setting.current(), "en");
    // Giving the choice back to the environment must bring Spanish from LANG into force again, not
    // keep the last language chosen.
    EXPECT_EQ(setting.apply("automatic"), "");
    EXPECT_STREQ(tr("Options"), "Opciones");
}

TEST(Language, OptionsStepsThroughEveryChoiceByItsOwnName)
{
    environment(nullptr, "C.UTF-8");
    Language::start();
    LanguageChoice choice = LanguageChoice::Automatic;
    std::string names;
    // Four steps cover the four choices, and the check after the loop shows that the fourth step
    // leads back to the start.
    for (int i = 0; i < 4; ++i)
    {
        names += Language::ownName(choice) + "|";
        choice = Language::next(choice);
    }
    EXPECT_EQ(choice, LanguageChoice::Automatic);
    EXPECT_EQ(names, "Automatic|English|Deutsch|Español|");
    Language::choose(LanguageChoice::German);
    // The word for the automatic choice is translated, while a language's name stays in that
    // language, so its speakers recognise it whatever is in force.
    EXPECT_EQ(Language::ownName(LanguageChoice::Automatic), "Automatisch");
    EXPECT_EQ(Language::ownName(LanguageChoice::Spanish), "Español");
}

TEST(Language, ADamagedCatalogueFallsBackToEnglishWithOneLineNamingIt)
{
    environment(nullptr, "de_DE.UTF-8");
    const std::filesystem::path folder = scratchFolder("damaged");
    std::filesystem::create_directories(folder / "de" / "LC_MESSAGES");
    std::ofstream(folder / "de" / "LC_MESSAGES" / "birdivane.mo") << "this is no catalogue at all, only some words";
    // Set up before the folder is changed, so a line written by either call below is caught.
    ErrorStream errors;
    Language::useFolder(folder.string());
    Language::choose(LanguageChoice::Automatic);
    EXPECT_EQ(Language::inForce(), "en");
    EXPECT_STREQ(tr("Play"), "Play");
    const std::string file = (folder / "de" / "LC_MESSAGES" / "birdivane.mo").string();
    EXPECT_EQ(errors.text(),
              file + ": the translation catalogue is missing or damaged, so the texts are shown in English\n");
    std::filesystem::remove_all(folder);
}

TEST(Language, AMissingCatalogueFallsBackToEnglishWithOneLineNamingIt)
{
    environment(nullptr, "C.UTF-8");
    const std::filesystem::path folder = scratchFolder("missing");
    ErrorStream errors;
    Language::useFolder(folder.string());
    Language::choose(LanguageChoice::Spanish);
    // The same choice made twice must still give one line, as the expected text below holds it
    // once.
    Language::choose(LanguageChoice::Spanish);
    EXPECT_EQ(Language::inForce(), "en");
    EXPECT_STREQ(tr("Play"), "Play");
    EXPECT_EQ(errors.text(), (folder / "es" / "LC_MESSAGES" / "birdivane.mo").string() +
                                 ": the translation catalogue is missing or damaged, so the texts are shown in English\n");
    std::filesystem::remove_all(folder);
}

} // namespace
