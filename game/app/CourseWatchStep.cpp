/*
 * Registers one frame step that polls a shared map watch and, when it reports a settled save,
 * refreshes the pending match before either restarting the one on screen or switching to a new
 * one.
 */
#include "game/app/CourseWatchStep.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/LocalDriver.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/setup/CourseWatch.hpp"
#include "game/setup/NextMatch.hpp"

#include <memory>

namespace Birdivane
{

void watchQuickPlay(Quarnel::Game& game)
{
    NextMatch& next = NextMatch::getInstance();
    // Checked once, at the call: a quick play set later gets no watching step.
    if (!next.isQuickPlay())
        return;
    // Folder and file are joined as they stand, so the folder must end in its own slash. The
    // step's copies share this one watch, keeping its progress between frames.
    auto watch = std::make_shared<CourseWatch>(next.getQuickPlayFolder() + next.getQuickPlayFile());
    game.addFrameStep([watch](float deltaTime) {
        NextMatch& next = NextMatch::getInstance();
        // Stopped when the quick play ends (a test's teardown), or once it names another map.
        if (!next.isQuickPlay() || watch->getPath() != next.getQuickPlayFolder() + next.getQuickPlayFile() ||
            !watch->advance(deltaTime))
            return;
        next.playQuickPlay();
        Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
        const auto playing = std::dynamic_pointer_cast<GameplayState>(states.getState("GameplayState"));
        if (playing && states.getCurrentState() == playing.get())
            playing->restartMatch();
        else
        {
            // Asked before the switch, so the request is already in place when the state changes.
            AskedMatch::getInstance().ask(std::make_unique<LocalDriver>());
            states.setState("GameplayState");
        }
    });
}

} // namespace Birdivane
