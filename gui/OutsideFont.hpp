#pragma once

#include <SFML/Graphics/Font.hpp>

#include <memory>
#include <string>

namespace bgui
{

// A font read from an outside file through OutsideFile: SFML reads a font's bytes each
// time it draws a new letter, so the bytes are kept with the font for as long as it lives.
class OutsideFont
{
public:
    // The font of the file at `path`, or null with `fault` naming the file and why ("" when
    // only the decoder refused it: it has said why on the error stream).
    static std::shared_ptr<const sf::Font> load(const std::string& path, std::string& fault);
};

} // namespace bgui
