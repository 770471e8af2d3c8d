/*
 * Mixes synthesised voices into two looping tunes and a one-off fanfare. Each loop is first
 * written down as an Arrangement of chords, notes, drum beats and a tempo. One shared renderer
 * then turns those beats into sample positions and adds every voice to a single buffer of four
 * bars. The fanfare skips that step and mixes straight into its own buffer. The noisy voices,
 * snare and hat, take their seeds from the composer's seed plus an offset, so their patterns are
 * tied to that one number.
 */
#include "TuneComposer.hpp"

#include "Voice.hpp"

#include <cmath>

namespace
{
// Also sizes the roots tables below. If it grows without new entries there, the extra roots are
// silently zero.
constexpr int bars = 4;
constexpr int beatsPerBar = 4;
constexpr float loopPeak = 0.75f;
} // namespace

TuneComposer::TuneComposer(std::uint32_t seedValue) : seed(seedValue) {}

// Chords, stabs and drums are placed per bar and repeat in each one, while bass and melody beats
// count from the start of the loop, 0 up to 16. The arrangement needs a chord for each bar.
Signal TuneComposer::render(const Arrangement& a) const
{
    const float beatSeconds = 60.f / a.beatsPerMinute;
    const float samplesPerBeat = beatSeconds * static_cast<float>(rate);
    const int beats = bars * beatsPerBar;
    Signal loop(rate, static_cast<std::size_t>(std::lround(samplesPerBeat * static_cast<float>(beats))));
    // Each position is rounded from its own beat, not added up step by step, so rounding errors
    // never build up into drift.
    const auto at = [samplesPerBeat](float beat) {
        return static_cast<std::size_t>(std::lround(beat * samplesPerBeat));
    };
    // Everything is mixed with wrap-around: a tail that rings past the end of bar four
    // is heard over the start of bar one, exactly as when the loop plays again.
    for (int bar = 0; bar < bars; ++bar)
    {
        std::vector<float> chord;
        for (int pitch : a.chords[static_cast<std::size_t>(bar)])
            chord.push_back(Voice::frequency(pitch));
        const float start = static_cast<float>(bar * beatsPerBar);
        // The extra 0.35 s lets each chord overlap the next one; the last bar's overlap wraps onto
        // the first.
        loop.mixIn(Voice::pad(rate, chord, beatSeconds * beatsPerBar + 0.35f), at(start), 0.2f, true);
        for (float stab : a.stabs)
            for (float hz : chord)
                loop.mixIn(Voice::pluck(rate, hz * 2.f, beatSeconds * 0.5f, 0.5f, 14.f), at(start + stab), 0.07f,
                           true);
        for (float kick : a.kicks)
            loop.mixIn(Voice::kick(rate, 1.f), at(start + kick), 0.6f, true);
        for (float snare : a.snares)
            loop.mixIn(Voice::snare(rate, seed + static_cast<std::uint32_t>(bar), a.snareStrength),
                       at(start + snare), 0.32f, true);
        // hatStep must be above zero or the loop never ends. Steps such as 0.5 are exact in a
        // float, which the comparison with zero below relies on.
        for (float hat = 0.f; hat < static_cast<float>(beatsPerBar); hat += a.hatStep)
        {
            const bool onBeat = std::fmod(hat, 1.f) == 0.f;
            // Half-beat steps give offsets 100, 102 up to 114, clear of the snare's 0 to 3. Steps
            // finer than a quarter beat would share seeds.
            loop.mixIn(Voice::hat(rate, seed + 100 + static_cast<std::uint32_t>(hat * 4.f), onBeat ? 0.07f : 0.045f),
                       at(start + hat), onBeat ? 0.09f : 0.06f, true);
        }
    }
    for (const Note& n : a.bass)
        loop.mixIn(Voice::bass(rate, Voice::frequency(n.pitch), n.length * beatSeconds), at(n.beat), 0.36f, true);
    for (const Note& n : a.melody)
        loop.mixIn(Voice::pluck(rate, Voice::frequency(n.pitch), n.length * beatSeconds + 0.4f, a.melodyBrightness, 5.f),
                   at(n.beat), 0.4f, true);
    // Comes last because the gains above only set the balance between voices.
    loop.normalise(loopPeak);
    return loop;
}

Signal TuneComposer::menuLoop() const
{
    Arrangement a;
    a.beatsPerMinute = 112.f;
    // F - Dm - Bb - C.
    a.chords = {{53, 57, 60}, {50, 53, 57}, {50, 53, 58}, {52, 55, 60}};
    a.melody = {{0, 1, 72},    {1, 0.5f, 74},  {1.5f, 0.5f, 77},  {2, 1.5f, 76},   {3.5f, 0.5f, 74},
                {4, 1, 72},    {5, 0.5f, 69},  {5.5f, 0.5f, 72},  {6, 2, 74},      {8, 1, 77},
                {9, 0.5f, 76}, {9.5f, 0.5f, 74}, {10, 1, 72},     {11, 1, 70},     {12, 1.5f, 72},
                {13.5f, 0.5f, 74}, {14, 1, 76}, {15, 0.5f, 79},   {15.5f, 0.5f, 76}};
    // Kept apart from the chords because their lowest note is not always the root: the third chord
    // starts at 50, but its root is 58, two octaves above 34.
    const int roots[bars] = {41, 38, 34, 36};
    for (int bar = 0; bar < bars; ++bar)
    {
        const float s = static_cast<float>(bar * beatsPerBar);
        const int r = roots[bar];
        a.bass.push_back({s, 1.4f, r});
        a.bass.push_back({s + 1.5f, 0.45f, r});
        // Seven semitones up is the fifth and twelve the octave, so bar one walks 41, 41, 48, 53.
        a.bass.push_back({s + 2.f, 0.9f, r + 7});
        a.bass.push_back({s + 3.f, 0.9f, r + 12});
    }
    a.kicks = {0.f, 2.5f};
    a.snares = {1.f, 3.f};
    a.hatStep = 0.5f;
    a.melodyBrightness = 0.35f;
    a.snareStrength = 0.55f;
    return render(a);
}

