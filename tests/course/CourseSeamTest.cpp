// Each shipped course drawn by the render layers as a window of another size shows it:
// the 1920 x 1080 picture scaled by the game's letterbox view. Scaling must not open seams
// between tiles: no column of water or sand may differ from both its neighbours over most
// of a tile row unless the unscaled picture shows the same colours there (a line of the
// art itself). The scaled pictures are saved in the build folder's screenshots/ as
// seams-NAME-WxH.png.

#include "tests/screens/ScreenSize.hpp"
#include "tests/support/ShippedCourses.hpp"

#include "core/ScreenFit.hpp"
#include "engine/Component_Layer.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "map/MapLoader.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

using namespace Quarnel;

namespace
{

const sf::Vector2f logicalSize(1920.f, 1080.f);
// Where the playing screen puts the course's map coordinates.
const sf::Vector2f mapOffset(-64.f, -36.f);

// Two colours differ when a channel is further apart than shading noise in one fill.
bool differ(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12;
}

bool isWater(sf::Color c)
{
    return c.b > c.r + 40 && c.b >= c.g;
}

// Sand is pale: the wooden walls share its hue but are darker and redder, and their
// plank joints may rightly shrink to one column when scaled down.
bool isSand(sf::Color c)
{
    return c.r > 150 && c.r > c.b + 30 && c.r >= c.g && 100 * c.g >= 82 * c.r;
}

// A stretch of one tile row in which every cell is water or sand, in logical pixels.
struct Band
{
    sf::FloatRect area;
};

// The columns (window pixels) of a band's area that differ from both neighbours in more
// than half of the area's rows. The area's outer columns and rows are left out: they
// border other ground, where a lone column may be the art's own edge.
std::vector<int> seamColumns(const sf::Image& picture, const sf::RenderTexture& target, const Band& band)
{
    const sf::View& view = target.getView();
    const sf::Vector2i from = target.mapCoordsToPixel({band.area.left, band.area.top}, view);
    const sf::Vector2i to =
        target.mapCoordsToPixel({band.area.left + band.area.width, band.area.top + band.area.height}, view);
    const int top = from.y + 2;
    const int bottom = to.y - 2;
    std::vector<int> seams;
    for (int x = from.x + 2; x < to.x - 2; ++x)
    {
        int differing = 0;
        for (int y = top; y < bottom; ++y)
        {
            const auto at = [&](int column) {
                return picture.getPixel(static_cast<unsigned>(column), static_cast<unsigned>(y));
            };
            differing += differ(at(x), at(x - 1)) && differ(at(x), at(x + 1));
        }
        if (bottom > top && 2 * differing > bottom - top)
            seams.push_back(x);
    }
    return seams;
}

// Whether a column of the scaled picture shows the course's own art in most of the band's
// rows: each pixel the colour of the unscaled picture at the point it stands for, or one
// logical pixel beside it. A line the art draws may rightly stand alone once scaled down; a
// seam shows a colour from elsewhere (the next tile of the tileset picture, or the ground
// under the tiles).
bool showsTheArt(const sf::Image& scaled, const sf::RenderTexture& target, const sf::Image& unscaled, int column,
                 const Band& band)
{
    const sf::View& view = target.getView();
    const int top = target.mapCoordsToPixel({band.area.left, band.area.top}, view).y + 2;
    const int bottom = target.mapCoordsToPixel({band.area.left, band.area.top + band.area.height}, view).y - 2;
    int alike = 0;
    for (int y = top; y < bottom; ++y)
    {
        // The logical point at the pixel's centre, through the viewport the drawing used.
        const sf::IntRect viewport = target.getViewport(view);
        const sf::Vector2f point((static_cast<float>(column - viewport.left) + 0.5f) * logicalSize.x / static_cast<float>(viewport.width),
                                 (static_cast<float>(y - viewport.top) + 0.5f) * logicalSize.y / static_cast<float>(viewport.height));
        const sf::Color colour = scaled.getPixel(static_cast<unsigned>(column), static_cast<unsigned>(y));
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            found = unscaled.getPixel(static_cast<unsigned>(static_cast<int>(point.x) + dx),
                                      static_cast<unsigned>(point.y)) == colour;
        alike += found;
    }
    return 2 * alike > bottom - top;
}

class CourseSeams : public ::testing::TestWithParam<std::tuple<std::string, ScreenSize>>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "drawing needs an X display (run under Xvfb)";
        MapLoader("../assets/").loadMap(std::get<0>(GetParam()), mapOffset);
    }

    void TearDown() override
    {
        RenderManager::getInstance().clear();
        RenderManager::getInstance().setTarget(nullptr);
        PhysicsManager::getInstance().clearShapes();
        GameObjectManager::getInstance().clear();
    }

    // The course as a window of that size shows it: the logical picture letterboxed into
    // it, drawn twice so the second frame comes from the render layers' stored picture.
    sf::Image drawn(sf::RenderTexture& target, ScreenSize size)
    {
        EXPECT_TRUE(target.create(size.width, size.height));
        target.setView(ScreenFit::letterbox(logicalSize, {size.width, size.height}));
        RenderManager& render = RenderManager::getInstance();
        render.setTarget(&target);
        for (int frame = 0; frame < 2; ++frame)
        {
            target.clear(sf::Color::Black);
            render.draw();
        }
        target.display();
        render.setTarget(nullptr);
        return target.getTexture().copyToImage();
    }

    // Runs of at least two neighbouring cells of the ground, each of them water or sand
    // in nine tenths of its unscaled pixels.
    std::vector<Band> waterAndSandBands(const sf::Image& unscaled) const
    {
        const std::string course = std::get<0>(GetParam());
        const GameObject& map = *GameObjectManager::getInstance().getObject(course);
        const auto ground = map.getComponent<Component_Layer>();
        const float tile = static_cast<float>(ground->getSprites().front().getTextureRect().width);
        const sf::Vector2f origin = map.getPosition() + mapOffset;
        const auto cellIsFill = [&](int cx, int cy) {
            const sf::Vector2f corner = origin + sf::Vector2f(cx * tile, cy * tile);
            if (corner.x < 0.f || corner.y < 0.f || corner.x + tile > logicalSize.x || corner.y + tile > logicalSize.y)
                return false;
            int water = 0;
            int sand = 0;
            for (int y = 0; y < static_cast<int>(tile); ++y)
                for (int x = 0; x < static_cast<int>(tile); ++x)
                {
                    const sf::Color c = unscaled.getPixel(static_cast<unsigned>(corner.x) + x, static_cast<unsigned>(corner.y) + y);
                    water += isWater(c);
                    sand += isSand(c);
                }
            return std::max(water, sand) * 10 >= static_cast<int>(tile * tile) * 9;
        };
        std::vector<Band> bands;
        for (int cy = 0; cy < ground->getHeight(); ++cy)
            for (int cx = 0; cx < ground->getWidth();)
            {
                int end = cx;
                while (end < ground->getWidth() && cellIsFill(end, cy))
                    ++end;
                if (end - cx >= 2)
                    bands.push_back({sf::FloatRect(origin.x + cx * tile, origin.y + cy * tile, (end - cx) * tile, tile)});
                cx = std::max(end, cx + 1);
            }
        return bands;
    }
};

} // namespace

