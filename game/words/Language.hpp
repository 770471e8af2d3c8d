#pragma once

#include <string>

namespace Birdivane
{

// The languages a player can choose in Options: whatever the environment names
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), or one of the catalogues the game ships.
enum class LanguageChoice
{
    Automatic,
    English,
    German,
    Spanish
};

// The language the game's texts are shown in. The texts come from GNU gettext's
// catalogues ("birdivane.mo" below the locale folder, compiled from po/*.po by msgfmt),
// read by the C library's own gettext. English is the texts as the code and the widget
// files hold them. A shipped catalogue that is missing or damaged is named in one line on
// the error stream, and the texts stay English.
class Language
{
public:
    // The catalogues' gettext domain.
    static constexpr const char* domain = "birdivane";

    // Starts gettext on the locale folder found beside the game (or the build's) and
    // applies the language chosen (automatic until the settings say otherwise).
    static void start();

    // Uses the catalogues below `folder` (a test's own), and applies the choice again.
    static void useFolder(const std::string& folder);

    // Chooses a language and applies it at once; later tr() calls answer in it.
    static void choose(LanguageChoice choice);
    static LanguageChoice chosen();

    // The catalogue in force: "en" (no catalogue), "de" or "es".
    static std::string inForce();

    // The catalogue file of a language ("<folder>/de/LC_MESSAGES/birdivane.mo").
    static std::string catalogueFile(const std::string& code);

    // The name the settings file gives a choice ("automatic", "en", "de", "es"), and back.
    static const char* settingName(LanguageChoice choice);
    static bool fromSettingName(const std::string& name, LanguageChoice& choice);

    // The choice as Options shows it: a language by its own name ("Deutsch"), the
    // automatic choice in the language in force.
    static std::string ownName(LanguageChoice choice);

    // The choice after `choice`, in the order Options steps through them.
    static LanguageChoice next(LanguageChoice choice);

    // Counts up whenever the language in force may have changed, so texts built from the
    // catalogue can tell they must be built again.
    static unsigned generation();
};

} // namespace Birdivane
