#include "game/app/GameSetup.hpp"

#include "core/Game.hpp"
#include "core/DataFolder.hpp"
#include "core/DisplayProbe.hpp"
#include "core/GameStateManager.hpp"
#include "core/SettingsFile.hpp"
#include "core/SettingsFolder.hpp"
#include "engine/AudioAhead.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/PicturesAhead.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/menu/MenuState.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/settings/SavedSettings.hpp"
#include "game/victory/VictoryState.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/System/Err.hpp>

#include <memory>
#include <string>

namespace Birdivane
{

void installGame(Quarnel::Game& game, Quarnel::SettingsFile* settings)
{
    game.setStartup([settings] {
        Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
        auto menu = std::make_shared<MenuState>();
        Quarnel::setDefaultBindings();
        Quarnel::PadBindings& pads = Quarnel::PadBindings::getInstance();
        pads.setDefaults();
        pads.attach(Quarnel::InputManager::getInstance());
        if (settings)
        {
            settings->applyAgain();
            // A damaged settings file is told where the player looks, not only on the
            // error stream: the menu's banner shows the same line when it opens.
            if (!settings->getDamage().empty())
                NoticeBoard::getInstance().post(settings->getDamage());
        }
        states.registerState("VictoryState", std::make_shared<VictoryState>());
        states.registerState("GameplayState", std::make_shared<GameplayState>());
        states.registerState("MenuState", menu);
        states.setState("MenuState");
    });
    // The menus are worked by keys and pads as well as the mouse, so the focus shows.
    game.gui.setFocusRingShown(true);
    // Key events reach the latch too, so a tap shorter than a frame is not lost.
    game.addEventListener([](const sf::Event& event) {
        Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
        if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased)
            input.pushKeyEvent(event.key.code, event.type == sf::Event::KeyPressed);
        else if (event.type == sf::Event::LostFocus)
            input.releaseEventKeys();
    });
    game.addFrameStep([](float deltaTime) { Quarnel::PhysicsManager::getInstance().update(deltaTime); });
    // The keyboard and the pads are latched last, after the screen and the physics have run.
    game.addFrameStep([](float) {
        Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
        input.update();
        Quarnel::PadBindings::getInstance().afterLatch(input);
    });
    // A changed binding, volume or window mode is written at once, so a crash loses nothing.
    if (settings)
        game.addFrameStep([settings](float) { settings->saveIfChanged(); });
}

void startAhead()
{
    Quarnel::PicturesAhead::getInstance().start(MenuState::pictureFiles());
    Quarnel::AudioAhead::start();
}

int playGame()
{
    const std::string title = "Birdivane";
    // Before anything opens a window or a context: without a display SFML would abort.
    if (const std::string fault = Quarnel::DisplayProbe::failure(); !fault.empty())
    {
        sf::err() << title << " cannot start: " << fault << std::endl;
        return 1;
    }
    Quarnel::DataFolder::enter();
    startAhead();
    // Making the game makes the first OpenGL context, the longest wait of a start.
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // The file's bindings need the defaults under them: a file may name only some keys.
    Quarnel::setDefaultBindings();
    Quarnel::SettingsFile settings(Quarnel::SettingsFolder::find(), SavedSettings::table(), SavedSettings::rules());
    settings.load();
    installGame(game, &settings);
    if (game.init(1920, 1080, title))
        game.run();
    // The screens go now, while everything they use is still there: the menu's course
    // reader is stopped and waited for here, not left reading maps while the program's
    // own tables are torn down at exit.
    Quarnel::GameStateManager::getInstance().reset();
    return 0;
}

} // namespace Birdivane
