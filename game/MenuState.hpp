#pragma once

#include "core/GameState.hpp"
#include "game/MenuPanel.hpp"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace bgui
{
class Button;
class Group;
class Slider;
} // namespace bgui

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

// The screen the game starts in: background, logo, menu music and five panels (main
// menu, player selection, controls, options, credits) of which one shows at a time.
class MenuState : public Quarnel::GameState
{
public:
    // Builds the key-name table; panels are built on every entry.
    MenuState();

    // Builds the background, the five panels, the click sound and the music.
    void init() override;

    // Polls the volume sliders or captures a key for rebinding, as the panel needs.
    void update(float deltaTime) override;

    // Draws the background and logo, then the widgets, then any notice.
    void draw() override;

    // Stops the music and removes every widget.
    void exit() override;

    // Shows a message on the main menu (a match that could not start says why).
    void setNotice(const std::string& message);

    // The notice shown on the main menu, empty when none.
    const std::string& getNotice() const { return notice; }

    // The panel that is showing.
    MenuPanel getActivePanel() const { return activePanel; }

    // Whether a control button waits for a key.
    bool isWaitingForKey() const { return waitingForKey; }

    // The display name of a key code (0 to 100); "" for any other code.
    const std::string& getKeyName(int keyCode) const;

    // Button handlers (connected on every entry; public so they can be driven directly).
    void playClickSound();
    void showPlayerSelect();
    void showOptions();
    void showControls();
    void showCredits();
    void closeWindow();
    void returnToMainMenu();
    void startGame(int count);
    void beginRebind(int slot);
    void applyRebind(int key);
    void resetControls();
    void resetVolumes();

private:
    std::shared_ptr<bgui::Group> buildPanel(const std::string& file, bool visible);
    std::shared_ptr<bgui::Button> findButton(const std::string& file, const std::string& name);
    void connectButton(const std::string& file, const std::string& name, std::function<void()> handler);
    void buildMainMenuPanel();
    void buildOptionsPanel();
    void buildCreditsPanel();
    void buildPlayerSelectPanel();
    void buildControlsPanel();
    void setButtonText(const std::string& name, const sf::String& text);
    void pollSliders();
    void captureKey();
    void setAllPanelsHidden();
    void openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel);

    bool waitingForKey = false;
    int selectedSlot = 0;
    sf::String savedButtonText;
    std::array<std::string, 12> controlButtonNames;
    std::array<std::string, 101> keyNames;
    std::shared_ptr<Quarnel::GameObject> menuObject;
    MenuPanel activePanel = MainMenu;
    std::shared_ptr<bgui::Group> mainMenuGroup;
    std::shared_ptr<bgui::Group> optionsGroup;
    std::shared_ptr<bgui::Group> creditsGroup;
    std::shared_ptr<bgui::Group> playerSelectGroup;
    std::shared_ptr<bgui::Group> controlsGroup;
    std::array<bool, 4> sliderHeld{};
    std::array<std::shared_ptr<bgui::Slider>, 4> volumeSliders;
    std::string notice;
    sf::Text noticeText;
    std::set<std::string> unreadableFiles;
};

} // namespace Birdivane
