#include "ScriptedShots.hpp"

#include "engine/InputManager.hpp"

namespace
{

// One player's turn, in match frames: aim, then charge, then rest while the ball rolls.
const long aimFrames = 8;
const long chargeFrames = 30;
const long cycleFrames = 90;

} // namespace

ScriptedShots::ScriptedShots()
{
    Quarnel::InputManager::getInstance().setKeyPoll([this](int code) { return held.count(code) > 0; });
}

ScriptedShots::~ScriptedShots()
{
    Quarnel::InputManager::getInstance().setKeyPoll(nullptr);
}

void ScriptedShots::advance()
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    for (unsigned player = 0; player < 4; ++player)
    {
        // The players start a quarter of a cycle apart, and aim left and right in turn.
        const long t = (frame + static_cast<long>(player) * cycleFrames / 4) % cycleFrames;
        const long round = (frame + static_cast<long>(player) * cycleFrames / 4) / cycleFrames;
        const int aimKey = input.getBoundKey(round % 2 == 0 ? "turn_left" : "turn_right", player);
        const int shootKey = input.getBoundKey("shoot", player);
        const bool aiming = t < aimFrames;
        const bool charging = t >= aimFrames && t < aimFrames + chargeFrames;
        for (auto [key, down] : {std::pair{aimKey, aiming}, std::pair{shootKey, charging}})
        {
            if (key < 0)
                continue;
            if (down)
                held.insert(key);
            else
                held.erase(key);
        }
    }
    ++frame;
}
