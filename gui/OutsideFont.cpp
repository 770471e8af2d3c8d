#include "gui/OutsideFont.hpp"

#include "gui/OutsideFile.hpp"

namespace bgui
{

namespace
{

struct FontWithBytes
{
    std::string bytes;
    sf::Font font;
};

} // namespace

std::shared_ptr<const sf::Font> OutsideFont::load(const std::string& path, std::string& fault)
{
    auto held = std::make_shared<FontWithBytes>();
    if (!OutsideFile::read(path, OutsideFile::Bounds::font, held->bytes, fault))
        return nullptr;
    if (held->bytes.empty() || !held->font.loadFromMemory(held->bytes.data(), held->bytes.size()))
        return nullptr;
    // The font shares its holder's life, so its bytes outlive it.
    return std::shared_ptr<const sf::Font>(held, &held->font);
}

} // namespace bgui
