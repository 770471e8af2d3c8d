/*
 * Runs pending step bits over an agreed aim and charge, one step at a time, through the turn and
 * charge functions of Component_PlayerMovement.
 */
#include "game/match/ShownAim.hpp"

#include "game/match/Component_PlayerMovement.hpp"
#include "game/replay/MatchRecord.hpp"

namespace Birdivane
{

ShownAim ShownAim::ahead(float angle, float power, float maxPower, const std::vector<std::uint8_t>& bits,
                         float deltaTime)
{
    using Movement = Component_PlayerMovement;
    ShownAim shown{angle, power};
    // The order of the controls' own update: turn, then charge, else fire.
    for (const std::uint8_t step : bits)
    {
        // Left wins when a step has both turn bits.
        if (step & MatchRecord::turnLeft)
            shown.angle = Movement::turnedAngle(shown.angle, deltaTime, Movement::Turn::Left);
        else if (step & MatchRecord::turnRight)
            shown.angle = Movement::turnedAngle(shown.angle, deltaTime, Movement::Turn::Right);
        if (step & MatchRecord::shoot)
            shown.power = Movement::chargedPower(shown.power, deltaTime, maxPower);
        else if (step & MatchRecord::shootLetGo)
        {
            // Reached only when the step does not also hold shoot, which is tested first. Bits
            // after this step are ignored.
            shown.power = 0.f;
            break;
        }
    }
    return shown;
}

} // namespace Birdivane
