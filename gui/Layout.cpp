/*
 * Turns text such as "100% - 20" into a pixel part and a ratio part, and combines the two with a
 * parent's size on request. The string constructors go through parse(), which walks the expression
 * term by term while skipSpaces() and readNumber() advance one shared position, and which ends in
 * fromParts(). Bad text makes parse() return false, and the constructors turn that into an
 * exception. Sums are kept in double and narrowed to float only at the end.
 */
#include "gui/Layout.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace bgui
{

namespace
{
// Beyond this a coordinate is certainly a typing error, and keeping numbers this small
// guarantees that ratio * parent size stays finite in a float.
constexpr double maximumMagnitude = 1e9;

void skipSpaces(const std::string& text, std::size_t& pos)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
}

// Reads an unsigned decimal number (digits, optional fraction, optional exponent).
bool readNumber(const std::string& text, std::size_t& pos, double& value)
{
    const std::size_t start = pos;
    std::size_t digits = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.')
    {
        ++pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
            ++pos, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while a lone "."
    // fails.
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E'))
    {
        // The exponent is scanned with its own position, and pos moves past it only once a digit
        // is found; "2e" and "2e+" make the whole number fail.
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent >= text.size() || !std::isdigit(static_cast<unsigned char>(text[exponent])))
            return false;
        while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])))
            ++exponent;
        pos = exponent;
    }
    value = std::strtod(text.substr(start, pos - start).c_str(), nullptr);
    // An exponent such as 1e999 overflows strtod to infinity, which is refused here.
    return std::isfinite(value);
}
}

Layout::Layout(int pixels) : m_pixels(static_cast<float>(pixels)) {}

Layout::Layout(float pixels) : m_pixels(std::isfinite(pixels) ? pixels : 0.f) {}

Layout::Layout(double pixels) : Layout(static_cast<float>(pixels)) {}

// A null pointer becomes an empty expression, which parse() refuses, so it ends in
// std::invalid_argument.
Layout::Layout(const char* expression) : Layout(std::string(expression ? expression : "")) {}

Layout::Layout(const std::string& expression)
{
    std::string error;
    if (!parse(expression, *this, &error))
        throw std::invalid_argument("bad layout '" + expression + "': " + error);
}

Layout Layout::fromParts(float pixels, float ratio)
{
    Layout layout;
    layout.m_pixels = std::isfinite(pixels) ? pixels : 0.f;
    layout.m_ratio = std::isfinite(ratio) ? ratio : 0.f;
    return layout;
}

bool Layout::parse(const std::string& expression, Layout& result, std::string* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return false;
    };

    double pixels = 0.0;
    double ratio = 0.0;
    std::size_t pos = 0;
    bool first = true;
    skipSpaces(expression, pos);
    if (pos == expression.size())
        return fail("expected a number");

    while (pos < expression.size())
    {
        // The sign is optional for the first term only: "-5" and "10 - 5" parse, "10 5" does not.
        double sign = 1.0;
        if (expression[pos] == '+' || expression[pos] == '-')
        {
            sign = expression[pos] == '-' ? -1.0 : 1.0;
            ++pos;
            skipSpaces(expression, pos);
        }
        else if (!first)
            return fail("expected '+' or '-' between terms");

        double value = 0.0;
        if (!readNumber(expression, pos, value))
            return fail("expected a number");
        if (std::fabs(value) > maximumMagnitude)
            return fail("number too large");

        if (pos < expression.size() && expression[pos] == '%')
        {
            ++pos;
            ratio += sign * value / 100.0;
        }
        else
            pixels += sign * value;

        // Terms that each pass the check above can still add up too far, as in "9e8 + 9e8".
        if (std::fabs(pixels) > maximumMagnitude || std::fabs(ratio) > maximumMagnitude)
            return fail("number too large");

        first = false;
        skipSpaces(expression, pos);
    }

    // The result is written only here, so a failed parse leaves the caller's layout as it was.
    result = fromParts(static_cast<float>(pixels), static_cast<float>(ratio));
    return true;
}

float Layout::evaluate(float parentSize) const
{
    // "100% - 20" has ratio 1 and pixels -20, so a parent of 300 gives 280.
    return m_pixels + m_ratio * parentSize;
}

}
