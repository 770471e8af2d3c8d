#include "gui/FocusRing.hpp"

#include "gui/FocusSearch.hpp"

#include <cmath>
#include <limits>

namespace bgui
{

namespace
{

// Whether the widget is below the root with it and every container above it visible.
bool showsBelow(const Container& root, const Widget& widget)
{
    for (const Widget* shown = &widget; shown; shown = shown->getParent())
    {
        if (shown == &root)
            return true;
        if (!shown->isVisible())
            return false;
    }
    return false;
}

void collect(const Container& container, std::vector<Widget::Ptr>& found)
{
    for (const auto& widget : container.getWidgets())
    {
        if (!widget->isVisible())
            continue;
        if (widget->isFocusable())
            found.push_back(widget);
        if (const auto* inner = dynamic_cast<const Container*>(widget.get()))
            collect(*inner, found);
    }
}

sf::Vector2f centreOf(const sf::FloatRect& rect)
{
    return {rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f};
}

} // namespace

std::vector<Widget::Ptr> FocusRing::showingWidgets(const Container& root)
{
    std::vector<Widget::Ptr> found;
    collect(root, found);
    return found;
}

sf::FloatRect FocusRing::placeOf(const Widget& widget)
{
    sf::FloatRect area = widget.getFocusArea();
    const sf::Vector2f corner = widget.getAbsolutePosition();
    area.left += corner.x;
    area.top += corner.y;
    return area;
}

void FocusRing::remember(const Widget::Ptr& widget)
{
    m_widget = widget;
    m_name = widget ? widget->getName() : std::string();
    m_place = widget ? placeOf(*widget) : sf::FloatRect();
    Container* parent = widget ? widget->getParent() : nullptr;
    if (parent)
        m_container = parent->weak_from_this();
    else
        m_container.reset();
}

Widget::Ptr FocusRing::replacementFor(const Container& root, const std::vector<Widget::Ptr>& showing) const
{
    // Only a widget swapped out of a container that still shows is replaced in place;
    // a hidden panel or a screen left behind starts the new one from its first widget.
    const Widget::Ptr lost = m_widget.lock();
    const Widget::Ptr container = m_container.lock();
    if ((lost && lost->getParent()) || !container || !showsBelow(root, *container))
        return nullptr;
    if (!m_name.empty())
        for (const auto& widget : showing)
            if (widget->getName() == m_name)
                return widget;
    Widget::Ptr nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    const sf::Vector2f from = centreOf(m_place);
    for (const auto& widget : showing)
    {
        const sf::Vector2f to = centreOf(placeOf(*widget));
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        if (distance < nearestDistance)
        {
            nearest = widget;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Widget::Ptr FocusRing::current(const Container& root)
{
    const Widget::Ptr focused = m_widget.lock();
    if (focused && focused->isFocusable() && showsBelow(root, *focused))
    {
        // Kept up to date, so a replacement lands where the widget was last seen.
        m_place = placeOf(*focused);
        return focused;
    }
    const std::vector<Widget::Ptr> showing = showingWidgets(root);
    Widget::Ptr next = replacementFor(root, showing);
    if (!next && focused && focused->getParent())
    {
        // Hidden with its panel, not removed: it takes the focus back when it shows again.
        constexpr std::size_t kept = 8;
        m_hidden.push_back(focused);
        if (m_hidden.size() > kept)
            m_hidden.erase(m_hidden.begin());
    }
    // A panel showing again gets back the widget it had when it was hidden. What was hidden
    // after it belonged to the panels opened from it, now closed: they open afresh next time.
    for (std::size_t i = m_hidden.size(); !next && i-- > 0;)
    {
        const Widget::Ptr before = m_hidden[i].lock();
        if (before && before->isFocusable() && showsBelow(root, *before))
        {
            next = before;
            m_hidden.erase(m_hidden.begin() + static_cast<std::ptrdiff_t>(i), m_hidden.end());
        }
    }
    if (!next && !showing.empty())
        next = showing.front();
    remember(next);
    return next;
}

void FocusRing::focus(const Container& root, const Widget::Ptr& widget)
{
    if (widget && widget->isFocusable() && showsBelow(root, *widget))
        remember(widget);
}

bool FocusRing::move(const Container& root, FocusKey direction)
{
    const Widget::Ptr from = current(root);
    if (!from)
        return false;
    std::vector<Widget::Ptr> others;
    std::vector<sf::FloatRect> places;
    for (const auto& widget : showingWidgets(root))
    {
        if (widget == from)
            continue;
        others.push_back(widget);
        places.push_back(placeOf(*widget));
    }
    const int next = FocusSearch::next(placeOf(*from), places, direction);
    if (next < 0)
        return false;
    remember(others[static_cast<std::size_t>(next)]);
    return true;
}

}
