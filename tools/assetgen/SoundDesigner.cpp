#include "SoundDesigner.hpp"

#include "Random.hpp"
#include "Voice.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Every effect peaks at the same level, well below full scale, so the lossy encoding
// cannot push it into clipping.
constexpr float effectPeak = 0.7f;
constexpr float tau = 6.2831853f;

std::size_t samplesFor(float seconds)
{
    return static_cast<std::size_t>(seconds * static_cast<float>(SoundDesigner::rate));
}

// A steady tone's envelope at time t of a sound `length` long: up in `in` seconds, down
// over the last `out` seconds.
float swell(float t, float length, float in, float out)
{
    return std::max(0.f, std::min(1.f, t / in) * std::min(1.f, (length - t) / out));
}

// Fades the last `seconds` of a signal to silence.
void fadeOut(Signal& s, float seconds)
{
    const std::size_t fade = std::min(s.size(), samplesFor(seconds));
    for (std::size_t k = 0; k < fade; ++k)
        s[s.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
}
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

Signal SoundDesigner::shot() const
{
    Signal s(rate, samplesFor(0.3f));
    s.mixIn(Voice::knock(rate, seed + 11, 430.f, {1.f, 2.73f, 4.91f, 7.2f}, 34.f, 0.24f, 0.9f), 0, 1.f, false);
    s.mixIn(Voice::kick(rate, 0.7f), 0, 0.6f, false);
    s.normalise(effectPeak);
    return s;
}

Signal SoundDesigner::splash() const
{
    Signal s(rate, samplesFor(0.75f));
    Random random(seed + 21);
    // Noise through a low-pass that closes from a bright hiss to a dark wash.
    float low = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        const float cutoff = 300.f + 4200.f * std::exp(-t * 7.f);
        low += (random.range(-1.f, 1.f) - low) * (1.f - std::exp(-tau * cutoff / static_cast<float>(rate)));
        const float envelope = std::min(1.f, t / 0.012f) * std::exp(-t * 5.5f);
        s[i] = low * envelope * 2.2f;
    }
    // Bubbles: short rising blips as the water closes.
    const float bubbles[][3] = {{0.12f, 380.f, 720.f}, {0.21f, 520.f, 940.f}, {0.33f, 300.f, 610.f}, {0.42f, 460.f, 820.f}};
    for (const auto& bubble : bubbles)
        s.mixIn(Voice::blip(rate, bubble[1], bubble[2], 0.07f), samplesFor(bubble[0]), 0.22f, false);
    fadeOut(s, 0.05f);
    s.normalise(effectPeak);
    return s;
}

Signal SoundDesigner::tick() const
{
    Signal s = Voice::pluck(rate, 2093.f, 0.06f, 0.3f, 45.f);
    s.normalise(effectPeak * 0.6f);
    return s;
}

Signal SoundDesigner::beep() const
{
    Signal s(rate, samplesFor(0.16f));
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        s[i] = (std::sin(tau * 1046.5f * t) + 0.18f * std::sin(tau * 3139.5f * t)) * swell(t, 0.16f, 0.005f, 0.03f);
    }
    s.normalise(effectPeak);
    return s;
}

Signal SoundDesigner::whistle() const
{
    Signal s(rate, samplesFor(1.1f));
    Random random(seed + 31);
    float phase = 0.f;
    float breath = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        // The pea in the whistle rattles: the pitch trills about 32 times a second.
        const float hz = 2750.f + 140.f * std::sin(tau * 32.f * t);
        phase += tau * hz / static_cast<float>(rate);
        breath += (random.range(-1.f, 1.f) - breath) * 0.35f;
        s[i] = (std::sin(phase) * (0.75f + 0.25f * std::sin(tau * 32.f * t)) + 0.12f * breath) * swell(t, 1.1f, 0.03f, 0.12f);
    }
    s.normalise(effectPeak);
    return s;
}
