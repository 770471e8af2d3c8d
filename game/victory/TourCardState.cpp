/*
 * Runs the screen shown between two courses of a tour. Entering it loads the background, font and
 * buttons and starts the menu navigation; each update then watches for going back, and each draw
 * paints the standings from the tour held by NextMatch. Two exits lead away: one moves the tour on
 * and asks for a local match, the other ends the tour and returns to the menu. A count of changes,
 * together with the navigation's command count, tells whether the picture is still current.
 */
#include "game/victory/TourCardState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/LocalDriver.hpp"
#include "game/panels/BuiltInPanels.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/victory/TourStandingsCard.hpp"
#include "gui/Group.hpp"

namespace Birdivane
{

const std::string TourCardState::widgetFile = "../assets/GUIs/TourCard.txt";

void TourCardState::init()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    background = std::make_shared<Quarnel::GameObject>();
    assets.loadTexture("victoryBackground", "../assets/Victory.png");
    addWindowBackground(*background, "victoryBackground");
    assets.loadFont("Luckiest", "../fonts/LuckiestGuy.ttf");
    startMenuSounds();

    // A file that cannot be read or lacks a button gets plain built-in buttons, and the
    // banner says why; the standings still show.
    std::string fault;
    group = panels.loadOrFallBack(widgetFile, PanelStart::Shown, {"nextCourseButton", "leaveTourButton"},
                                  builtInTourCardButtons(), fault);
    // Clearing matters on a later visit: a fault shown last time must not stay once the file loads
    // well.
    if (fault.empty())
        noticeBanner.clear();
    else
        noticeBanner.setMessage(fault);
    // Both handlers are connected by name after loading, so they work the same on the file's
    // buttons and the built-in ones.
    panels.connectButton(widgetFile, "nextCourseButton", [this] { nextCourse(); });
    panels.connectButton(widgetFile, "leaveTourButton", [this] { leaveTour(); });

    look.reset();
    ++changes;
    // A button still held from the match (a shot charged as time ran out) chooses nothing.
    navigation.start();
}

void TourCardState::update(float deltaTime)
{
    // Other outcomes need nothing here; the buttons call their own handlers.
    if (navigation.step(deltaTime, MenuListening::Everything) == NavigationOutcome::Back)
        leaveTour();
}

void TourCardState::draw()
{
    // Counted before look.drawn receives the number, so that isStill later compares against the
    // picture including the refitted texts.
    if (panels.fitChangedTexts())
        ++changes;
    look.drawn(navigation.getCommandCount(), changes);
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // The order sets what lies on top: the card over the background, then the buttons, and the
    // notice last so nothing covers it.
    TourStandingsCard::draw(game.window, NextMatch::getInstance().getTour(),
                            Quarnel::AssetManager::getInstance().getFont("Luckiest"));
    game.gui.draw();
    noticeBanner.draw(game.window);
}

bool TourCardState::isStill() const
{
    return look.isShown(navigation.getCommandCount(), changes);
}

void TourCardState::exit()
{
    leaveMenuScreen();
    // The background is not drawn under the next screen.
    Quarnel::RenderManager::getInstance().removeDrawablesOf(background.get());
}

void TourCardState::nextCourse()
{
    // When the tour cannot move on, the card stays up and no match is asked for.
    if (!NextMatch::getInstance().nextTourCourse())
        return;
    // Asked before the switch, so the request is in place when GameplayState begins.
    AskedMatch::getInstance().ask(std::make_unique<LocalDriver>());
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void TourCardState::leaveTour()
{
    // Cleared before the switch, so the menu starts with no tour on.
    NextMatch::getInstance().getTour().clear();
    Quarnel::GameStateManager::getInstance().setState("MenuState");
}

} // namespace Birdivane
