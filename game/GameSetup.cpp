#include "game/GameSetup.hpp"

#include "core/Game.hpp"
#include "engine/InputManager.hpp"
#include "physics/PhysicsManager.hpp"

#include <string>

namespace Birdivane
{

void installGame(Quarnel::Game& game)
{
    game.setStartup([] { Quarnel::setDefaultBindings(); });
    game.addFrameStep([](float deltaTime) { Quarnel::PhysicsManager::getInstance().update(deltaTime); });
    // The keyboard is latched last, after the screen and the physics have run.
    game.addFrameStep([](float) { Quarnel::InputManager::getInstance().update(); });
}

int playGame()
{
    const std::string title = "Birdivane";
    Quarnel::Game& game = Quarnel::Game::getInstance();
    installGame(game);
    if (game.init(1920, 1080, title))
        game.run();
    return 0;
}

} // namespace Birdivane
