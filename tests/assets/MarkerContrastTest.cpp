#include "CourseMapFile.hpp"
#include "../support/Contrast.hpp"
#include "../support/ShippedCourses.hpp"

#include "game/look/ChargeColours.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/look/PowerGaugeLook.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What a player aims with must stand out from every ground a course has: the aiming
// arrow, the power gauge and the goal zone's rings. The measure is the WCAG 2 contrast
// ratio, and 3:1 is its bar for graphics.
//
// The rule, as a player sees it: an element passes on a ground when some band of it
// reaches 3:1 against that ground. A dark outline counts: it draws the element's shape on
// light ground, while a light fill draws it on dark ground. So:
// - the arrow: its outline band or its fill, both tinted as drawn at no, half and full
//   charge, against the ground;
// - the gauge: its outer band (the dark rim, or the player's coloured edge where there is
//   no rim) or the player's edge against the ground; and the fill of every charge against
//   the backing laid over the ground, so the charge reads inside it;
// - each goal ring: the best pixel across the ring and its edges, laid over the ground,
//   against the ground.
// The grounds are the mean colours of the ground layer's tiles that cover at least 5% of
// its cells, each checked on its own: a course's mean would hide its snow or its water.
namespace
{
using namespace Birdivane;

constexpr double Bar = 3.0;
constexpr double CommonTileShare = 0.05;

const std::string assets = std::string(BIRDIVANE_SOURCE_DIR) + "/assets/";

struct Ground
{
    int gid;
    sf::Color colour;
};

// The mean colour of each ground tile covering at least 5% of the ground layer's cells.
std::vector<Ground> groundColours(const std::string& course)
{
    const CourseMapFile map(assets + course);
    const auto layer = std::find_if(map.layers.begin(), map.layers.end(),
                                    [](const CourseMapFile::Layer& l) { return l.name == "ground"; });
    if (layer == map.layers.end())
        throw std::runtime_error(course + " has no ground layer");
    std::map<int, int> cells;
    for (const int tile : layer->tiles)
    {
        // The top bits of a tile number are Tiled's flip flags.
        const int gid = static_cast<int>(static_cast<unsigned>(tile) & 0x1fffffffu);
        if (gid != 0)
            ++cells[gid];
    }

    const std::string folder = std::filesystem::path(assets + course).parent_path().string() + "/";
    std::map<std::string, sf::Image> pictures;
    std::vector<Ground> grounds;
    for (const auto& [gid, count] : cells)
    {
        if (count < CommonTileShare * static_cast<double>(layer->tiles.size()))
            continue;
        const CourseMapFile::Tileset* set = nullptr;
        for (const auto& t : map.tilesets)
            if (t.firstGid <= gid && (!set || t.firstGid > set->firstGid))
                set = &t;
        if (!set)
            throw std::runtime_error(course + ": no tileset holds tile " + std::to_string(gid));
        sf::Image& picture = pictures[set->imageSource];
        if (picture.getSize().x == 0 && !picture.loadFromFile(folder + set->imageSource))
            throw std::runtime_error(course + ": cannot read " + set->imageSource);
        const unsigned columns = picture.getSize().x / static_cast<unsigned>(map.tileWidth);
        const unsigned index = static_cast<unsigned>(gid - set->firstGid);
        const unsigned left = index % columns * static_cast<unsigned>(map.tileWidth);
        const unsigned top = index / columns * static_cast<unsigned>(map.tileHeight);
        double sum[3] = {0, 0, 0};
        for (unsigned y = top; y < top + static_cast<unsigned>(map.tileHeight); ++y)
            for (unsigned x = left; x < left + static_cast<unsigned>(map.tileWidth); ++x)
            {
                const sf::Color p = picture.getPixel(x, y);
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
            }
        const double n = static_cast<double>(map.tileWidth * map.tileHeight);
        grounds.push_back({gid, sf::Color(static_cast<sf::Uint8>(sum[0] / n + 0.5),
                                          static_cast<sf::Uint8>(sum[1] / n + 0.5),
                                          static_cast<sf::Uint8>(sum[2] / n + 0.5))});
    }
    return grounds;
}

// How SFML draws a sprite pixel with a tint: each channel, alpha included, multiplied.
sf::Color tinted(sf::Color pixel, sf::Color tint)
{
    return pixel * tint;
}

std::string describe(sf::Color c)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

sf::Image picture(const std::string& file)
{
    sf::Image image;
    if (!image.loadFromFile(assets + file))
        throw std::runtime_error("cannot read " + file);
    return image;
}

class MarkerContrast : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        grounds = groundColours(GetParam());
        ASSERT_FALSE(grounds.empty()) << GetParam() << " has no tile on 5% of its ground";
    }

    // Prints the lowest figure of one element on this course, for the record.
    void record(const std::string& element, double worst) const
    {
        std::printf("[contrast] %-8s %-22s worst %.2f:1\n", courseTestName(GetParam()).c_str(), element.c_str(),
                    worst);
    }

    std::vector<Ground> grounds;
};

