/*
 * Drives the game from a test that is in charge of time and input. The constructor hooks the key
 * poll, pad poll, frame timer and window event filter of the game's singletons, opens the window
 * and runs a first frame; the destructor leaves the screen and unhooks all four. Mouse steps and
 * event taps are queued and need a frame() to be handled, while held keys and pads sit in the
 * driver's own members for the polls to read. The step and play methods call the game's update
 * directly with lengths they choose.
 */
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"
#include "game/app/GameSetup.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/menu/MenuState.hpp"
#include "game/setup/MatchOptions.hpp"
#include "game/setup/NextMatch.hpp"
#include "gui/Button.hpp"
#include "gui/Widget.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace
{

sf::Event mouseEvent(sf::Event::EventType type, sf::Vector2f point)
{
    sf::Event event;
    event.type = type;
    // The event's data is a union, so just the member that belongs to the type may be filled.
    // Casting drops the fraction: 100.7 becomes pixel 100.
    if (type == sf::Event::MouseMoved)
    {
        event.mouseMove.x = static_cast<int>(point.x);
        event.mouseMove.y = static_cast<int>(point.y);
    }
    else
    {
        event.mouseButton.button = sf::Mouse::Left;
        event.mouseButton.x = static_cast<int>(point.x);
        event.mouseButton.y = static_cast<int>(point.y);
    }
    return event;
}

} // namespace

ScreenDriver::ScreenDriver(bool fullscreen, Quarnel::SettingsFile* settings)
{
    // Both polls read members through this, so they must be unhooked before the driver dies.
    Quarnel::InputManager::getInstance().setKeyPoll([this](int code) { return heldKeys.count(code) > 0; });
    Quarnel::InputManager::getInstance().setPadPoll(
        [this](unsigned index) { return index < pads.size() ? pads[index] : Quarnel::PadState{}; });
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.setFullscreen(fullscreen);
    Birdivane::installGame(game, settings);
    // Frames of a known length, so every frame runs the same steps on any machine.
    game.setFrameTimer([] { return 1.f / 60.f; });
    // The test display is shared by tests running side by side: another test's window
    // taking the focus, or keys and clicks sent to the game binary, must not reach this
    // one. The driver makes all of its input itself; the window's size changes still count.
    game.setWindowEventFilter([](const sf::Event& event) {
        return event.type == sf::Event::Resized || event.type == sf::Event::Closed;
    });
    game.init(1920, 1080, "Birdivane");
    frame();
}

ScreenDriver::~ScreenDriver()
{
    // The game ends as the real one does: the screen is left and every screen let go, so
    // the menu's course reader stops before the test program's teardown.
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    // There may be no current screen. The exit has to come before reset(), while the screen is
    // still held.
    if (Quarnel::GameState* current = states.getCurrentState())
        current->exit();
    states.reset();
    // The singletons outlive the driver; a poll left in place would read destroyed members.
    Quarnel::InputManager::getInstance().setKeyPoll(nullptr);
    Quarnel::InputManager::getInstance().setPadPoll(nullptr);
    Quarnel::Game::getInstance().setFrameTimer(nullptr);
    Quarnel::Game::getInstance().setWindowEventFilter(nullptr);
}

sf::Vector2f ScreenDriver::centreOf(const std::string& widgetName) const
{
    auto widget = Quarnel::Game::getInstance().gui.get(widgetName);
    EXPECT_TRUE(widget) << "no widget named " << widgetName;
    // The expectation fails the test without stopping it, so a click on a missing widget goes on
    // to the window's corner at (0, 0).
    if (!widget)
        return {};
    // Widgets lie in the logical picture; the window shows it scaled and letterboxed.
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // A widget at (100, 50) of size (200, 40) has its centre at (200, 70), before scaling to the
    // window.
    const sf::Vector2f logical = widget->getAbsolutePosition() + widget->getSize() / 2.f;
    return sf::Vector2f(game.window.mapCoordsToPixel(logical, game.getView()));
}

void ScreenDriver::click(const std::string& widgetName)
{
    // The point is worked out once, before the events are queued; the single frame at the end
    // handles all three.
    const sf::Vector2f point = centreOf(widgetName);
    mouseMove(point);
    mouseDown(point);
    mouseUp(point);
    frame();
}

void ScreenDriver::mouseDown(sf::Vector2f point)
{
    Quarnel::Game::getInstance().pushEvent(mouseEvent(sf::Event::MouseButtonPressed, point));
}

void ScreenDriver::mouseMove(sf::Vector2f point)
{
    Quarnel::Game::getInstance().pushEvent(mouseEvent(sf::Event::MouseMoved, point));
}

