#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class Image;
}

namespace bgui
{

// The size a picture file says it has, read from the first bytes of its header before
// anything is decoded, and the one bound on a picture's size the game, its widget files
// and the map checker share: decoding a huge picture costs gigabytes, and a texture past
// what the graphics card takes cannot be made at all.
class PictureHeader
{
public:
    // The longest side of a picture the game takes, in pixels: no larger than the
    // smallest largest texture the game runs with.
    static constexpr unsigned maxSide = 8192;

    // Reads the width and height a PNG, JPEG, BMP or GIF file's bytes declare; false when
    // they are of another kind or the header is cut short.
    static bool readSize(const std::string& bytes, sf::Vector2u& size);

    // Why a picture of this size is refused, with both sizes named; "" when it is taken.
    static std::string sizeFault(sf::Vector2u size);

    // Why a picture file of these bytes must not be decoded: a format the game cannot read
    // (told by its content), or a size its header declares past the bound; "" when it may
    // be (also when the header says nothing: the decoder judges).
    static std::string bytesFault(const std::string& bytes);

    // Why the picture file at `path` must not be decoded: it is no regular file of at most
    // a picture's bound (see OutsideFile), or bytesFault() says so; "" when it may be.
    static std::string fileFault(const std::string& path);

    // Reads the picture at `path` through OutsideFile, checks its header and decodes it;
    // false with `fault` naming the file and the rule (or "" when only the decoder refused
    // it: it has said why on the error stream). A picture of a kind whose header is not
    // read is measured once decoded.
    static bool load(const std::string& path, sf::Image& image, std::string& fault);
};

} // namespace bgui
