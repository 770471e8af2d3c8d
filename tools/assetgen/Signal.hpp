#pragma once

#include <SFML/Config.hpp>

#include <cstddef>
#include <vector>

// A mono sound being synthesised: float samples in -1..1 at a fixed sample rate. Voices
// are rendered into their own signals and mixed into a longer one; a looping tune mixes
// with wrap-around, so a note ringing past the loop's end sounds again at its start and
// the loop joins without a click.
class Signal
{
public:
    // A silent signal of `length` samples.
    Signal(unsigned sampleRate, std::size_t length);

    unsigned rate() const { return sampleRate; }
    std::size_t size() const { return samples.size(); }
    float& operator[](std::size_t i) { return samples[i]; }
    float operator[](std::size_t i) const { return samples[i]; }

    // Seconds from the start of sample i.
    float timeOf(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(sampleRate); }

    // Adds another signal (same rate) scaled by `gain`, starting at sample `start`. With
    // `wrap` the part that runs past the end continues from sample 0; without it, it is cut.
    void mixIn(const Signal& voice, std::size_t start, float gain, bool wrap);

    // Scales the signal so its largest absolute sample is `peak`.
    void normalise(float peak);

    // One-pole low-pass at `cutoff` Hz, run twice around the signal so a loop stays joined.
    void lowPassLooped(float cutoff);

    // The signal as 16-bit samples (rounded to the nearest step, clamped), the form in
    // which sound files store it.
    std::vector<sf::Int16> toPcm() const;

private:
    unsigned sampleRate;
    std::vector<float> samples;
};
