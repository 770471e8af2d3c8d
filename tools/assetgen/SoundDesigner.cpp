#include "SoundDesigner.hpp"

#include "Voice.hpp"

#include <array>

namespace
{
// Every effect peaks at the same level, well below full scale, so the lossy encoding
// cannot push it into clipping.
constexpr float effectPeak = 0.7f;
} // namespace

SoundDesigner::SoundDesigner(std::uint32_t seedValue) : seed(seedValue) {}

Signal SoundDesigner::blip() const
{
    Signal s = Voice::blip(rate, 620.f, 880.f, 0.16f);
    s.normalise(effectPeak * 0.8f);
    return s;
}

Signal SoundDesigner::click() const
{
    Signal s = Voice::knock(rate, seed, 1180.f, {1.f, 2.41f, 3.62f, 5.1f}, 38.f, 0.11f, 0.5f);
    s.normalise(effectPeak);
    return s;
}

Signal SoundDesigner::plank(int which) const
{
    // Pitch, body (partial ratios), damping and knock noise of the four planks.
    struct Plank
    {
        float hz;
        std::array<float, 4> ratios;
        float decay;
        float noise;
    };
    static constexpr std::array<Plank, 4> planks{{{196.f, {1.f, 2.27f, 3.93f, 5.42f}, 17.f, 0.35f},
                                                 {238.f, {1.f, 2.61f, 4.12f, 6.05f}, 21.f, 0.45f},
                                                 {166.f, {1.f, 2.08f, 3.51f, 4.97f}, 14.f, 0.3f},
                                                 {281.f, {1.f, 2.44f, 3.77f, 5.83f}, 25.f, 0.55f}}};
    const Plank& p = planks[static_cast<std::size_t>(which) % planks.size()];
    Signal s = Voice::knock(rate, seed + 1 + static_cast<std::uint32_t>(which), p.hz,
                            {p.ratios.begin(), p.ratios.end()}, p.decay, 0.36f, p.noise);
    s.normalise(effectPeak);
    return s;
}
