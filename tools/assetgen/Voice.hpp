#pragma once

#include "Signal.hpp"

#include <cstdint>
#include <vector>

// The instruments of the game's sounds, each rendering one note or hit into a signal that
// starts and ends in silence (a short fade in, a fade out at the end), so voices can be
// laid anywhere in a mix without clicks.
class Voice
{
public:
    // Frequency in Hz of a MIDI note number (69 = A 440 Hz).
    static float frequency(int midiNote);

    // A plucked, marimba-like tone: a few harmonics, the higher ones dying first.
    // `brightness` (0..1) sets how strong the harmonics are, `decay` how fast it fades.
    static Signal pluck(unsigned rate, float hz, float seconds, float brightness, float decay);
    // A round bass note held for `seconds` then released.
    static Signal bass(unsigned rate, float hz, float seconds);
    // A soft chord of slightly detuned tones swelling in and out over `seconds`.
    static Signal pad(unsigned rate, const std::vector<float>& hz, float seconds);
    // A kick drum: a thump whose pitch falls fast.
    static Signal kick(unsigned rate, float strength);
    // A snare: a noise burst over a short tone.
    static Signal snare(unsigned rate, std::uint32_t seed, float strength);
    // A hi-hat or shaker tick: bright noise, very short (`seconds` long).
    static Signal hat(unsigned rate, std::uint32_t seed, float seconds);
    // A struck wooden body: inharmonic partials (multiples of `hz` by `ratios`) that ring
    // and die at `decay` per second, with a short noisy knock at the start.
    static Signal knock(unsigned rate, std::uint32_t seed, float hz, const std::vector<float>& ratios, float decay,
                        float seconds, float noise);
    // A soft rising blip.
    static Signal blip(unsigned rate, float fromHz, float toHz, float seconds);
};
