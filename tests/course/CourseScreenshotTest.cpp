// Each course as a match shows it: the real loader's tile layers and objects, the four
// balls with their aiming arrows, the scores and the clock, drawn by the render manager
// into a 1920 x 1080 picture saved in the build folder's screenshots/: course.png for
// the meadow, course-NAME.png for the others (course-town.png, ...).

#include "CourseMatch.hpp"
#include "tests/support/ShippedCourses.hpp"

#include "core/Game.hpp"
#include "engine/RenderManager.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

class CourseScreenshot : public ::testing::TestWithParam<std::string>
{
};

TEST_P(CourseScreenshot, FourPlayerMatchAtItsStart)
{
    const std::string course = GetParam();
    const std::string file = course == "grassmap.tmx" ? "course.png" : "course-" + courseTestName(course) + ".png";
    // The playing screen places the clock by the window's width, as in the game.
    sf::RenderWindow& window = Quarnel::Game::getInstance().window;
    window.create(sf::VideoMode(1920, 1080), "Birdivane");
    {
        CourseMatch match(4, course);
        ASSERT_EQ(match.failure(), "");
        match.frame(1.f / 60.f);

        sf::RenderTexture picture;
        ASSERT_TRUE(picture.create(1920, 1080));
        Quarnel::RenderManager& render = Quarnel::RenderManager::getInstance();
        render.setTarget(&picture);
        picture.clear(sf::Color::Black);
        render.draw();
        picture.display();
        render.setTarget(nullptr);

        const sf::Image image = picture.getTexture().copyToImage();
        const std::filesystem::path folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.saveToFile((folder / file).string()));

        // The course fills the screen (no black left uncovered) and no picture fell back
        // to the loud magenta stand-in for a missing texture.
        std::size_t black = 0;
        std::size_t magenta = 0;
        std::map<unsigned, int> colours;
        for (unsigned y = 0; y < 1080; y += 2)
            for (unsigned x = 0; x < 1920; x += 2)
            {
                const sf::Color c = image.getPixel(x, y);
                black += c.r == 0 && c.g == 0 && c.b == 0;
                magenta += c.r > 240 && c.g < 20 && c.b > 200;
                ++colours[c.toInteger() >> 8];
            }
        EXPECT_EQ(black, 0u);
        EXPECT_EQ(magenta, 0u);
        EXPECT_GT(colours.size(), 1000u) << "a finished course is not a handful of flat colours";
    }
    window.close();
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, CourseScreenshot, ::testing::ValuesIn(shippedCourses),
                         [](const ::testing::TestParamInfo<std::string>& info) { return courseTestName(info.param); });
