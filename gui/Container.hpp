#pragma once

#include "gui/Widget.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bgui
{

// A widget holding other widgets, drawn in the order they were added (later ones on top).
// Groups and panels are containers; so is the Gui's root.
class Container : public Widget
{
public:
    using Ptr = std::shared_ptr<Container>;

    // Children that live on elsewhere are told they no longer have a parent.
    ~Container() override;

    // Adds a widget on top of the others; a non-empty name renames it. A widget already
    // in another container moves here. Adding a container to itself or to one of its
    // own children throws std::invalid_argument; a null pointer is ignored.
    void add(const Widget::Ptr& widget, const std::string& name = "");

    // The first widget with this name, searching children before their children, in
    // the order they were added; empty when there is none.
    Widget::Ptr get(const std::string& name) const;

    // The widget with this name as the wanted kind; empty when absent or of another kind.
    template <class T>
    std::shared_ptr<T> get(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(get(name));
    }

    // Removes one direct child; returns false when it is not a child of this container.
    bool remove(const Widget::Ptr& widget);

    // Removes every child. Safe from inside a handler of one of those children: the
    // Gui holds the firing widget until its handlers have returned.
    void removeAllWidgets();

    // The direct children, bottom first.
    const std::vector<Widget::Ptr>& getWidgets() const { return m_widgets; }

    // Loads widgets from a widget file (texture and font names in it are relative to the
    // file's folder). With replaceExisting the current children are removed first. An
    // unreadable or malformed file throws WidgetFileError and leaves the container as it
    // was. Missing pictures or fonts are reported on sf::err() and drawn empty or with
    // the inherited font, so a lost decoration never costs a whole menu.
    void loadWidgetsFromFile(const std::string& path, bool replaceExisting = true);

    // The same for widget-file text already in memory; sourceName stands for the file
    // name in messages and gives the folder for relative file names.
    void loadWidgetsFromString(const std::string& text, const std::string& sourceName, bool replaceExisting = true);

    // The topmost visible widget below this container that takes the mouse at a point
    // in this container's coordinates, or empty.
    Widget::Ptr findWidgetAt(sf::Vector2f localPosition) const;

protected:
    Container() = default;

    // Draws the children, each moved to its position.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    void detach(Widget& widget);

    std::vector<Widget::Ptr> m_widgets;
};

}