Signal TuneComposer::matchLoop() const
{
    Arrangement a;
    a.beatsPerMinute = 128.f;
    // G - Em - C - D.
    a.chords = {{55, 59, 62}, {52, 55, 59}, {52, 55, 60}, {54, 57, 62}};
    a.melody = {{0, 0.5f, 74},    {0.5f, 0.5f, 79},  {1, 0.5f, 78},    {1.5f, 0.5f, 79},  {2, 1, 81},
                {3, 0.5f, 79},    {3.5f, 0.5f, 74},  {4, 0.5f, 76},    {4.5f, 0.5f, 79},  {5, 1, 83},
                {6, 0.5f, 81},    {6.5f, 0.5f, 79},  {7, 1, 76},       {8, 0.5f, 76},     {8.5f, 0.5f, 79},
                {9, 0.5f, 84},    {9.5f, 0.5f, 83},  {10, 1, 79},      {11, 0.5f, 76},    {11.5f, 0.5f, 79},
                {12, 1, 81},      {13, 0.5f, 78},    {13.5f, 0.5f, 81}, {14, 1, 86},      {15, 0.5f, 83},
                {15.5f, 0.5f, 78}};
    const int roots[bars] = {43, 40, 36, 38};
    for (int bar = 0; bar < bars; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth)
        {
            // The octave jumps fall on beats 1.5 and 3.5 of the bar, together with the stabs.
            const int octave = (eighth == 3 || eighth == 7) ? 12 : 0;
            a.bass.push_back({static_cast<float>(bar * beatsPerBar) + static_cast<float>(eighth) * 0.5f, 0.4f,
                              roots[bar] + octave});
        }
    a.stabs = {1.5f, 3.5f};
    a.kicks = {0.f, 2.f, 2.5f};
    a.snares = {1.f, 3.f};
    a.hatStep = 0.5f;
    a.melodyBrightness = 0.6f;
    a.snareStrength = 1.f;
    return render(a);
}

// Plays once, so nothing wraps: a tail must not sound over the opening notes.
Signal TuneComposer::fanfare() const
{
    constexpr float beatSeconds = 60.f / 132.f;
    const auto at = [](float beat) {
        return static_cast<std::size_t>(std::lround(beat * beatSeconds * static_cast<float>(rate)));
    };
    // Twelve beats last about 5.45 s. The longest voice, the pad, starts at beat 5 and is asked
    // for six beats, which leaves a beat spare.
    Signal s(rate, at(12.f));
    // The call: G-C-E, G-C-E, then up to G and the top C held.
    const Note call[] = {{0.f, 0.33f, 67},  {0.33f, 0.33f, 72}, {0.67f, 0.33f, 76}, {1.f, 0.9f, 79},
                         {2.f, 0.33f, 76},  {2.33f, 0.33f, 79}, {2.67f, 0.33f, 81}, {3.f, 0.9f, 84},
                         {4.f, 0.5f, 83},   {4.5f, 0.5f, 84},   {5.f, 4.f, 88}};
    for (const Note& n : call)
    {
        const float hz = Voice::frequency(n.pitch);
        // Two bright plucks a hair apart sound like a small brass section.
        s.mixIn(Voice::pluck(rate, hz, n.length * beatSeconds + 0.5f, 0.85f, 2.5f), at(n.beat), 0.45f, false);
        // The detuning makes the pair beat slowly: 440 Hz against 441.76 Hz pulses about 1.8 times
        // a second.
        s.mixIn(Voice::pluck(rate, hz * 1.004f, n.length * beatSeconds + 0.5f, 0.7f, 2.5f), at(n.beat), 0.3f,
                false);
    }
    // The landing chord, swelling under the held note.
    const std::vector<float> chord = {Voice::frequency(60), Voice::frequency(64), Voice::frequency(67),
                                      Voice::frequency(72)};
    s.mixIn(Voice::pad(rate, chord, 6.f * beatSeconds), at(5.f), 0.5f, false);
    s.mixIn(Voice::bass(rate, Voice::frequency(36), 5.f * beatSeconds), at(5.f), 0.4f, false);
    // A snare roll into the landing, and a kick on it.
    for (float beat = 3.f; beat < 5.f; beat += 0.125f)
        s.mixIn(Voice::snare(rate, seed + 200 + static_cast<std::uint32_t>(beat * 8.f), 0.3f + 0.3f * (beat - 3.f)),
                at(beat), 0.3f, false);
    // Lands one step after the roll's last stroke at beat 4.875, by which time the snare strength
    // has climbed from 0.3 to about 0.86.
    s.mixIn(Voice::kick(rate, 1.f), at(5.f), 0.7f, false);
    s.normalise(loopPeak);
    return s;
}
