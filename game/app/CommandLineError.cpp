#include "game/app/CommandLineError.hpp"

#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

namespace Birdivane
{

namespace
{

// What follows `marker` in `text`, or "" when it is not there.
std::string after(const std::string& text, const std::string& marker)
{
    const std::size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

// The two options of "A <word> B", or false when the text is not so.
bool twoOptions(const std::string& text, const std::string& word, std::string& first, std::string& second)
{
    const std::string middle = " " + word + " ";
    const std::size_t at = text.find(middle);
    if (at == std::string::npos)
        return false;
    first = text.substr(0, at);
    second = text.substr(at + middle.size());
    return true;
}

} // namespace

std::string CommandLineError::said(const CLI::ParseError& error)
{
    const std::string english = error.what();
    std::string first;
    std::string second;
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
    {
        std::string extras = after(english, "expected: ");
        if (!extras.empty() && extras.front() == '[' && extras.back() == ']')
            extras = extras.substr(1, extras.size() - 2);
        return fillIn(tr("the game has no option {arguments}"), "arguments", extras.empty() ? english : extras);
    }
    if (dynamic_cast<const CLI::RequiresError*>(&error) && twoOptions(english, "requires", first, second))
        return fillIn(fillIn(tr("{option} needs {other} too"), "option", first), "other", second);
    if (dynamic_cast<const CLI::ExcludesError*>(&error) && twoOptions(english, "excludes", first, second))
        return fillIn(fillIn(tr("{option} cannot be given with {other}"), "option", first), "other", second);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
    {
        // "--course: 1 required FILE missing" and the like: the option lacks its value.
        const std::size_t colon = english.find(':');
        if (colon != std::string::npos && english.find("missing") != std::string::npos)
            return fillIn(tr("{option} needs a value after it"), "option", english.substr(0, colon));
    }
    // Our own checks (a port, an address, a count) are already in the player's language.
    return english;
}

} // namespace Birdivane
