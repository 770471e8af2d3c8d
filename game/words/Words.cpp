#include "game/words/Words.hpp"

#include "game/words/Language.hpp"

#include <libintl.h>

namespace Birdivane
{

const char* tr(const char* english)
{
    // The empty text asks gettext for the catalogue's header, never a translation.
    if (english == nullptr || *english == '\0')
        return english;
    return ::dgettext(Language::domain, english);
}

std::string tr(const std::string& english)
{
    return tr(english.c_str());
}

sf::String shown(const std::string& utf8)
{
    return sf::String::fromUtf8(utf8.begin(), utf8.end());
}

std::string utf8Of(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Birdivane
