/*
 * Renders each instrument in the same three steps: a signal of the wanted length is made, a loop
 * fills it with sines or filtered noise under exponential decays, and a last pass fades both ends.
 * The fade has to come last because it scales the samples already there. The voices share no
 * state; the noisy ones build their random generator anew from the caller's seed on each call.
 */
#include "Voice.hpp"

#include "Random.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float tau = 6.2831853f;
constexpr float attack = 0.003f;  // seconds of fade-in every voice starts with
constexpr float release = 0.012f; // seconds of fade-out every voice ends with

// The fraction of a sample is cut off, and even a length of zero seconds gives one sample, so code
// that divides by a voice's duration has something to divide by. At 22050 Hz, 0.2 seconds gives
// 4410 samples.
std::size_t lengthOf(unsigned rate, float seconds)
{
    return static_cast<std::size_t>(std::max(1.f, seconds * static_cast<float>(rate)));
}

// Fades the ends of a voice in and out so it starts and stops at zero.
void shapeEnds(Signal& s, float fadeIn = attack, float fadeOut = release)
{
    // This is the time just past the last sample, so the last sample itself is one step short of
    // zero: with a 0.012 second fade at 22050 Hz it is scaled by about 0.004.
    const float total = s.timeOf(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        const float in = std::min(1.f, t / fadeIn);
        const float out = std::min(1.f, (total - t) / fadeOut);
        // Taking the smaller ramp lets the two fades overlap in a very short voice. With the
        // default fades, a voice of 6 ms peaks at 0.4 of its level, 1.2 ms in.
        s[i] *= std::max(0.f, std::min(in, out));
    }
}

// White noise through a one-pole high-pass: the hiss of brushes, hats and knocks.
std::vector<float> brightNoise(std::size_t length, std::uint32_t seed, float keep)
{
    Random random(seed);
    std::vector<float> out(length);
    float low = 0.f;
    for (float& v : out)
    {
        const float white = random.range(-1.f, 1.f);
        // The running value follows the noise, and subtracting it leaves the fast changes. A
        // smaller `keep` follows more closely, so the hat's 0.2 leaves a thinner, quieter hiss
        // than the snare's 0.7.
        low += (white - low) * (1.f - keep);
        v = white - low;
    }
    return out;
}
} // namespace

float Voice::frequency(int midiNote)
{
    // Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f);
}

