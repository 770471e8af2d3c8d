/*
 * Decodes pictures only to remember their sizes by key; a failed one leaves no entry, so has()
 * stays false for it.
 */
#include "game/CoursePictureSource.hpp"

#include <SFML/Graphics/Image.hpp>

namespace Birdivane
{

bool CoursePictureSource::load(const std::string& key, const std::string& path)
{
    if (sizes.count(key))
        return false;
    sf::Image image;
    if (!image.loadFromFile(path))
    {
        // Later failures leave this alone, so the path reported is the earliest broken picture.
        if (firstFailure.empty())
            firstFailure = path;
        return false;
    }
    sizes[key] = image.getSize();
    return true;
}

bool CoursePictureSource::has(const std::string& key) const
{
    return sizes.count(key) > 0;
}

sf::Vector2u CoursePictureSource::getSize(const std::string& key) const
{
    const auto found = sizes.find(key);
    // An unknown key gives 0 x 0.
    return found == sizes.end() ? sf::Vector2u() : found->second;
}

void CoursePictureSource::makeTransparent(const std::string&, sf::Color)
{
    // Only the size matters for the check.
}

} // namespace Birdivane
