#include "gui/Gui.hpp"

#include "gui/OutsideFont.hpp"

#include "gui/FocusOutline.hpp"

namespace bgui
{

Gui::Gui() : m_root(Group::create({0, 0})) {}

Gui::Gui(sf::RenderTarget& target) : Gui()
{
    setTarget(target);
}

void Gui::setTarget(sf::RenderTarget& target)
{
    m_target = &target;
    updateRootSize();
}

void Gui::setView(const sf::View& view)
{
    m_view = view;
    m_hasView = true;
    updateRootSize();
}

sf::View Gui::getView() const
{
    if (m_hasView || !m_target)
        return m_view;
    return m_target->getDefaultView();
}

void Gui::updateRootSize()
{
    if (m_target || m_hasView)
        m_root->setSize(getView().getSize());
}

sf::Vector2f Gui::mapPixel(int x, int y) const
{
    if (!m_target)
        return {static_cast<float>(x), static_cast<float>(y)};
    return m_target->mapPixelToCoords({x, y}, getView());
}

Widget::Ptr Gui::lockAttached(std::weak_ptr<Widget>& widget) const
{
    Widget::Ptr locked = widget.lock();
    if (!locked)
        return nullptr;
    // A widget removed from the tree (say by a screen switch) no longer takes events.
    const Widget* top = locked.get();
    while (top->getParent())
        top = top->getParent();
    if (top != m_root.get())
    {
        widget.reset();
        return nullptr;
    }
    return locked;
}

void Gui::updateHover(const Widget::Ptr& widget)
{
    const Widget::Ptr previous = m_hovered.lock();
    if (previous == widget)
        return;
    if (previous)
        previous->mouseLeft();
    m_hovered = widget;
    if (widget)
        widget->mouseEntered();
}

// The focused widget, which is told so (a field shows its caret) while the one told
// before is told it no longer is.
Widget::Ptr Gui::markFocus()
{
    const Widget::Ptr focused = m_focus.current(*m_root);
    const Widget::Ptr marked = m_marked.lock();
    if (marked != focused)
    {
        if (marked)
        {
            marked->m_focused = false;
            marked->focusLost();
        }
        if (focused)
            focused->m_focused = true;
        m_marked = focused;
    }
    return focused;
}

void Gui::cancelPress()
{
    const Widget::Ptr pressed = m_pressed.lock();
    m_pressed.reset();
    if (pressed)
        pressed->mouseNoLongerDown();
}

bool Gui::mousePressed(sf::Vector2f position)
{
    cancelPress();
    const Widget::Ptr widget = m_root->findWidgetAt(position);
    updateHover(widget);
    if (!widget)
        return false;
    m_pressed = widget;
    m_focus.focus(*m_root, widget);
    widget->mousePressed(position - widget->getAbsolutePosition());
    return true;
}

bool Gui::mouseReleased(sf::Vector2f position)
{
    // Both are held by local references: a handler fired by the release may remove or
    // destroy every widget, these two included.
    const Widget::Ptr widget = m_root->findWidgetAt(position);
    const Widget::Ptr pressed = lockAttached(m_pressed);
    m_pressed.reset();
    updateHover(widget);
    if (widget)
        widget->mouseReleased(position - widget->getAbsolutePosition());
    if (pressed)
        pressed->mouseNoLongerDown();
    return widget || pressed;
}

bool Gui::mouseMoved(sf::Vector2f position)
{
    const Widget::Ptr widget = m_root->findWidgetAt(position);
    updateHover(widget);
    // The widget holding the press (a dragged slider) follows the mouse anywhere.
    const Widget::Ptr pressed = lockAttached(m_pressed);
    if (pressed)
        pressed->mouseMoved(position - pressed->getAbsolutePosition());
    if (widget && widget != pressed)
        widget->mouseMoved(position - widget->getAbsolutePosition());
    return widget || pressed;
}

bool Gui::handleEvent(const sf::Event& event)
{
    updateRootSize();
    switch (event.type)
    {
    case sf::Event::MouseMoved:
        return mouseMoved(mapPixel(event.mouseMove.x, event.mouseMove.y));
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button != sf::Mouse::Left)
            return false;
        return mousePressed(mapPixel(event.mouseButton.x, event.mouseButton.y));
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button != sf::Mouse::Left)
            return false;
        return mouseReleased(mapPixel(event.mouseButton.x, event.mouseButton.y));
    case sf::Event::MouseLeft:
        updateHover(nullptr);
        return false;
    case sf::Event::TextEntered:
    case sf::Event::KeyPressed:
    {
        // Held while it works: a field's handlers may change the panel.
        const Widget::Ptr focused = markFocus();
        return focused && focused->takeTypingEvent(event);
    }
    case sf::Event::LostFocus:
        // The release may never arrive; a held slider must not stay held.
        cancelPress();
        return false;
    default:
        return false;
    }
}

void Gui::draw()
{
    if (!m_target)
        return;
    updateRootSize();
    getFont();
    const sf::View screenView = m_target->getView();
    m_target->setView(getView());
    const Widget::Ptr focused = markFocus();
    static_cast<Widget&>(*m_root).draw(*m_target, sf::RenderStates::Default);
    if (m_focusRingShown && focused)
        FocusOutline::draw(*m_target, sf::RenderStates::Default, *focused);
    m_target->setView(screenView);
}

bool Gui::handleFocusKey(FocusKey key)
{
    updateRootSize();
    // Held while it works: a press may run handlers that remove every widget.
    const Widget::Ptr focused = m_focus.current(*m_root);
    if (!focused)
        return false;
    if (focused->takeFocusKey(key))
        return true;
    return m_focus.move(*m_root, key);
}

Widget::Ptr Gui::getFocusedWidget()
{
    updateRootSize();
    return m_focus.current(*m_root);
}

void Gui::setFocusedWidget(const Widget::Ptr& widget)
{
    m_focus.focus(*m_root, widget);
    markFocus();
}

void Gui::add(const Widget::Ptr& widget, const std::string& name)
{
    m_root->add(widget, name);
}

Widget::Ptr Gui::get(const std::string& name) const
{
    return m_root->get(name);
}

bool Gui::remove(const Widget::Ptr& widget)
{
    return m_root->remove(widget);
}

void Gui::removeAllWidgets()
{
    m_root->removeAllWidgets();
}

void Gui::loadWidgetsFromFile(const std::string& path, bool replaceExisting)
{
    m_root->loadWidgetsFromFile(path, replaceExisting);
}

void Gui::setFont(const sf::Font& font)
{
    m_root->setFont(font);
    m_fontChosen = true;
}

void Gui::setFont(std::shared_ptr<const sf::Font> font)
{
    m_root->setFont(std::move(font));
    m_fontChosen = true;
}

std::shared_ptr<const sf::Font> Gui::getFont()
{
    if (!m_fontChosen)
    {
        // Tried once only: a missing default font must not cost a file access per frame.
        m_fontChosen = true;
        std::string fault;
        if (auto font = OutsideFont::load(defaultFontPath, fault))
            m_root->setFont(std::move(font));
    }
    return m_root->getFont();
}

}
