#include "IconPainter.hpp"


#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// The mark is laid out on a 256-unit square; pictures scale it to their size.
constexpr float designSize = 256.f;

// One piece of the mark, painted in list order. A polygon lists its corners, a disc its
// centre and radius, a pole its two ends and thickness (round ends).
struct IconPiece
{
    enum class Kind
    {
        Disc,
        Polygon,
        Pole
    };
    Kind kind;
    std::uint32_t colour;
    std::vector<Shape::Point> points;
    float size;
};

const std::vector<IconPiece>& pieces()
{
    using Kind = IconPiece::Kind;
    static const std::vector<IconPiece> mark = {
        // A dark rim round a bright green, so the mark stands off light and dark panels.
        {Kind::Disc, 0x2e6b22, {{128, 128}}, 124},
        {Kind::Disc, 0x5fae3c, {{128, 128}}, 110},
        // The flag, behind the ball: a cream pole and a red pennant.
        {Kind::Pole, 0xfffaf0, {{182, 44}, {182, 176}}, 10},
        {Kind::Polygon, 0xe8402f, {{187, 40}, {232, 64}, {187, 88}}, 0},
        // The tee: a cup the ball sits in and a stem into the grass.
        {Kind::Polygon, 0x4e2e18, {{78, 182}, {158, 182}, {128, 210}, {128, 238}, {108, 238}, {108, 210}}, 0},
        {Kind::Polygon, 0xd89a5b, {{88, 188}, {148, 188}, {122, 212}, {122, 232}, {114, 232}, {114, 212}}, 0},
        // The ball with a dark outline, and a few dimples to say it is a golf ball.
        {Kind::Disc, 0x2b1d2c, {{118, 136}}, 58},
        {Kind::Disc, 0xfffaf0, {{118, 136}}, 51},
        {Kind::Disc, 0xc9c3b8, {{98, 124}}, 7},
        {Kind::Disc, 0xc9c3b8, {{124, 112}}, 7},
        {Kind::Disc, 0xc9c3b8, {{140, 140}}, 7},
        {Kind::Disc, 0xc9c3b8, {{112, 152}}, 7},
    };
    return mark;
}

std::string svgColour(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
    return text;
}

std::string number(float value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace

Canvas IconPainter::picture(int size)
{
    Canvas canvas(size, size);
    const float k = static_cast<float>(size) / designSize;
    for (const IconPiece& piece : pieces())
    {
        const Rgba colour = Rgba::hex(piece.colour);
        switch (piece.kind)
        {
        case IconPiece::Kind::Disc:
            canvas.fill(Shape::circle(piece.points[0].x * k, piece.points[0].y * k, piece.size * k), colour);
            break;
        case IconPiece::Kind::Pole:
            canvas.fill(Shape::segment(piece.points[0].x * k, piece.points[0].y * k, piece.points[1].x * k,
                                       piece.points[1].y * k, piece.size * k),
                        colour);
            break;
        case IconPiece::Kind::Polygon:
        {
            std::vector<Shape::Point> corners;
            for (const Shape::Point& p : piece.points)
                corners.push_back({p.x * k, p.y * k});
            canvas.fill(Shape::polygon(corners), colour);
            break;
        }
        }
    }
    return canvas;
}

std::string IconPainter::svg()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!-- Birdivane's mark, written by birdivane-assetgen. -->\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (const IconPiece& piece : pieces())
    {
        const std::string fill = svgColour(piece.colour);
        switch (piece.kind)
        {
        case IconPiece::Kind::Disc:
            text += "  <circle cx=\"" + number(piece.points[0].x) + "\" cy=\"" + number(piece.points[0].y) +
                    "\" r=\"" + number(piece.size) + "\" fill=\"" + fill + "\"/>\n";
            break;
        case IconPiece::Kind::Pole:
            text += "  <line x1=\"" + number(piece.points[0].x) + "\" y1=\"" + number(piece.points[0].y) +
                    "\" x2=\"" + number(piece.points[1].x) + "\" y2=\"" + number(piece.points[1].y) +
                    "\" stroke=\"" + fill + "\" stroke-width=\"" + number(piece.size) +
                    "\" stroke-linecap=\"round\"/>\n";
            break;
        case IconPiece::Kind::Polygon:
        {
            std::string corners;
            for (const Shape::Point& p : piece.points)
                corners += (corners.empty() ? "" : " ") + number(p.x) + "," + number(p.y);
            text += "  <polygon points=\"" + corners + "\" fill=\"" + fill + "\"/>\n";
            break;
        }
        }
    }
    return text + "</svg>\n";
}
