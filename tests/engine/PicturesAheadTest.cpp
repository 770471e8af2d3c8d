// Pictures decoded ahead at start-up stand in for reading their files: the store gets the
// very same picture, a file that is not there is left to the usual reading (which says it
// is missing, once), and a file that would not decode is reported once, not twice.
#include "engine/AssetManager.hpp"
#include "engine/PicturesAhead.hpp"
#include "tests/engine/TempFolder.hpp"
#include "tests/support/ErrorCapture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Quarnel::AssetManager;
using Quarnel::PicturesAhead;

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(PicturesAhead, StandInForTheFilesAndReportEachFaultOnce)
{
    TempFolder temp;
    const std::string good = temp.image("good.png", 7, 3, sf::Color(10, 200, 30));
    const std::string broken = temp.text("broken.png", "not a picture");
    const std::string missing = temp.missing("gone.png");

    ErrorCapture errors;
    PicturesAhead::getInstance().start({good, broken, missing});
    AssetManager& assets = AssetManager::getInstance();

    struct Case
    {
        const char* key;
        std::string path;
        bool loads;
    };
    const Case cases[] = {{"aheadGood", good, true}, {"aheadBroken", broken, false}, {"aheadMissing", missing, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(assets.loadTexture(c.key, c.path), c.loads);
        EXPECT_EQ(assets.hasTexture(c.key), c.loads);
    }
    const sf::Image shown = assets.getTexture("aheadGood").copyToImage();
    ASSERT_EQ(shown.getSize(), sf::Vector2u(7, 3));
    EXPECT_EQ(shown.getPixel(6, 2), sf::Color(10, 200, 30));

    const std::string said = errors.text();
    EXPECT_EQ(occurrences(said, broken), 1u) << said;
    EXPECT_EQ(occurrences(said, missing), 1u) << said;

    // Taken once: a second store of the same file reads it as usual.
    std::unique_ptr<sf::Image> again;
    EXPECT_EQ(PicturesAhead::getInstance().take(good, again), PicturesAhead::Outcome::NotAhead);
    EXPECT_TRUE(assets.loadTexture("aheadGoodAgain", good));
}

} // namespace
