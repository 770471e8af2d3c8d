#pragma once

#include <string>

namespace bgui
{

// One coordinate of a widget's position or size: a number of pixels plus a share of the
// parent's size along the same axis, so that "50%", "100% - 20" and 300 are all layouts.
class Layout
{
public:
    // Zero pixels and no share of the parent.
    Layout() = default;

    // A fixed number of pixels (separate overloads keep a literal 0 from looking like a string).
    Layout(int pixels);
    Layout(float pixels);
    Layout(double pixels);

    // Parses a layout expression; throws std::invalid_argument with the reason when it is malformed.
    Layout(const char* expression);
    Layout(const std::string& expression);

    // Builds a layout from its two parts: pixels + ratio * parent size (ratio 1 is "100%").
    static Layout fromParts(float pixels, float ratio);

    // Parses "20", "50%", "100% - 20", "10 + 5%"...; on failure returns false and, when
    // asked, says in a few words what was wrong. Numbers beyond +-1e9 are refused so
    // that no infinity can ever reach a position.
    static bool parse(const std::string& expression, Layout& result, std::string* error = nullptr);

    // The coordinate in pixels for a parent that measures parentSize along this axis.
    float evaluate(float parentSize) const;

    // The fixed part in pixels.
    float getPixels() const { return m_pixels; }

    // The share of the parent's size (1 for "100%").
    float getRatio() const { return m_ratio; }

    // True when the layout depends on the parent's size at all.
    bool isRelative() const { return m_ratio != 0.f; }

    // Layouts are equal when both parts are.
    bool operator==(const Layout& other) const { return m_pixels == other.m_pixels && m_ratio == other.m_ratio; }
    bool operator!=(const Layout& other) const { return !(*this == other); }

private:
    float m_pixels = 0.f;
    float m_ratio = 0.f;
};

}
