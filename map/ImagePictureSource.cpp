#include "map/ImagePictureSource.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <sstream>

namespace Quarnel
{

bool ImagePictureSource::load(const std::string& key, const std::string& path)
{
    if (sizes.count(key))
        return false;
    // The decoder explains a failure on SFML's error stream; keep it for our report.
    std::ostringstream reason;
    std::streambuf* previous = sf::err().rdbuf(reason.rdbuf());
    sf::Image image;
    const bool loaded = image.loadFromFile(path);
    sf::err().rdbuf(previous);
    if (!loaded)
    {
        std::string text = reason.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        failures[path] = text;
        return false;
    }
    sizes[key] = image.getSize();
    return true;
}

bool ImagePictureSource::has(const std::string& key) const
{
    return sizes.count(key) > 0;
}

sf::Vector2u ImagePictureSource::getSize(const std::string& key) const
{
    const auto found = sizes.find(key);
    return found == sizes.end() ? sf::Vector2u() : found->second;
}

void ImagePictureSource::makeTransparent(const std::string&, sf::Color)
{
    // Only the size matters here.
}

} // namespace Quarnel
