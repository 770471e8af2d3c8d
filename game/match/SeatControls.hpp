#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Birdivane
{

// What a seat's controls read at a step: whether "turn_left", "turn_right" and "shoot" are
// held and whether "shoot" was let go. Normally the input latch answers (keys, pads, a
// computer's hands); while a replay plays, the record answers and nothing else reaches
// the balls. Read as bits it is what a replay keeps (MatchRecord's action bits).
class SeatControls
{
public:
    // The bits of a seat's controls.
    static constexpr std::uint8_t turnLeft = 1;
    static constexpr std::uint8_t turnRight = 2;
    static constexpr std::uint8_t shoot = 4;
    static constexpr std::uint8_t shootLetGo = 8;

    // Answers for a seat (0 to 3) from a replay.
    using Script = std::function<std::uint8_t(unsigned seat)>;

    // The program's one seam, created on first use.
    static SeatControls& getInstance();

    // Whether a seat holds an action ("turn_left", "turn_right", "shoot").
    bool isHeld(const std::string& action, unsigned seat) const;

    // Whether a seat let go of "shoot" at the latest latch.
    bool letGoOfShoot(unsigned seat) const;

    // All of a seat's bits at once.
    std::uint8_t bits(unsigned seat) const;

    // A seat's bits as the input latch holds them, whoever answers (an online match
    // sends these and plays what every machine sent).
    std::uint8_t inputBits(unsigned seat) const;

    // From now on the script answers for every seat.
    void play(Script script) { this->script = std::move(script); }

    // The input latch answers again.
    void stopPlaying() { script = nullptr; }

    // Whether a script answers.
    bool isPlaying() const { return static_cast<bool>(script); }

private:
    SeatControls() = default;

    Script script;
};

} // namespace Birdivane
