#pragma once

#include "map/PictureSource.hpp"

#include <map>
#include <string>

namespace Birdivane
{

// Pictures of a course read on the menu's worker thread: decoded to learn their size,
// without a window and without touching the error stream's buffer, which the frame
// loop's thread owns (the decoder itself only writes there when a picture is broken).
class CoursePictureSource : public Quarnel::PictureSource
{
public:
    bool load(const std::string& key, const std::string& path) override;
    bool has(const std::string& key) const override;
    sf::Vector2u getSize(const std::string& key) const override;
    void makeTransparent(const std::string& key, sf::Color colour) override;

    // The first picture that could not be decoded, "" when all could.
    const std::string& getFirstFailure() const { return firstFailure; }

private:
    std::map<std::string, sf::Vector2u> sizes;
    std::string firstFailure;
};

} // namespace Birdivane
