#include "game/menu/OptionsPanel.hpp"

#include "core/Game.hpp"
#include "engine/SoundManager.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/online/CourseDownloads.hpp"
#include "game/online/RouterSettings.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/words/Language.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Slider.hpp"

#include <SFML/System/Err.hpp>

#include <iterator>

namespace Birdivane
{

namespace
{

// Full volume, where the reset puts every slider and level.
constexpr float fullVolume = 100.f;

// Each slider and the sound level it shows and sets.
struct VolumeSlider
{
    const char* name;
    float (Quarnel::SoundManager::*level)() const;
    void (Quarnel::SoundManager::*setLevel)(float);
};
const VolumeSlider volumeSliderTable[OptionsPanel::sliderCount] = {
    {"Slider1", &Quarnel::SoundManager::getMasterVolume, &Quarnel::SoundManager::setMasterVolume},
    {"Slider2", &Quarnel::SoundManager::getMusicVolume, &Quarnel::SoundManager::setMusicVolume},
    {"Slider3", &Quarnel::SoundManager::getSoundVolume, &Quarnel::SoundManager::setSoundVolume},
    {"Slider4", &Quarnel::SoundManager::getExtraVolume, &Quarnel::SoundManager::setExtraVolume}};

// Every switch of the panel: its button, the words its label starts with (in one place,
// for the day they come from a catalogue), and what it shows and flips.
struct Switch
{
    const char* button;
    const char* what;
    bool (*isOn)();
    void (*flip)();
};
const Switch switches[] = {
    {"fullscreenButton", N_("Full screen"), [] { return Quarnel::Game::getInstance().isFullscreen(); },
     [] { Quarnel::Game::getInstance().setFullscreen(!Quarnel::Game::getInstance().isFullscreen()); }},
    {"vsyncButton", N_("Vertical sync"), [] { return Quarnel::Game::getInstance().hasVerticalSync(); },
     [] { Quarnel::Game::getInstance().setVerticalSync(!Quarnel::Game::getInstance().hasVerticalSync()); }},
    {"calloutsButton", N_("Callouts"), [] { return ReadingAids::current().callouts; },
     [] { ReadingAids::current().callouts = !ReadingAids::current().callouts; }},
    // Whether a host asks the home router to forward its port.
    {"routerButton", N_("Router port"), [] { return RouterSettings::current().open; },
     [] { RouterSettings::current().open = !RouterSettings::current().open; }},
    // Joining, whether a course the host has and this machine lacks is taken from it.
    {"coursesButton", N_("Take courses"), [] { return CourseDownloads::getInstance().taken(); },
     [] { CourseDownloads::getInstance().setTaken(!CourseDownloads::getInstance().taken()); }}};

// What a switch's label says after its name.
const char* const onWord = N_("{switch}: On");
const char* const offWord = N_("{switch}: Off");

std::string switchLabel(const char* what, bool on)
{
    return fillIn(tr(on ? onWord : offWord), "switch", tr(what));
}

// The text size button: its name, its words, and the sizes in the order it steps through.
constexpr const char* textSizeButton = "textSizeButton";
const char* const textSizeWhat = N_("Text size: {size}");
const struct
{
    TextSize size;
    const char* word;
} textSizes[] = {{TextSize::Normal, N_("Normal")}, {TextSize::Large, N_("Large")}, {TextSize::Larger, N_("Larger")}};

// The language button: its name and words.
constexpr const char* languageButton = "languageButton";
const char* const languageWhat = N_("Language: {language}");

std::string languageLabel()
{
    return fillIn(tr(languageWhat), "language", Language::ownName(Language::chosen()));
}

std::string textSizeLabel()
{
    for (const auto& entry : textSizes)
        if (entry.size == ReadingAids::current().textSize)
            return fillIn(tr(textSizeWhat), "size", tr(entry.word));
    return fillIn(tr(textSizeWhat), "size", "");
}

void stepTextSize()
{
    TextSize& size = ReadingAids::current().textSize;
    const std::size_t count = std::size(textSizes);
    for (std::size_t i = 0; i < count; ++i)
        if (textSizes[i].size == size)
        {
            size = textSizes[(i + 1) % count].size;
            return;
        }
    size = TextSize::Normal;
}

} // namespace

const std::string OptionsPanel::widgetFile = "../assets/GUIs/Options.txt";

void OptionsPanel::build(PanelLoader& loader, const OptionsPanelHandlers& handlers)
{
    group = loader.load(widgetFile, PanelStart::Hidden);
    loader.connectButton(widgetFile, "returnButton", handlers.back);
    loader.connectButton(widgetFile, "resetButton", handlers.reset);
    for (const Switch& entry : switches)
        loader.connectButton(widgetFile, entry.button, [this, &entry] {
            entry.flip();
            showSwitches();
        });
    // Every panel of the menu shows the new size at once, this one included.
    loader.connectButton(widgetFile, textSizeButton, [this, &loader] {
        stepTextSize();
        showSwitches();
        loader.rescaleTexts();
    });
    // The new language is in force at once; the screen builds its texts again.
    auto languageChanged = handlers.languageChanged;
    loader.connectButton(widgetFile, languageButton, [this, languageChanged] {
        Language::choose(Language::next(Language::chosen()));
        showSwitches();
        if (languageChanged)
            languageChanged();
    });
    showSwitches();

    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (std::size_t i = 0; i < sliderCount; ++i)
    {
        const VolumeSlider& entry = volumeSliderTable[i];
        volumeSliders[i] = Quarnel::Game::getInstance().gui.get<bgui::Slider>(entry.name);
        if (volumeSliders[i])
        {
            volumeSliders[i]->setValue((sounds.*entry.level)());
            // A move made with the keys or a pad is heard at once; the mouse's waits
            // until it lets go (pollSliders). The press itself marks the slider held: a
            // press let go by losing the focus before any update saw it still applies
            // what the slider shows.
            const std::weak_ptr<bgui::Slider> slider = volumeSliders[i];
            volumeSliders[i]->onValueChange.connect([this, slider, i] {
                const auto moved = slider.lock();
                if (!moved)
                    return;
                if (moved->isMouseDown())
                    sliderHeld[i] = true;
                else
                    (Quarnel::SoundManager::getInstance().*volumeSliderTable[i].setLevel)(moved->getValue());
            });
        }
        else if (loader.isReadable(widgetFile))
            sf::err() << widgetFile << ": no slider named \"" << entry.name << "\"; that volume cannot be changed"
                      << std::endl;
    }
}

void OptionsPanel::pollSliders()
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (std::size_t i = 0; i < sliderCount; ++i)
    {
        if (!volumeSliders[i])
            continue;
        // A level changes once, when the mouse lets go of the slider, not while dragging.
        if (volumeSliders[i]->isMouseDown())
            sliderHeld[i] = true;
        else if (sliderHeld[i])
        {
            sliderHeld[i] = false;
            (sounds.*volumeSliderTable[i].setLevel)(volumeSliders[i]->getValue());
        }
    }
    showSwitches();
}

void OptionsPanel::showSwitches() const
{
    const Quarnel::Game& game = Quarnel::Game::getInstance();
    for (const Switch& entry : switches)
    {
        const auto button = game.gui.get<bgui::Button>(entry.button);
        const sf::String label = shown(switchLabel(entry.what, entry.isOn()));
        if (button && button->getText() != label)
            button->setText(label);
    }
    setButtonText(textSizeButton, textSizeLabel());
    setButtonText(languageButton, languageLabel());
}

void OptionsPanel::resetVolumes()
{
    for (auto& slider : volumeSliders)
        if (slider)
            slider->setValue(fullVolume);
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (const VolumeSlider& entry : volumeSliderTable)
        (sounds.*entry.setLevel)(fullVolume);
}

} // namespace Birdivane
