#include "game/panels/PanelTextSize.hpp"

#include "gui/Button.hpp"
#include "gui/Container.hpp"
#include "gui/Label.hpp"
#include "gui/TextField.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

// The character size a label, button or text field has, and sets it; false for other
// widgets. A field's typing is not known ahead, so it grows by the whole scale (its file
// gives it the height for that).
bool textSizeOf(const bgui::Widget& widget, unsigned& size)
{
    if (const auto* label = dynamic_cast<const bgui::Label*>(&widget))
        size = label->getTextSize();
    else if (const auto* button = dynamic_cast<const bgui::Button*>(&widget))
        size = button->getTextSize();
    else if (const auto* field = dynamic_cast<const bgui::TextField*>(&widget))
        size = field->getTextSize();
    else
        return false;
    return true;
}

// A label's or button's text as UTF-8 ("" for other widgets: a field's typing never refits it).
std::string textOf(const bgui::Widget& widget)
{
    sf::String text;
    if (const auto* label = dynamic_cast<const bgui::Label*>(&widget))
        text = label->getText();
    else if (const auto* button = dynamic_cast<const bgui::Button*>(&widget))
        text = button->getText();
    const auto utf8 = text.toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

void setTextSize(bgui::Widget& widget, unsigned size)
{
    if (auto* label = dynamic_cast<bgui::Label*>(&widget))
        label->setTextSize(size);
    else if (auto* button = dynamic_cast<bgui::Button*>(&widget))
        button->setTextSize(size);
    else if (auto* field = dynamic_cast<bgui::TextField*>(&widget))
        field->setTextSize(size);
}

// The room a text keeps from its frame on either side, so it never touches the rim.
constexpr float clearance = 2.f;

template <class Shown>
bool fits(const Shown& shown, unsigned size)
{
    const sf::Vector2f room = shown.getTextRoom();
    const std::string text = shown.getText().toAnsiString(); // only its line breaks are counted
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // Lines after the first take a whole line's spacing each, the first its letters' size.
    const sf::Vector2f needs = shown.measureText(size);
    return needs.x + 2.f * clearance <= room.x && static_cast<float>(size) + needs.y / lines * (lines - 1.f) <= room.y;
}

bool fitsAt(const bgui::Widget& widget, unsigned size)
{
    if (const auto* label = dynamic_cast<const bgui::Label*>(&widget))
        return fits(*label, size);
    if (const auto* button = dynamic_cast<const bgui::Button*>(&widget))
        return fits(*button, size);
    return true;
}

void collect(const bgui::Container& container, std::vector<bgui::Widget::Ptr>& widgets)
{
    for (const auto& widget : container.getWidgets())
    {
        widgets.push_back(widget);
        if (const auto* inner = dynamic_cast<const bgui::Container*>(widget.get()))
            collect(*inner, widgets);
    }
}

} // namespace

unsigned PanelTextSize::fittedSize(const bgui::Widget& widget, unsigned laidOut, float scale)
{
    if (laidOut == 0)
        return laidOut;
    // A text longer than the file was laid out for (a translation's) shrinks until it
    // fits, down to a floor that stays readable.
    if (!fitsAt(widget, laidOut))
    {
        const unsigned floor = std::max(1u, laidOut * 3 / 5);
        unsigned size = laidOut;
        while (size > floor && !fitsAt(widget, size))
            --size;
        return size;
    }
    if (!std::isfinite(scale) || scale <= 1.f)
        return laidOut;
    unsigned size = static_cast<unsigned>(std::lround(static_cast<float>(laidOut) * scale));
    while (size > laidOut && !fitsAt(widget, size))
        --size;
    return size;
}

void PanelTextSize::adopt(const bgui::Container& panel, float scale)
{
    std::vector<bgui::Widget::Ptr> widgets;
    collect(panel, widgets);
    for (const auto& widget : widgets)
    {
        unsigned size = 0;
        if (!textSizeOf(*widget, size))
            continue;
        adopted.push_back({widget, size, textOf(*widget)});
        setTextSize(*widget, fittedSize(*widget, size, scale));
    }
}

void PanelTextSize::rescale(float scale)
{
    adopted.erase(std::remove_if(adopted.begin(), adopted.end(), [](const Adopted& entry) { return entry.widget.expired(); }),
                  adopted.end());
    for (Adopted& entry : adopted)
        if (const auto widget = entry.widget.lock())
        {
            setTextSize(*widget, entry.laidOut);
            setTextSize(*widget, fittedSize(*widget, entry.laidOut, scale));
            entry.fittedText = textOf(*widget);
        }
}

bool PanelTextSize::refitChanged(float scale)
{
    bool any = false;
    for (Adopted& entry : adopted)
        if (const auto widget = entry.widget.lock())
            if (std::string text = textOf(*widget); text != entry.fittedText)
            {
                setTextSize(*widget, entry.laidOut);
                setTextSize(*widget, fittedSize(*widget, entry.laidOut, scale));
                entry.fittedText = std::move(text);
                any = true;
            }
    return any;
}

} // namespace Birdivane
