/*
 * Makes shared, already sized groups that never count as hit themselves.
 */
#include "gui/Group.hpp"

namespace bgui
{

Group::Ptr Group::create(const Layout2d& size)
{
    auto group = Ptr(new Group());
    group->setSize(size);
    return group;
}

bool Group::isMouseOnWidget(sf::Vector2f) const
{
    return false;
}

}
