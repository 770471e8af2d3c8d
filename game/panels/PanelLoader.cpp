#include "game/panels/PanelLoader.hpp"

#include "core/Game.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Label.hpp"
#include "gui/WidgetFileError.hpp"

#include <SFML/System/Err.hpp>

namespace Birdivane
{

namespace
{
// A panel's file replaces whatever the new group would hold.
constexpr bool replaceExisting = true;

} // namespace

void translatePanelTexts(const bgui::Container& container)
{
    for (const auto& widget : container.getWidgets())
    {
        if (auto* label = dynamic_cast<bgui::Label*>(widget.get()))
            label->setText(shown(tr(utf8Of(label->getText()))));
        else if (auto* button = dynamic_cast<bgui::Button*>(widget.get()))
            button->setText(shown(tr(utf8Of(button->getText()))));
        if (const auto* inner = dynamic_cast<const bgui::Container*>(widget.get()))
            translatePanelTexts(*inner);
    }
}

PanelLoader::PanelLoader(std::string screenName) : screenName(std::move(screenName))
{
}

std::shared_ptr<bgui::Group> PanelLoader::load(const std::string& file, PanelStart start)
{
    auto group = bgui::Group::create({"100%", "100%"});
    try
    {
        group->loadWidgetsFromFile(file, replaceExisting);
        unusableFiles.erase(file);
        translatePanelTexts(*group);
    }
    catch (const bgui::WidgetFileError& error)
    {
        // The rest of the screen keeps working; this panel stays empty, and its missing
        // widgets are not listed one by one on top of this line.
        sf::err() << error.what() << std::endl;
        unusableFiles[file] = error.what();
    }
    textSizes.adopt(*group, ReadingAids::current().textScale());
    Quarnel::Game::getInstance().gui.add(group, "");
    group->setVisible(start == PanelStart::Shown);
    return group;
}

void PanelLoader::rescaleTexts()
{
    textSizes.rescale(ReadingAids::current().textScale());
}

bool PanelLoader::fitChangedTexts()
{
    return textSizes.refitChanged(ReadingAids::current().textScale());
}

std::shared_ptr<bgui::Group> PanelLoader::loadOrFallBack(const std::string& file, PanelStart start,
                                                         const std::vector<std::string>& essential,
                                                         const std::string& builtInText, std::string& reason)
{
    auto group = load(file, start);
    reason.clear();
    if (!isReadable(file))
        reason = unusableFiles[file];
    for (const std::string& name : essential)
        if (reason.empty() && !group->get<bgui::Button>(name))
            reason = fillIn(fillIn(tr("{file}: no button named \"{name}\""), "file", file), "name", name);
    if (reason.empty())
        return group;

    try
    {
        group->loadWidgetsFromString(builtInText, "built-in widgets", replaceExisting);
        translatePanelTexts(*group);
    }
    catch (const bgui::WidgetFileError& error)
    {
        // Only a fault in the game's own text gets here; the group stays as it was.
        sf::err() << error.what() << std::endl;
    }
    textSizes.adopt(*group, ReadingAids::current().textScale());
    reason += fillIn(tr(", so plain built-in buttons stand in for the {screen}"), "screen", tr(screenName));
    sf::err() << reason << std::endl;
    // The file's other widgets are gone, so they are not reported one by one.
    unusableFiles[file] = reason;
    return group;
}

std::shared_ptr<bgui::Button> PanelLoader::findButton(const std::string& file, const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    if (!button && isReadable(file))
        sf::err() << file << ": no button named \"" << name << "\"; it is left out of the " << screenName
                  << std::endl;
    return button;
}

void PanelLoader::connectButton(const std::string& file, const std::string& name, std::function<void()> handler)
{
    if (auto button = findButton(file, name))
    {
        // The click starts before the button's own action, which may leave the screen.
        button->onPress.connect(&playMenuClick);
        button->onPress.connect(std::move(handler));
    }
}

void setButtonText(const std::string& name, const std::string& text)
{
    if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name))
        button->setText(shown(text));
}

} // namespace Birdivane
