#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace Birdivane
{

// The command line's help in the player's language: its headings and the words "Needs"
// and "Excludes" translated, and an option whose name and conditions reach the column of
// descriptions given its description on a line of its own instead of running into it.
class HelpFormatter : public CLI::Formatter
{
public:
    // A formatter with the translated labels of the language in force.
    HelpFormatter();

    // One option's lines of the help.
    std::string make_option(const CLI::Option* option, bool positional) const override;
};

} // namespace Birdivane
