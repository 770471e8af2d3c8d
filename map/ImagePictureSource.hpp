#pragma once

#include "map/PictureSource.hpp"

#include <map>
#include <string>

namespace Quarnel
{

// Pictures checked by decoding them, without a window: the map checker reads a map
// exactly as the game would but makes no textures. Remembers each key's size and path.
class ImagePictureSource : public PictureSource
{
public:
    // What happens to a decoder's complaint on SFML's error stream.
    enum class DecoderMessages
    {
        Caught,   // kept as the picture's failure reason, for the map's own message
        LeftAlone // not touched: the stream's buffer belongs to the frame loop's thread, so a
                  // reader on another thread must not swap it
    };

    // A source that catches decoder messages, or leaves them alone off the main thread.
    explicit ImagePictureSource(DecoderMessages messages = DecoderMessages::Caught);

    bool load(const std::string& key, const std::string& path) override;
    bool has(const std::string& key) const override;
    sf::Vector2u getSize(const std::string& key) const override;
    void makeTransparent(const std::string& key, sf::Color colour) override;
    std::string failure(const std::string& path) const override;

private:
    DecoderMessages messages;
    std::map<std::string, sf::Vector2u> sizes;
    std::map<std::string, std::string> failures; // path -> decoder's reason
};

} // namespace Quarnel
