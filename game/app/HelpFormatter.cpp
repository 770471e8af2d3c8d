#include "game/app/HelpFormatter.hpp"

#include "game/words/Words.hpp"

namespace Birdivane
{

namespace
{

// The least room between an option's name and its description on one line.
constexpr std::size_t descriptionGap = 2;
// How far the help indents an option's name.
constexpr std::size_t nameIndent = 2;

} // namespace

HelpFormatter::HelpFormatter()
{
    label("Usage", tr("Usage"));
    label("OPTIONS", tr("OPTIONS"));
    label("Needs", tr("Needs"));
    label("Excludes", tr("Excludes"));
    label("REQUIRED", tr("REQUIRED"));
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const
{
    const std::string name = make_option_name(option, positional) + make_option_opts(option);
    if (nameIndent + name.size() + descriptionGap <= get_column_width())
        return CLI::Formatter::make_option(option, positional);
    return std::string(nameIndent, ' ') + name + "\n" + std::string(get_column_width(), ' ') +
           make_option_desc(option) + "\n";
}

} // namespace Birdivane
