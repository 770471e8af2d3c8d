#include "game/words/Language.hpp"

#include "core/SpokenText.hpp"
#include "game/words/Words.hpp"

#include <SFML/System/Err.hpp>

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

// glibc's count of catalogue changes: counting it up makes gettext look again at LANGUAGE
// (the documented way for programs that switch language while they run).
extern "C" int _nl_msg_cat_cntr;

namespace Birdivane
{

namespace
{

// The languages the game ships a catalogue for, besides English.
const char* const shippedLanguages[] = {"de", "es"};

struct State
{
    bool started = false;
    std::string folder;
    LanguageChoice choice = LanguageChoice::Automatic;
    std::string inForce = "en";
    // The environment as the game found it, before LANGUAGE was set for gettext.
    std::vector<std::string> environmentWants;
    std::set<std::string> reported;
    unsigned generation = 0;
};

State& state()
{
    static State kept;
    return kept;
}

// "de_AT.UTF-8@euro" -> "de"; "C" and "POSIX" -> "en".
std::string languageCode(const std::string& name)
{
    const std::string code = name.substr(0, name.find_first_of("_.@"));
    if (code == "C" || code == "POSIX")
        return "en";
    return code;
}

// What the environment asks for, most wanted first: LANGUAGE's list, then the first of
// LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> readEnvironment()
{
    std::vector<std::string> wants;
    if (const char* list = std::getenv("LANGUAGE"); list && *list)
    {
        std::string rest = list;
        while (!rest.empty())
        {
            const std::size_t colon = rest.find(':');
            const std::string entry = rest.substr(0, colon);
            if (!entry.empty())
                wants.push_back(languageCode(entry));
            rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
        {
            wants.push_back(languageCode(value));
            break;
        }
    return wants;
}

bool isShipped(const std::string& code)
{
    for (const char* shipped : shippedLanguages)
        if (code == shipped)
            return true;
    return false;
}

void setLanguage(const std::string& code)
{
    ::setenv("LANGUAGE", code.c_str(), 1);
    ++_nl_msg_cat_cntr;
}

// Whether the language's catalogue is there and gettext could read it: a read catalogue
// answers the empty text with its header.
bool catalogueLoads(const std::string& code)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(Language::catalogueFile(code), error))
        return false;
    setLanguage(code);
    const char* header = ::dgettext(Language::domain, "");
    return header != nullptr && *header != '\0';
}

std::string findFolder()
{
    std::error_code error;
    // Beside the game (its build folder), below the installed data folder's share/, or
    // the build's own (tests run from another folder).
    for (const char* candidate : {"locale", "../../locale", BIRDIVANE_BUILD_LOCALE})
        if (std::filesystem::is_directory(candidate, error))
            return std::filesystem::absolute(candidate, error).lexically_normal().string();
    return std::filesystem::absolute("locale", error).string();
}

void apply()
{
    State& kept = state();
    std::vector<std::string> wants;
    if (kept.choice == LanguageChoice::Automatic)
        wants = kept.environmentWants;
    else
        wants = {Language::settingName(kept.choice)};

    std::string chosen = "en";
    for (const std::string& code : wants)
    {
        if (code == "en")
            break;
        if (!isShipped(code))
            continue;
        if (catalogueLoads(code))
            chosen = code;
        else if (kept.reported.insert(Language::catalogueFile(code)).second)
            sf::err() << Language::catalogueFile(code)
                      << ": the translation catalogue is missing or damaged, so the texts are shown in English"
                      << std::endl;
        break;
    }
    // English is no catalogue at all: gettext then answers every text with itself.
    setLanguage(chosen);
    kept.inForce = chosen;
    ++kept.generation;
}

void startOnce()
{
    State& kept = state();
    if (kept.started)
        return;
    kept.started = true;
    kept.environmentWants = readEnvironment();
    // gettext ignores LANGUAGE while the messages locale is "C"; C.UTF-8 is on every
    // Debian system and changes nothing but that.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
        std::setlocale(LC_MESSAGES, "C.utf8");
    if (kept.folder.empty())
        kept.folder = findFolder();
    ::bindtextdomain(Language::domain, kept.folder.c_str());
    ::bind_textdomain_codeset(Language::domain, "UTF-8");
    // The layers below the game say their player-facing texts through the same catalogue.
    Quarnel::spokenTextLookup() = static_cast<const char* (*)(const char*)>(&tr);
}

} // namespace

void Language::start()
{
    startOnce();
    apply();
}

void Language::useFolder(const std::string& folder)
{
    startOnce();
    state().folder = folder;
    ::bindtextdomain(domain, folder.c_str());
    apply();
}

void Language::choose(LanguageChoice choice)
{
    startOnce();
    state().choice = choice;
    apply();
}

LanguageChoice Language::chosen()
{
    return state().choice;
}

std::string Language::inForce()
{
    return state().inForce;
}

std::string Language::catalogueFile(const std::string& code)
{
    return state().folder + "/" + code + "/LC_MESSAGES/" + domain + ".mo";
}

const char* Language::settingName(LanguageChoice choice)
{
    switch (choice)
    {
    case LanguageChoice::English:
        return "en";
    case LanguageChoice::German:
        return "de";
    case LanguageChoice::Spanish:
        return "es";
    default:
        return "automatic";
    }
}

bool Language::fromSettingName(const std::string& name, LanguageChoice& choice)
{
    for (LanguageChoice each :
         {LanguageChoice::Automatic, LanguageChoice::English, LanguageChoice::German, LanguageChoice::Spanish})
        if (name == settingName(each))
        {
            choice = each;
            return true;
        }
    return false;
}

std::string Language::ownName(LanguageChoice choice)
{
    // Each language by its own name, in every language.
    switch (choice)
    {
    case LanguageChoice::English:
        return "English";
    case LanguageChoice::German:
        return "Deutsch";
    case LanguageChoice::Spanish:
        return "Español";
    default:
        return tr("Automatic");
    }
}

LanguageChoice Language::next(LanguageChoice choice)
{
    switch (choice)
    {
    case LanguageChoice::Automatic:
        return LanguageChoice::English;
    case LanguageChoice::English:
        return LanguageChoice::German;
    case LanguageChoice::German:
        return LanguageChoice::Spanish;
    default:
        return LanguageChoice::Automatic;
    }
}

unsigned Language::generation()
{
    return state().generation;
}

} // namespace Birdivane
