#pragma once

#include "game/panels/PanelTextSize.hpp"

#include <SFML/System/String.hpp>

#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace bgui
{
class Button;
class Container;
class Group;
} // namespace bgui

namespace Birdivane
{

// Whether a panel shows as soon as it is built.
enum class PanelStart
{
    Shown,
    Hidden
};

// Builds a screen's panels from widget files in the game's GUI root and connects their
// buttons, each after the click sound. A file that cannot be read leaves its panel
// empty and is remembered, so the screen can refuse to open that panel and does not
// report each of its widgets as missing on top of the file's own message.
class PanelLoader
{
public:
    // `screenName` ends the message about a missing widget ("... left out of the menu");
    // it is English, marked N_() where given, and translated where the player reads it.
    explicit PanelLoader(std::string screenName);

    // Loads a widget file into a new full-window group, adds it to the GUI root and
    // shows or hides it; the group is empty when the file cannot be read.
    std::shared_ptr<bgui::Group> load(const std::string& file, PanelStart start);

    // Loads the panel as load() does, but when its file cannot be read or lacks one of
    // the `essential` buttons, fills the group with the built-in widget text instead, so
    // the player is never left without a way on. `reason` then says why (it is emptied
    // when the file's own panel is used).
    std::shared_ptr<bgui::Group> loadOrFallBack(const std::string& file, PanelStart start,
                                                const std::vector<std::string>& essential,
                                                const std::string& builtInText, std::string& reason);

    // The button of a panel's file, or empty (with a message naming the file) when absent.
    std::shared_ptr<bgui::Button> findButton(const std::string& file, const std::string& name);

    // Connects the click sound and then the handler to a button of a panel's file.
    void connectButton(const std::string& file, const std::string& name, std::function<void()> handler);

    // Whether the panel holds the file's own widgets: false when the last load of the
    // file failed or its panel was replaced by built-in widgets.
    bool isReadable(const std::string& file) const { return unusableFiles.count(file) == 0; }

    // Draws every panel's texts at the text size now chosen (after Options changed it).
    void rescaleTexts();

    // Fits every panel text the screen changed since the last call to its widget, at the
    // text size chosen; the screen calls it before it draws. True when any was fitted.
    bool fitChangedTexts();

private:
    std::string screenName;
    // Every loaded panel's texts, drawn at the chosen text size.
    PanelTextSize textSizes;
    // Each file whose own widgets are not in use, with the reason.
    std::map<std::string, std::string> unusableFiles;
};

// Every label's and button's text below `container`, from the English of its widget file
// to the language in force (the files keep English; the catalogues hold the rest).
void translatePanelTexts(const bgui::Container& container);

// Sets the text (UTF-8) of the button of that name in the GUI root, when there is one.
void setButtonText(const std::string& name, const std::string& text);

} // namespace Birdivane
