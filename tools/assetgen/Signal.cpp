/*
 * Sound is kept in one float buffer that is mixed into, scaled and filtered in place, then
 * converted to 16-bit values. Sums from mixIn may pass 1, so normalise belongs after the last mix;
 * toPcm flattens whatever still exceeds the range.
 */
#include "Signal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

Signal::Signal(unsigned rateValue, std::size_t length) : sampleRate(rateValue), samples(length, 0.f) {}

void Signal::mixIn(const Signal& voice, std::size_t start, float gain, bool wrap)
{
    const std::size_t n = samples.size();
    if (n == 0)
        return;
    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        std::size_t at = start + i;
        if (at >= n)
        {
            if (!wrap)
                break;
            // The modulo also covers positions several loops past the end: with n = 100, position
            // 250 lands on sample 50.
            at %= n;
        }
        samples[at] += voice[i] * gain;
    }
}

void Signal::normalise(float peak)
{
    float largest = 0.f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    // Silence has no peak to scale from, and dividing by zero here would spoil the whole buffer.
    if (largest <= 0.f)
        return;
    const float k = peak / largest;
    for (float& s : samples)
        s *= k;
}

void Signal::lowPassLooped(float cutoff)
{
    if (samples.empty())
        return;
    const float a = 1.f - std::exp(-6.2831853f * cutoff / static_cast<float>(sampleRate));
    float state = 0.f;
    // The first round only settles the filter on the loop's end; the second writes.
    for (float s : samples)
        state += (s - state) * a;
    for (float& s : samples)
    {
        state += (s - state) * a;
        s = state;
    }
}

std::vector<sf::Int16> Signal::toPcm() const
{
    std::vector<sf::Int16> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float v = std::max(-1.f, std::min(1.f, samples[i]));
        pcm[i] = static_cast<sf::Int16>(std::lround(v * 32767.f));
    }
    return pcm;
}
