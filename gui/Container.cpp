/*
 * Keeps an ordered list of shared child widgets and uses that order for drawing, name lookup and
 * mouse hits. The list and each child's parent pointer must change together: add sets both, while
 * the removing methods take the child off the list first and then let detach clear the pointer and
 * its mouse state. Loading builds all widgets before touching the list, then passes them through
 * add.
 */
#include "gui/Container.hpp"

#include "gui/WidgetFileLoader.hpp"

#include <algorithm>
#include <stdexcept>

namespace bgui
{

Container::~Container()
{
    // Children held elsewhere must not keep pointing at a container that is gone.
    for (const auto& widget : m_widgets)
        widget->m_parent = nullptr;
}

void Container::add(const Widget::Ptr& widget, const std::string& name)
{
    if (!widget)
        return;
    // The walk starts at this container, so adding it to itself is caught too. It runs before
    // anything changes, so a throw leaves both containers as they were.
    for (const Widget* ancestor = this; ancestor; ancestor = ancestor->getParent())
        if (ancestor == widget.get())
            throw std::invalid_argument("a container cannot be added inside itself");

    // Leaving the old parent first keeps a widget in one list only. Adding a child again to its
    // own container moves it to the top.
    if (Container* previous = widget->getParent())
        previous->remove(widget);
    if (!name.empty())
        widget->setName(name);
    widget->m_parent = this;
    m_widgets.push_back(widget);
}

Widget::Ptr Container::get(const std::string& name) const
{
    for (const auto& widget : m_widgets)
        if (widget->getName() == name)
            return widget;
    // Only after no direct child matches are nested containers searched, each to its full depth
    // before the next. A later direct child thus wins over a nested one of the same name.
    for (const auto& widget : m_widgets)
        if (const auto* container = dynamic_cast<const Container*>(widget.get()))
            if (auto found = container->get(name))
                return found;
    return nullptr;
}

void Container::detach(Widget& widget)
{
    widget.m_parent = nullptr;
    widget.mouseNoLongerDown();
    widget.mouseLeft();
}

bool Container::remove(const Widget::Ptr& widget)
{
    const auto it = std::find(m_widgets.begin(), m_widgets.end(), widget);
    if (it == m_widgets.end())
        return false;
    // Keep the widget alive until it is fully detached, whoever else holds it.
    const Widget::Ptr keep = *it;
    m_widgets.erase(it);
    detach(*keep);
    return true;
}

void Container::removeAllWidgets()
{
    // Swap first: detaching must not run while the list is being changed.
    std::vector<Widget::Ptr> removed;
    removed.swap(m_widgets);
    for (const auto& widget : removed)
        detach(*widget);
}

void Container::loadWidgetsFromFile(const std::string& path, bool replaceExisting)
{
    // Loaded before the old children go, so a throw here leaves them in place.
    auto widgets = WidgetFileLoader::loadFile(path);
    if (replaceExisting)
        removeAllWidgets();
    for (const auto& entry : widgets)
        add(entry.second, entry.first);
}

void Container::loadWidgetsFromString(const std::string& text, const std::string& sourceName, bool replaceExisting)
{
    auto widgets = WidgetFileLoader::loadString(text, sourceName);
    if (replaceExisting)
        removeAllWidgets();
    for (const auto& entry : widgets)
        add(entry.second, entry.first);
}

Widget::Ptr Container::findWidgetAt(sf::Vector2f localPosition) const
{
    // Backwards, because the last child is drawn on top.
    for (auto it = m_widgets.rbegin(); it != m_widgets.rend(); ++it)
    {
        const Widget::Ptr& widget = *it;
        if (!widget->isVisible())
            continue;
        // A point at (50, 30) becomes (10, 20) for a child at (40, 10). Nested widgets are asked
        // before the container holding them, since they are drawn over it.
        const sf::Vector2f childPosition = localPosition - widget->getPosition();
        if (const auto* container = dynamic_cast<const Container*>(widget.get()))
            if (auto found = container->findWidgetAt(childPosition))
                return found;
        if (widget->isMouseOnWidget(childPosition))
            return widget;
    }
    return nullptr;
}

void Container::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    for (const auto& widget : m_widgets)
    {
        if (!widget->isVisible())
            continue;
        // A fresh copy for each child; translating the shared states would add up the offsets of
        // all earlier siblings.
        sf::RenderStates childStates = states;
        childStates.transform.translate(widget->getPosition());
        widget->draw(target, childStates);
    }
}

}
