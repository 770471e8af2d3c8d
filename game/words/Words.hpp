#pragma once

#include <SFML/System/String.hpp>

#include <string>

// Marks an English text for the catalogue where it is only stored (a table, a constant);
// it is translated where it is shown, with tr(). xgettext collects both N_ and tr.
#define N_(english) english

namespace Birdivane
{

// The text in the language in force (from the catalogue "birdivane"), or the English
// text itself when the catalogue lacks it or the language is English. UTF-8.
const char* tr(const char* english);
std::string tr(const std::string& english);

// A UTF-8 text as the widgets and SFML texts take it (SFML's own conversion from a
// std::string would read it byte by byte and mangle every accented letter).
sf::String shown(const std::string& utf8);

// A widget's or SFML text as UTF-8, the way the catalogue's texts are written.
std::string utf8Of(const sf::String& text);

} // namespace Birdivane
