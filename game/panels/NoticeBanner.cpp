#include "game/panels/NoticeBanner.hpp"

#include "game/look/ReadingAids.hpp"

#include "engine/AssetManager.hpp"
#include "game/panels/NoticeLayout.hpp"
#include "game/panels/OutlineFont.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

// How the banner looks.
const sf::Color bannerColour(150, 30, 30, 220);
constexpr unsigned laidOutCharacterSize = 26;
// The outline font's capitals, about as tall as the faces' at that size.
constexpr float laidOutCapHeight = 18.f;
// Space above the text and as much below it, and at least this much at each side.
constexpr float margin = 20.f;
constexpr float sideMargin = 40.f;
// The banner never covers more than this share of the screen's height.
constexpr float mostOfHeight = 0.4f;

// The text's size, and the outline font's, at the chosen text size.
unsigned characterSize()
{
    return ReadingAids::current().scaled(laidOutCharacterSize);
}
float outlineCapHeightNow()
{
    return laidOutCapHeight * ReadingAids::current().textScale();
}

// Whether a face can draw letters (a face whose file was missing has none).
bool hasLetters(const sf::Font& font)
{
    return font.getGlyph('A', characterSize(), false).advance > 0.f;
}

} // namespace

void NoticeBanner::setMessages(const std::string& first, const std::string& below)
{
    setMessage(below.empty() || first.empty() ? first + below : first + "\n" + below);
}

void NoticeBanner::setMessage(const std::string& newMessage)
{
    message = newMessage;
    pickFace();
    laidOutFor = sf::Vector2f();
}

void NoticeBanner::clear()
{
    message.clear();
    lines.clear();
    area = sf::FloatRect();
}

void NoticeBanner::setFaces(std::vector<const sf::Font*> newFaces)
{
    faces = std::move(newFaces);
    pickFace();
    laidOutFor = sf::Vector2f();
}

void NoticeBanner::pickFace()
{
    face = nullptr;
    if (message.empty())
        return;
    std::vector<const sf::Font*> tried = faces;
    if (tried.empty())
    {
        // The key "" is never loaded, so it gives the plain default face; the display
        // face is read only when the plain one is missing.
        Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
        tried.push_back(&assets.getFont(""));
        if (!hasLetters(*tried.back()))
        {
            assets.loadFont("Luckiest", "../fonts/LuckiestGuy.ttf");
            tried.push_back(&assets.getFont("Luckiest"));
        }
    }
    for (const sf::Font* candidate : tried)
        if (candidate && hasLetters(*candidate))
        {
            face = candidate;
            return;
        }
}

float NoticeBanner::measure(const sf::String& text) const
{
    if (!face)
        return OutlineFont::widthOf(text.getSize(), outlineCapHeightNow());
    float width = 0.f;
    for (sf::Uint32 character : text)
        width += face->getGlyph(character, characterSize(), false).advance;
    return width;
}

float NoticeBanner::lineHeight() const
{
    return face ? face->getLineSpacing(characterSize()) : OutlineFont::lineHeight(outlineCapHeightNow());
}

void NoticeBanner::layOut(sf::Vector2f viewSize)
{
    if (viewSize == laidOutFor)
        return;
    laidOutFor = viewSize;
    const float maxWidth = std::max(viewSize.x - 2.f * sideMargin, 1.f);
    const float roomForLines = viewSize.y * mostOfHeight - 2.f * margin;
    const std::size_t maxLines = static_cast<std::size_t>(std::max(roomForLines / lineHeight(), 1.f));
    lines = NoticeLayout::lay(message, maxWidth, maxLines, [this](const sf::String& text) { return measure(text); });
}

void NoticeBanner::draw(sf::RenderTarget& target)
{
    if (message.empty())
        return;
    const sf::View& view = target.getView();
    const sf::Vector2f viewSize = view.getSize();
    layOut(viewSize);

    const float step = lineHeight();
    const sf::Vector2f topLeft = view.getCenter() - viewSize / 2.f;
    area = sf::FloatRect(topLeft.x, topLeft.y, viewSize.x, static_cast<float>(lines.size()) * step + 2.f * margin);
    sf::RectangleShape banner(sf::Vector2f(area.width, area.height));
    banner.setPosition(topLeft);
    banner.setFillColor(bannerColour);
    target.draw(banner);

    // The lines sit left-aligned in a block that is centred across the screen.
    float blockWidth = 0.f;
    for (const sf::String& line : lines)
        blockWidth = std::max(blockWidth, measure(line));
    const float left = std::floor(topLeft.x + (viewSize.x - blockWidth) / 2.f);
    float top = topLeft.y + margin;
    sf::VertexArray strokes(sf::Triangles);
    for (const sf::String& line : lines)
    {
        if (face)
        {
            sf::Text text(line, *face, characterSize());
            text.setFillColor(sf::Color::White);
            text.setPosition(left, std::floor(top));
            target.draw(text);
        }
        else
            OutlineFont::appendText(strokes, line, sf::Vector2f(left, top + (step - outlineCapHeightNow()) / 3.f),
                                    outlineCapHeightNow());
        top += step;
    }
    target.draw(strokes);
}

} // namespace Birdivane