void ScreenDriver::mouseUp(sf::Vector2f point)
{
    Quarnel::Game::getInstance().pushEvent(mouseEvent(sf::Event::MouseButtonReleased, point));
}

void ScreenDriver::holdKey(int keyCode)
{
    heldKeys.insert(keyCode);
}

void ScreenDriver::releaseKey(int keyCode)
{
    heldKeys.erase(keyCode);
}

void ScreenDriver::frame()
{
    Quarnel::Game::getInstance().runFrame();
}

void ScreenDriver::step(float deltaTime)
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.update(deltaTime);
    game.window.clear();
    // Asked for after the update, which may have changed the screen.
    if (Quarnel::GameState* state = current())
        state->draw();
    game.window.display();
}

void ScreenDriver::stepUndrawn(float deltaTime)
{
    Quarnel::Game::getInstance().update(deltaTime);
}

void ScreenDriver::tapKey(int keyCode)
{
    // One step sees the key down, then two see it up, so the next tap counts as a new press.
    holdKey(keyCode);
    step(1.f / 60.f);
    releaseKey(keyCode);
    step(1.f / 60.f);
    step(1.f / 60.f);
}

void ScreenDriver::tapKeyBetweenFrames(int keyCode)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key.code = static_cast<sf::Keyboard::Key>(keyCode);
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // Both events are queued before a frame runs, so the press and the release arrive in the same
    // frame and a poll alone would miss the tap.
    game.pushEvent(event);
    event.type = sf::Event::KeyReleased;
    game.pushEvent(event);
    frame();
    frame();
}

void ScreenDriver::play(float seconds)
{
    // Kept just for comparing, as the screen may be left on the way. Time is rounded up to whole
    // quarters: 0.6 seconds plays three steps, 0.75 in all.
    Quarnel::GameState* screen = current();
    for (float played = 0.f; played < seconds && current() == screen; played += 0.25f)
        step(0.25f);
}

void ScreenDriver::playUndrawn(float seconds)
{
    Quarnel::GameState* screen = current();
    for (float played = 0.f; played < seconds && current() == screen; played += 0.25f)
        Quarnel::Game::getInstance().update(0.25f);
}

void ScreenDriver::playShortMatches()
{
    Birdivane::MatchOptions options;
    // Relies on the list of choices not being empty and on its first entry being the shortest.
    options.lengthSeconds = Birdivane::MatchOptions::lengthChoices().front();
    Birdivane::NextMatch::getInstance().setOptions(options);
}

Quarnel::GameState* ScreenDriver::current() const
{
    return Quarnel::GameStateManager::getInstance().getCurrentState();
}

bool ScreenDriver::isCurrent(const std::string& name) const
{
    // Without the first check, having no screen at all would match a name that yields an empty
    // pointer.
    return current() && current() == Quarnel::GameStateManager::getInstance().getState(name).get();
}

bool ScreenDriver::isOnScreen(const std::string& widgetName) const
{
    EXPECT_TRUE(Quarnel::Game::getInstance().gui.get(widgetName)) << "no widget named " << widgetName;
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::isOnScreen(widgetName);
}

sf::Image ScreenDriver::capture()
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.window.clear();
    if (Quarnel::GameState* state = current())
        state->draw();
    sf::Texture picture;
    // The texture must be as large as the window for the copy to fit. The copy is taken before
    // display(), after which the back buffer's contents can't be relied on.
    picture.create(game.window.getSize().x, game.window.getSize().y);
    picture.update(game.window);
    game.window.display();
    return picture.copyToImage();
}

void ScreenDriver::screenshot(const std::string& fileName)
{
    const std::filesystem::path folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(capture().saveToFile((folder / fileName).string()));
}


bool isOnScreen(const std::string& widgetName)
{
    auto widget = Quarnel::Game::getInstance().gui.get(widgetName);
    if (!widget)
        return false;
    // A button can be visible itself while the panel around it is hidden, so the walk climbs to
    // the outermost container and stops at the first hidden one.
    for (const bgui::Widget* shown = widget.get(); shown; shown = shown->getParent())
        if (!shown->isVisible())
            return false;
    return true;
}

std::string buttonLabel(const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    return button ? button->getText().toAnsiString() : "(no button " + name + ")";
}

std::string caseName(std::string description)
{
    for (char& c : description)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return description;
}

std::shared_ptr<Birdivane::GameplayState> gameplay()
{
    return screen<Birdivane::GameplayState>("GameplayState");
}

std::shared_ptr<Birdivane::MenuState> menu()
{
    return screen<Birdivane::MenuState>("MenuState");
}
