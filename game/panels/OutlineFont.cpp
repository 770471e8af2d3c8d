#include "game/panels/OutlineFont.hpp"

#include <cmath>
#include <cstring>

namespace Birdivane
{

namespace
{

// Each character is drawn on a grid 4 units wide and 6 tall (the baseline at 6, the
// descenders reach 7). A stroke is a run of points written as two digits, x then y;
// strokes are separated by spaces, and a stroke of one point is a dot.
struct Glyph
{
    char character;
    const char* strokes;
};

const Glyph glyphs[] = {
    {'A', "060110304146 0343"},
    {'B', "003041423303 334445360600"},
    {'C', "4130100105163645"},
    {'D', "00304145360600"},
    {'E', "40000646 0333"},
    {'F', "400006 0333"},
    {'G', "41301001051636454323"},
    {'H', "0006 4046 0343"},
    {'I', "1030 2026 1636"},
    {'J', "4045361605"},
    {'K', "0006 4004 1346"},
    {'L', "000646"},
    {'M', "0600234046"},
    {'N', "06004640"},
    {'O', "103041453616050110"},
    {'P', "06003041423303"},
    {'Q', "103041453616050110 2446"},
    {'R', "06003041423303 2346"},
    {'S', "413010010213334445361605"},
    {'T', "0040 2026"},
    {'U', "000516364540"},
    {'V', "002640"},
    {'W', "0016233640"},
    {'X', "0046 4006"},
    {'Y', "002340 2326"},
    {'Z', "00400646"},
    {'0', "103041453616050110 4105"},
    {'1', "112026 1636"},
    {'2', "01103041420646"},
    {'3', "01103041423313 334445361605"},
    {'4', "36300444"},
    {'5', "4000033344453606"},
    {'6', "30100105163645443303"},
    {'7', "004016"},
    {'8', "130201103041423313 1304051636454433"},
    {'9', "43130201103041453616"},
    {'.', "26"},
    {',', "2617"},
    {':', "22 26"},
    {';', "22 2617"},
    {'!', "2024 26"},
    {'?', "01103041422324 26"},
    {'"', "1011 3031"},
    {'\'', "2021"},
    {'`', "1021"},
    {'-', "1333"},
    {'_', "0747"},
    {'+', "1333 2224"},
    {'*', "1234 3214 2224"},
    {'=', "1232 1434"},
    {'/', "0640"},
    {'\\', "0046"},
    {'|', "2027"},
    {'(', "30212536"},
    {')', "10212516"},
    {'[', "30202636"},
    {']', "10202616"},
    {'{', "30212213242536"},
    {'}', "10212233242516"},
    {'<', "311335"},
    {'>', "113315"},
    {'^', "122032"},
    {'#', "1016 3036 0242 0444"},
    {'%', "0640 01 45"},
};

// Any character without strokes of its own: a box, so it still shows.
const char* const boxStrokes = "1131351511";

constexpr float unitsWide = 4.f;
constexpr float unitsHigh = 6.f;
constexpr float advanceUnits = 5.5f;
constexpr float lineUnits = 9.f;
constexpr float thicknessUnits = 0.7f;

const char* strokesOf(sf::Uint32 character)
{
    if (character == ' ')
        return "";
    if (character >= 'a' && character <= 'z')
        character -= 'a' - 'A';
    for (const Glyph& glyph : glyphs)
        if (static_cast<sf::Uint32>(static_cast<unsigned char>(glyph.character)) == character)
            return glyph.strokes;
    return boxStrokes;
}

void appendQuad(sf::VertexArray& triangles, const sf::Vector2f corners[4])
{
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int index : order)
        triangles.append(sf::Vertex(corners[index], sf::Color::White));
}

// A stroke from a to b, `thickness` wide, with square ends reaching half the thickness
// beyond both points, so the strokes of a run meet without gaps.
void appendSegment(sf::VertexArray& triangles, sf::Vector2f a, sf::Vector2f b, float thickness)
{
    const sf::Vector2f delta = b - a;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const float half = thickness / 2.f;
    const sf::Vector2f along = length > 0.f ? delta * (half / length) : sf::Vector2f(half, 0.f);
    const sf::Vector2f across(-along.y, along.x);
    const sf::Vector2f corners[4] = {a - along + across, b + along + across, b + along - across,
                                     a - along - across};
    appendQuad(triangles, corners);
}

int digit(char c)
{
    return c - '0';
}

} // namespace

void OutlineFont::appendText(sf::VertexArray& triangles, const sf::String& text, sf::Vector2f topLeft,
                             float capHeight)
{
    triangles.setPrimitiveType(sf::Triangles);
    const float unit = capHeight / unitsHigh;
    const float thickness = thicknessUnits * unit;
    sf::Vector2f origin = topLeft;
    for (sf::Uint32 character : text)
    {
        const char* strokes = strokesOf(character);
        const std::size_t length = std::strlen(strokes);
        // Each stroke is a run of two-digit points up to the next space or the end.
        std::size_t start = 0;
        while (start < length)
        {
            std::size_t end = start;
            while (end < length && strokes[end] != ' ')
                end += 2;
            sf::Vector2f previous;
            for (std::size_t at = start; at < end && at + 1 < length; at += 2)
            {
                const sf::Vector2f point = origin + sf::Vector2f(static_cast<float>(digit(strokes[at])) * unit,
                                                                 static_cast<float>(digit(strokes[at + 1])) * unit);
                // A one-point stroke is a dot; the others join each point to the one before.
                if (at == start && end - start == 2)
                    appendSegment(triangles, point, point, thickness);
                else if (at != start)
                    appendSegment(triangles, previous, point, thickness);
                previous = point;
            }
            start = end + 1;
        }
        origin.x += advanceUnits * unit;
    }
}

float OutlineFont::widthOf(std::size_t characters, float capHeight)
{
    if (characters == 0)
        return 0.f;
    const float unit = capHeight / unitsHigh;
    return (static_cast<float>(characters - 1) * advanceUnits + unitsWide) * unit;
}

float OutlineFont::lineHeight(float capHeight)
{
    return lineUnits * capHeight / unitsHigh;
}

} // namespace Birdivane
