#include "map/ImagePictureSource.hpp"

#include "map/DecoderMessage.hpp"
#include "gui/OutsideFile.hpp"
#include "gui/PictureHeader.hpp"

#include <SFML/Graphics/Image.hpp>

namespace Quarnel
{

ImagePictureSource::ImagePictureSource(DecoderMessages messages) : messages(messages) {}

bool ImagePictureSource::load(const std::string& key, const std::string& path)
{
    if (sizes.count(key))
        return false;
    // A picture the game cannot read, or too large for it, is refused by its first bytes,
    // never decoded.
    std::string bytes;
    std::string fault;
    if (!bgui::OutsideFile::read(path, bgui::OutsideFile::Bounds::picture, bytes, fault))
    {
        failures[path] = fault;
        return false;
    }
    fault = bgui::PictureHeader::bytesFault(bytes);
    if (!fault.empty())
    {
        failures[path] = fault;
        return false;
    }
    sf::Image image;
    bool loaded = false;
    std::string reason;
    const auto decode = [&] { loaded = !bytes.empty() && image.loadFromMemory(bytes.data(), bytes.size()); };
    if (messages == DecoderMessages::Caught)
        reason = catchDecoderMessage(decode);
    else
        decode();
    if (!loaded)
    {
        failures[path] = reason;
        return false;
    }
    // A kind of picture whose header is not read is measured once decoded.
    const std::string decodedTooLarge = bgui::PictureHeader::sizeFault(image.getSize());
    if (!decodedTooLarge.empty())
    {
        failures[path] = decodedTooLarge;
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
