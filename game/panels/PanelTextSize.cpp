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

void setTextSize(bgui::Widget& widget, unsigned size)
{
    if (auto* label = dynamic_cast<bgui::Label*>(&widget))
        label->setTextSize(size);
    else if (auto* button = dynamic_cast<bgui::Button*>(&widget))
        button->setTextSize(size);
    else if (auto* field = dynamic_cast<bgui::TextField*>(&widget))
        field->setTextSize(size);
}

template <class Shown>
bool fits(const Shown& shown, unsigned size)
{
    const sf::Vector2f room = shown.getTextRoom();
    const std::string text = shown.getText().toAnsiString(); // only its line breaks are counted
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return shown.measureText(size).x <= room.x && static_cast<float>(size) * lines <= room.y;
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
        laidOut.emplace_back(widget, size);
        setTextSize(*widget, fittedSize(*widget, size, scale));
    }
}

void PanelTextSize::rescale(float scale)
{
    laidOut.erase(std::remove_if(laidOut.begin(), laidOut.end(), [](const auto& entry) { return entry.first.expired(); }),
                  laidOut.end());
    for (const auto& [weak, size] : laidOut)
        if (const auto widget = weak.lock())
        {
            setTextSize(*widget, size);
            setTextSize(*widget, fittedSize(*widget, size, scale));
        }
}

} // namespace Birdivane
