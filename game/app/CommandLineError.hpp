#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace Birdivane
{

// What was wrong with a command line, in the player's language: the options the parser
// names are kept, its English words around them are the game's own.
class CommandLineError
{
public:
    // The parser's complaint as the game says it.
    static std::string said(const CLI::ParseError& error);
};

} // namespace Birdivane
