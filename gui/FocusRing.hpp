#pragma once

#include "gui/Container.hpp"
#include "gui/FocusKey.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bgui
{

// Which widget has the keyboard and gamepad focus below one root. Only widgets that are
// showing (they and every container around them visible) and focusable take part, in
// the order of the tree, so the showing panel is what the focus walks.
//
// The focus is looked up again whenever it is asked for, because panels come and go:
// - a focused widget that is showing keeps the focus;
// - one that was swapped for a new one while its container stayed on screen (a list
//   rebuilt with fresh buttons) hands it to the showing widget of the same name, else to
//   the one nearest its place;
// - one whose panel was hidden is remembered: when a panel shows again (a sub-panel was
//   left for the panel it was opened from), the widget it had when it was hidden takes the
//   focus back, and the panels opened from it open afresh the next time;
// - otherwise (a panel opened for the first time, the screen was left, nothing had the
//   focus yet) the first widget showing takes it, so a new panel opens on its first button.
class FocusRing
{
public:
    // The widget with the focus, empty when nothing focusable shows below the root.
    Widget::Ptr current(const Container& root);

    // Gives the focus to a widget below the root (a click does); ignored when the
    // widget cannot take the focus or does not show.
    void focus(const Container& root, const Widget::Ptr& widget);

    // Moves the focus one step in a direction; false when nothing lies that way (or
    // nothing has the focus).
    bool move(const Container& root, FocusKey direction);

    // The focusable widgets showing below the root, in tree order.
    static std::vector<Widget::Ptr> showingWidgets(const Container& root);

    // Where a widget's focus area lies in the root's coordinates.
    static sf::FloatRect placeOf(const Widget& widget);

private:
    void remember(const Widget::Ptr& widget);
    Widget::Ptr replacementFor(const Container& root, const std::vector<Widget::Ptr>& showing) const;

    // The widgets that lost the focus because their panel was hidden, latest last.
    std::vector<std::weak_ptr<Widget>> m_hidden;
    std::weak_ptr<Widget> m_widget;
    std::weak_ptr<Widget> m_container;
    std::string m_name;
    sf::FloatRect m_place;
};

}
