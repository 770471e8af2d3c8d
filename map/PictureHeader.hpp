#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

namespace Quarnel
{

// The size a picture file says it has, read from the first bytes of its header before
// anything is decoded, and the one bound on a picture's size the game and the map checker
// share: decoding a huge picture costs gigabytes, and a texture past what the graphics
// card takes cannot be made at all.
class PictureHeader
{
public:
    // The longest side of a picture the game takes, in pixels: no larger than the
    // smallest largest texture the game runs with.
    static constexpr unsigned maxSide = 8192;

    // Reads the width and height a PNG, JPEG, BMP or GIF file declares; false when the
    // file cannot be opened, is of another kind or its header is cut short.
    static bool readSize(const std::string& path, sf::Vector2u& size);

    // Why a picture of this size is refused, with both sizes named; "" when it is taken.
    static std::string sizeFault(sf::Vector2u size);

    // Why the picture file at `path` must not be decoded: a format the game cannot read
    // (told by its content), or a size its header declares past the bound; "" when it may
    // be (also when the header says nothing: the decoder judges).
    static std::string fileFault(const std::string& path);
};

} // namespace Quarnel