TEST_P(MarkerContrast, ArrowOutlineOrFillStandsOutAtEveryCharge)
{
    const sf::Image arrow = picture("arrow.png");
    // Down the shaft, a third of the way along: the first opaque pixel from the top is
    // the outline band, the middle of the shaft its fill.
    const unsigned x = arrow.getSize().x / 3;
    sf::Color outline = sf::Color::Transparent;
    for (unsigned y = 0; y < arrow.getSize().y / 2 && outline.a == 0; ++y)
        if (arrow.getPixel(x, y).a == 255)
            outline = arrow.getPixel(x, y);
    ASSERT_EQ(outline.a, 255) << "the arrow's shaft has no opaque edge";
    const sf::Color fill = arrow.getPixel(x, arrow.getSize().y / 2);

    const ChargeColours charge;
    const std::pair<const char*, sf::Color> tints[] = {{"none", charge.none}, {"half", charge.half},
                                                       {"full", charge.full}};
    for (const auto& [name, tint] : tints)
    {
        double worst = 21.0;
        double worstEdge = 21.0;
        double worstBody = 21.0;
        for (const Ground& g : grounds)
        {
            const double edge = contrastRatio(over(tinted(outline, tint), g.colour), g.colour);
            const double body = contrastRatio(over(tinted(fill, tint), g.colour), g.colour);
            const double best = std::max(edge, body);
            worst = std::min(worst, best);
            worstEdge = std::min(worstEdge, edge);
            worstBody = std::min(worstBody, body);
            EXPECT_GE(best, Bar) << "charge " << name << " on tile " << g.gid << " " << describe(g.colour)
                                 << ": outline " << edge << ", fill " << body;
        }
        record(std::string("arrow, charge ") + name, worst);
        record(std::string("arrow outline, ") + name, worstEdge);
        record(std::string("arrow fill, ") + name, worstBody);
    }
}

TEST_P(MarkerContrast, GaugeEdgeStandsOutForEveryPlayer)
{
    const PowerGaugeLook look;
    const bool rimmed = look.rimThickness >= 1.f;
    for (int player = 0; player < 4; ++player)
    {
        double worst = 21.0;
        for (const Ground& g : grounds)
        {
            const double edge = contrastRatio(playerColour(player), g.colour);
            const double rim = rimmed ? contrastRatio(over(look.rim, g.colour), g.colour) : 0.0;
            const double best = std::max(edge, rim);
            worst = std::min(worst, best);
            EXPECT_GE(best, Bar) << "player " << player + 1 << " on tile " << g.gid << " " << describe(g.colour)
                                 << ": edge " << edge << ", rim " << rim;
        }
        record("gauge, player " + std::to_string(player + 1), worst);
    }
}

TEST_P(MarkerContrast, GaugeFillReadsOnItsBacking)
{
    const PowerGaugeLook look;
    const ChargeColours charge;
    const std::pair<const char*, sf::Color> fills[] = {{"none", charge.none}, {"half", charge.half},
                                                       {"full", charge.full}};
    for (const auto& [name, fill] : fills)
    {
        double worst = 21.0;
        for (const Ground& g : grounds)
        {
            const sf::Color backing = over(look.backing, g.colour);
            const double ratio = contrastRatio(over(fill, backing), backing);
            worst = std::min(worst, ratio);
            EXPECT_GE(ratio, Bar) << "charge " << name << " on tile " << g.gid << " " << describe(g.colour)
                                  << ": backing " << describe(backing);
        }
        record(std::string("gauge fill, ") + name, worst);
    }
}

TEST_P(MarkerContrast, GoalRingsStandOut)
{
    const sf::Image goal = picture("sprites/goal.png");
    const int c = static_cast<int>(goal.getSize().x) / 2;
    // The rings' radii and half widths as painted; each is searched with 3 pixels to
    // spare on both sides, where a ring's edges lie.
    struct Ring
    {
        const char* name;
        int radius;
        int halfWidth;
    };
    const Ring rings[] = {{"outer", 57, 3}, {"middle", 42, 3}, {"inner", 27, 3}};
    for (const Ring& ring : rings)
    {
        double worst = 21.0;
        for (const Ground& g : grounds)
        {
            double best = 1.0;
            for (int r = ring.radius - ring.halfWidth - 3; r <= ring.radius + ring.halfWidth + 3; ++r)
            {
                const sf::Color pixel = goal.getPixel(static_cast<unsigned>(c - r), static_cast<unsigned>(c));
                best = std::max(best, contrastRatio(over(pixel, g.colour), g.colour));
            }
            worst = std::min(worst, best);
            EXPECT_GE(best, Bar) << ring.name << " ring on tile " << g.gid << " " << describe(g.colour);
        }
        record(std::string("goal, ") + ring.name + " ring", worst);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, MarkerContrast, ::testing::ValuesIn(shippedCourses),
                         [](const ::testing::TestParamInfo<std::string>& info) { return courseTestName(info.param); });

} // namespace
