#include "AmbienceDesigner.hpp"

#include "Random.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float tau = 6.2831853f;
constexpr float loopPeak = 0.6f;

// One chirp: a sine sweeping from `fromHz` to `toHz` in a bell-shaped swell.
Signal chirp(unsigned rate, float fromHz, float toHz, float seconds)
{
    Signal s(rate, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(s.size());
        const float hz = fromHz + (toHz - fromHz) * x;
        phase += tau * hz / static_cast<float>(rate);
        s[i] = std::sin(phase) * std::sin(3.1415927f * x) * std::sin(3.1415927f * x);
    }
    return s;
}
} // namespace

AmbienceDesigner::AmbienceDesigner(std::uint32_t seedValue) : seed(seedValue) {}

Signal AmbienceDesigner::birdsong() const
{
    constexpr float seconds = 8.f;
    Signal loop(rate, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    Random random(seed);
    // Each bird has its own pitch and song: a phrase of a few chirps, repeated now and then.
    struct Bird
    {
        float pitch;
        float gain;
        int phrases;
    };
    const Bird birds[] = {{3400.f, 0.5f, 5}, {4300.f, 0.35f, 4}, {2600.f, 0.45f, 3}};
    for (const Bird& bird : birds)
    {
        for (int p = 0; p < bird.phrases; ++p)
        {
            float at = random.range(0.f, seconds);
            const int notes = 2 + random.below(5);
            for (int n = 0; n < notes; ++n)
            {
                const float from = bird.pitch * random.range(0.85f, 1.2f);
                const float to = from * random.range(0.7f, 1.4f);
                const float length = random.range(0.04f, 0.11f);
                // Mixed with wrap-around: a phrase running past the end finishes at the start.
                loop.mixIn(chirp(rate, from, to, length),
                           static_cast<std::size_t>(at * static_cast<float>(rate)), bird.gain, true);
                at += length + random.range(0.02f, 0.09f);
                if (at >= seconds)
                    at -= seconds;
            }
        }
    }
    loop.normalise(loopPeak);
    return loop;
}

Signal AmbienceDesigner::carEngine() const
{
    // Every part repeats a whole number of times in the four seconds, so the loop joins.
    constexpr float seconds = 4.f;
    constexpr float firing = 27.5f; // cylinder beats a second
    Signal loop(rate, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    Random random(seed + 1);
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
        const float t = loop.timeOf(i);
        float hum = 0.f;
        const float weights[] = {1.f, 0.7f, 0.45f, 0.3f, 0.2f, 0.12f};
        for (int k = 0; k < 6; ++k)
            hum += weights[k] * std::sin(tau * firing * static_cast<float>(k + 1) * t + static_cast<float>(k));
        // The beats of the cylinders, and a slow swell as the driver eases on and off.
        const float pulse = 0.7f + 0.3f * std::sin(tau * firing * 0.5f * t);
        const float swell = 0.85f + 0.15f * std::sin(tau * 0.5f * t);
        loop[i] = hum * pulse * swell + random.range(-0.25f, 0.25f);
    }
    loop.lowPassLooped(900.f);
    loop.normalise(loopPeak);
    return loop;
}