Signal Voice::pluck(unsigned rate, float hz, float seconds, float brightness, float decay)
{
    Signal s(rate, lengthOf(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        float v = 0.f;
        float weight = 1.f;
        for (int k = 1; k <= 6; ++k)
        {
            // Harmonics near or above half the sample rate would fold back as false lower tones.
            // At 22050 Hz the limit is 9922.5 Hz, so a 2000 Hz note stops after its fourth
            // harmonic.
            if (hz * static_cast<float>(k) > static_cast<float>(rate) * 0.45f)
                break;
            // Each harmonic fades faster than the one below it; the sixth dies at 4.5 times
            // `decay`.
            v += weight / static_cast<float>(k) * std::sin(tau * hz * static_cast<float>(k) * t) *
                 std::exp(-t * decay * (1.f + 0.7f * static_cast<float>(k - 1)));
            weight *= brightness;
        }
        s[i] = v;
    }
    shapeEnds(s);
    return s;
}

Signal Voice::bass(unsigned rate, float hz, float seconds)
{
    Signal s(rate, lengthOf(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        const float p = tau * hz * t;
        // The level sinks from 1 towards 0.55 and not to zero, which keeps the note sounding until
        // the closing fade.
        s[i] = (std::sin(p) + 0.35f * std::sin(2.f * p) + 0.12f * std::sin(3.f * p)) * (0.55f + 0.45f * std::exp(-t * 4.f));
    }
    shapeEnds(s, 0.006f, 0.04f);
    return s;
}

Signal Voice::pad(unsigned rate, const std::vector<float>& hz, float seconds)
{
    Signal s(rate, lengthOf(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        float v = 0.f;
        for (float f : hz)
            for (float detune : {0.997f, 1.f, 1.003f})
                v += std::sin(tau * f * detune * t) + 0.25f * std::sin(tau * 2.f * f * detune * t);
        // Dividing by the number of tones keeps big and small chords about equally loud; `hz` must
        // hold at least one frequency.
        s[i] = v / static_cast<float>(hz.size() * 3);
    }
    // The fades shrink with short pads so they never overlap: a pad of one second swells for 0.3
    // and falls for 0.4 seconds.
    shapeEnds(s, std::min(0.35f, seconds * 0.3f), std::min(0.45f, seconds * 0.4f));
    return s;
}

Signal Voice::kick(unsigned rate, float strength)
{
    Signal s(rate, lengthOf(rate, 0.32f));
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        // The phase is summed step by step because the pitch moves, from 126 Hz down towards 46
        // Hz; multiplying the current pitch by the time would bend it wrongly.
        phase += tau * (46.f + 80.f * std::exp(-t * 32.f)) / static_cast<float>(rate);
        s[i] = std::sin(phase) * std::exp(-t * 9.f) * strength;
    }
    shapeEnds(s, 0.001f, 0.03f);
    return s;
}

Signal Voice::snare(unsigned rate, std::uint32_t seed, float strength)
{
    Signal s(rate, lengthOf(rate, 0.2f));
    const std::vector<float> noise = brightNoise(s.size(), seed, 0.7f);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        const float tone = 0.5f * std::sin(tau * 185.f * t) * std::exp(-t * 25.f);
        s[i] = (noise[i] * 0.8f * std::exp(-t * 20.f) + tone) * strength;
    }
    shapeEnds(s, 0.001f, 0.03f);
    return s;
}

Signal Voice::hat(unsigned rate, std::uint32_t seed, float seconds)
{
    Signal s(rate, lengthOf(rate, seconds));
    const std::vector<float> noise = brightNoise(s.size(), seed, 0.2f);
    const float total = s.timeOf(s.size());
    // The decay is tied to the length, so any hat has dropped to about 0.7 percent by its end.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = noise[i] * std::exp(-s.timeOf(i) * 5.f / total);
    shapeEnds(s, 0.001f, 0.01f);
    return s;
}

Signal Voice::knock(unsigned rate, std::uint32_t seed, float hz, const std::vector<float>& ratios, float decay,
                    float seconds, float noise)
{
    Signal s(rate, lengthOf(rate, seconds));
    const std::vector<float> hiss = brightNoise(s.size(), seed, 0.5f);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        float v = 0.f;
        for (std::size_t k = 0; k < ratios.size(); ++k)
        {
            const float f = hz * ratios[k];
            // The ratios may come in any order, so a partial that is too high is skipped and the
            // rest are still tried.
            if (f > static_cast<float>(rate) * 0.45f)
                continue;
            // The body sinks a little in pitch as the knock dies, the way wood does.
            const float bend = 1.f + 0.04f * std::exp(-t * 40.f);
            // Position in the list, not pitch, sets how loud and long a partial is: the first is
            // the strongest. The phase offset keeps the partials from all starting at zero
            // together.
            v += std::sin(tau * f * bend * t + static_cast<float>(k)) * std::exp(-t * decay * (1.f + 0.8f * static_cast<float>(k))) /
                 static_cast<float>(k + 1);
        }
        v += hiss[i] * noise * std::exp(-t * 160.f);
        s[i] = v;
    }
    shapeEnds(s, 0.0008f, 0.02f);
    return s;
}

Signal Voice::blip(unsigned rate, float fromHz, float toHz, float seconds)
{
    Signal s(rate, lengthOf(rate, seconds));
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const float t = s.timeOf(i);
        // The glide ends halfway through: from 300 to 600 Hz over 0.2 seconds, the pitch is 450 Hz
        // at 0.05 and stays at 600 Hz from 0.1 on.
        const float f = fromHz + (toHz - fromHz) * std::min(1.f, t / (seconds * 0.5f));
        phase += tau * f / static_cast<float>(rate);
        s[i] = (std::sin(phase) + 0.2f * std::sin(2.f * phase)) * std::exp(-t * 18.f);
    }
    shapeEnds(s, 0.004f, 0.03f);
    return s;
}