TEST_P(CourseSeams, ScalingOpensNoGapBetweenTiles)
{
    const auto& [course, size] = GetParam();
    sf::RenderTexture unscaledTarget;
    const sf::Image unscaled = drawn(unscaledTarget, {1920, 1080});
    sf::RenderTexture scaledTarget;
    const sf::Image scaled = drawn(scaledTarget, size);
    const std::filesystem::path folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    scaled.saveToFile((folder / ("seams-" + courseTestName(course) + "-" + sizeName(size) + ".png")).string());

    const std::vector<Band> bands = waterAndSandBands(unscaled);
    ASSERT_FALSE(bands.empty()) << "the course shows no water or sand to look at";
    int seamCount = 0;
    std::ostringstream where;
    for (const Band& band : bands)
    {
        for (int column : seamColumns(scaled, scaledTarget, band))
        {
            if (showsTheArt(scaled, scaledTarget, unscaled, column, band) || seamCount++ >= 8)
                continue;
            const int row = scaledTarget.mapCoordsToPixel({band.area.left, band.area.top + band.area.height / 2.f}).y;
            const sf::Color c = scaled.getPixel(static_cast<unsigned>(column), static_cast<unsigned>(row));
            where << " column " << column << " at row " << row << " is (" << int(c.r) << ", " << int(c.g) << ", "
                  << int(c.b) << ");";
        }
    }
    EXPECT_EQ(seamCount, 0) << "seams between tiles:" << where.str();
}

INSTANTIATE_TEST_SUITE_P(
    ShippedCoursesAndScreens, CourseSeams,
    ::testing::Combine(::testing::ValuesIn(shippedCourses),
                       ::testing::Values(ScreenSize{1366, 768}, ScreenSize{1280, 1024}, ScreenSize{3440, 1440},
                                         ScreenSize{1600, 900}, ScreenSize{1024, 600})),
    [](const ::testing::TestParamInfo<std::tuple<std::string, ScreenSize>>& info) {
        return courseTestName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param).width) + "x" +
               std::to_string(std::get<1>(info.param).height);
    });
