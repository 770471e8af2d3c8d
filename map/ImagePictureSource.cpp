#include "map/ImagePictureSource.hpp"

#include "map/DecoderMessage.hpp"

#include <SFML/Graphics/Image.hpp>

namespace Quarnel
{

ImagePictureSource::ImagePictureSource(DecoderMessages messages) : messages(messages) {}

bool ImagePictureSource::load(const std::string& key, const std::string& path)
{
    if (sizes.count(key))
        return false;
    sf::Image image;
    bool loaded = false;
    std::string reason;
    if (messages == DecoderMessages::Caught)
        reason = catchDecoderMessage([&] { loaded = image.loadFromFile(path); });
    else
        loaded = image.loadFromFile(path);
    if (!loaded)
    {
        failures[path] = reason;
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

std::string ImagePictureSource::failure(const std::string& path) const
{
    const auto found = failures.find(path);
    return found == failures.end() ? std::string() : found->second;
}

} // namespace Quarnel
