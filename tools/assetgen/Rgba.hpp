#pragma once

#include <algorithm>
#include <cstdint>

// A colour with float channels in 0..1 and straight (not premultiplied) alpha, so that
// painting code can mix, shade and blend without losing precision before the final PNG.
struct Rgba
{
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;

    // Builds a colour from a 0xRRGGBB literal, the way the palette is written down.
    static constexpr Rgba hex(std::uint32_t rgb, float alpha = 1.f)
    {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, alpha};
    }

    // Linear mix towards another colour, alpha included (t = 0 keeps this colour).
    Rgba mixed(const Rgba& other, float t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }

    // Multiplies the colour channels, keeping alpha: below 1 darkens, above 1 brightens.
    Rgba scaled(float k) const { return {clamp01(r * k), clamp01(g * k), clamp01(b * k), a}; }

    // This colour with another laid over it at the given coverage (source over).
    Rgba under(const Rgba& top, float coverage = 1.f) const
    {
        const float sa = top.a * coverage;
        if (sa <= 0.f)
            return *this;
        const float da = a * (1.f - sa);
        const float outA = sa + da;
        if (outA <= 0.f)
            return {};
        return {(top.r * sa + r * da) / outA, (top.g * sa + g * da) / outA, (top.b * sa + b * da) / outA, outA};
    }

    // The same colour with another alpha.
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }

    static float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
};
