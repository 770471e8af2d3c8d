#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Birdivane
{

// What a seat's controls read at a step: whether "turn_left", "turn_right" and "shoot" are
// held and whether "shoot" was let go. The input latch answers (keys, pads, a computer's
// hands) unless a script does: a replay's record or an online step's agreed bits, and
// then nothing else reaches the balls. Read as bits they are MatchRecord's action bits.
// Each match has its own (MatchRun's); a ball built without a match reads the latch.
class SeatControls
{
public:
    // Answers for a seat (0 to 3) in place of the latch.
    using Script = std::function<std::uint8_t(unsigned seat)>;

    // Whether a seat holds an action ("turn_left", "turn_right", "shoot").
    bool isHeld(const std::string& action, unsigned seat) const;

    // Whether a seat let go of "shoot" at the latest latch.
    bool letGoOfShoot(unsigned seat) const;

    // All of a seat's bits at once.
    std::uint8_t bits(unsigned seat) const;

    // A seat's bits as the input latch holds them, whoever answers (an online match
    // sends these and plays what every machine sent).
    static std::uint8_t inputBits(unsigned seat);

    // From now on the script answers for every seat.
    void play(Script script) { this->script = std::move(script); }

    // The input latch answers again.
    void stopPlaying() { script = nullptr; }

    // Whether a script answers.
    bool isPlaying() const { return static_cast<bool>(script); }

private:
    Script script;
};

} // namespace Birdivane
