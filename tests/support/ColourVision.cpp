/*
 * Turns two sRGB colours into L*a*b* values as one kind of eye sees them and reduces the pair to a
 * single number. distance() sends both through seenAs(), which undoes the sRGB curve, applies that
 * sight's matrix and converts the result, then passes them to ciede2000(). The matrices hold for
 * linear values only, so the curve has to be undone before they are applied. Nothing is kept
 * between calls.
 */
#include "ColourVision.hpp"

#include <algorithm>
#include <cmath>

namespace ColourVision
{

namespace
{

constexpr double pi = 3.14159265358979323846;

using Matrix = std::array<std::array<double, 3>, 3>;

// The full-severity matrices of Machado et al. (2009), for linear RGB.
const Matrix protan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row of the three matrices sums to 1 within rounding, so white, black and greys come out
// unchanged.
const Matrix deutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix tritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double linear(sf::Uint8 channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double degrees(double radians)
{
    return radians * 180.0 / pi;
}

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

} // namespace

const char* sightName(Sight sight)
{
    switch (sight)
    {
    case Sight::Protan:
        return "protan";
    case Sight::Deutan:
        return "deutan";
    case Sight::Tritan:
        return "tritan";
    default:
        return "normal";
    }
}

Lab seenAs(sf::Color colour, Sight sight)
{
    // Alpha is not read: a translucent colour has to be blended with its background before it is
    // passed in.
    std::array<double, 3> rgb{linear(colour.r), linear(colour.g), linear(colour.b)};
    const Matrix* matrix = sight == Sight::Protan ? &protan : sight == Sight::Deutan ? &deutan
                         : sight == Sight::Tritan ? &tritan : nullptr;
    if (matrix)
    {
        // A second array, because every row needs the original three channels. The clamp is needed
        // as rows reach outside 0 to 1: pure blue gives -0.204868 for protan red, which becomes 0.
        std::array<double, 3> seen{};
        for (int i = 0; i < 3; ++i)
            seen[i] = std::clamp((*matrix)[i][0] * rgb[0] + (*matrix)[i][1] * rgb[1] + (*matrix)[i][2] * rgb[2], 0.0, 1.0);
        rgb = seen;
    }
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // The cube root is too steep near zero, so small values take a straight line instead. f(0) is
    // 16/116, which makes the lightness of black exactly 0.
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    // Dividing by the white point gives white 1 on all three axes, hence L = 100 and a = b = 0.
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ciede2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey g approaches 0.5 and stretches a by up to half; at high chroma it falls towards 0
    // and leaves a almost as it was.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double c1p = std::hypot(a1, first.b), c2p = std::hypot(a2, second.b);
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(first.b, a1), h2 = hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0)
    {
        // Takes the short way round the hue circle: from 350 to 20 degrees the raw -330 becomes
        // 30.
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));

    const double lMean = (first.L + second.L) / 2.0;
    const double cpMean = (c1p + c2p) / 2.0;
    // A grey has hue 0 here, so when either colour is grey the plain sum is the other one's hue.
    // Otherwise the mean has to lie on the shorter arc: 350 and 20 sum to 370 and give 5, while
    // 300 and 20 sum to 320 and give 340.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0)
    {
        if (std::fabs(h1 - h2) <= 180.0)
            hMean = (h1 + h2) / 2.0;
        else
            hMean = (h1 + h2 + (h1 + h2 < 360.0 ? 360.0 : -360.0)) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
                     0.32 * std::cos(radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double sL = 1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    // Matters only around hue 275, the blues, where dTheta peaks at 30 degrees; elsewhere the
    // exponential takes it to almost 0 and the chroma and hue terms stay independent.
    const double rT = -std::sin(radians(2.0 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double distance(sf::Color first, sf::Color second, Sight sight)
{
    return ciede2000(seenAs(first, sight), seenAs(second, sight));
}

} // namespace ColourVision
