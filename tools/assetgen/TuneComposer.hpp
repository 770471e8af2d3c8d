#pragma once

#include "Signal.hpp"

#include <cstdint>
#include <vector>

// Writes and plays the game's music: two short loops, a relaxed one for the menus and an
// upbeat one for matches, and a short fanfare for the winner. Each is four whole bars of melody, chords, bass and light
// drums, rendered so that its end runs straight on into its start.
class TuneComposer
{
public:
    // The drums' noise comes from this seed.
    explicit TuneComposer(std::uint32_t seed);

    // Sample rate of the loops (mono): small files, still clear for these instruments.
    static constexpr unsigned rate = 22050;

    // The menu loop: F major, 112 beats a minute, pads and a gentle marimba tune.
    Signal menuLoop() const;
    // The match loop: G major, 128 beats a minute, driving bass, stabs and a bright lead.
    Signal matchLoop() const;
    // The winner's fanfare, played once: a rising C major call over a drum roll, landing
    // on a long bright chord.
    Signal fanfare() const;

private:
    struct Note
    {
        float beat;   // start, in beats from the loop's start
        float length; // in beats
        int pitch;    // MIDI note number
    };

    struct Arrangement
    {
        float beatsPerMinute;
        std::vector<std::vector<int>> chords; // one chord per bar
        std::vector<Note> melody;
        std::vector<Note> bass;
        std::vector<float> stabs; // beats where the bar's chord is struck short
        std::vector<float> kicks;
        std::vector<float> snares;
        float hatStep;           // beats between hi-hat ticks
        float melodyBrightness;  // 0..1
        float snareStrength;     // 0..1
    };

    Signal render(const Arrangement& arrangement) const;

    std::uint32_t seed;
};
