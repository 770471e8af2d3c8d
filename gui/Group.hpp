#pragma once

#include "gui/Container.hpp"

namespace bgui
{

// An invisible container that only places and shows or hides its children together: a
// menu panel is a Group the size of the whole window. The mouse passes through it.
class Group : public Container
{
public:
    using Ptr = std::shared_ptr<Group>;

    // A group of the given size, by default the whole parent.
    static Ptr create(const Layout2d& size = {"100%", "100%"});

    // "Group", as widget files name this kind.
    const char* getWidgetType() const override { return "Group"; }

    // Only the group's children take the mouse, never the group itself.
    bool isMouseOnWidget(sf::Vector2f localPosition) const override;
};

}
