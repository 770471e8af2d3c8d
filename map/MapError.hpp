#pragma once

#include <stdexcept>
#include <string>

namespace Quarnel
{

// A map the game refuses. what() is one line: "file:line: place: fault" (the line is
// left out when unknown), for the playing screen and the map checker to show as is.
class MapError : public std::runtime_error
{
public:
    // A fault at a line of a file; either may be unknown (empty file, line 0).
    MapError(const std::string& file, int line, const std::string& fault);

    // The file the fault is in, as the loader opened it.
    const std::string& getFile() const { return file; }

    // The line of the fault in that file, or 0.
    int getLine() const { return line; }

    // How messages name a place: kind "layer" and name "Ground" give: layer "Ground".
    // A name of more than 40 bytes is quoted cut short, ending in "...".
    static std::string place(const std::string& kind, const std::string& name);

    // A text of the map quoted in a message: "text", cut short like a place's name.
    static std::string quote(const std::string& text);

    // The fault without file and line.
    const std::string& getFault() const { return fault; }

private:
    std::string file;
    int line;
    std::string fault;
};

} // namespace Quarnel
