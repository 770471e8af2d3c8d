#pragma once

#include "gui/FocusKey.hpp"
#include "gui/Layout2d.hpp"
#include "gui/Renderer.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>
#include <string>

namespace bgui
{

class Container;
class Gui;

// Everything the GUI shows is a widget: a rectangle placed inside its parent by layouts,
// with a look (renderer), a name to find it by, and the mouse state the Gui feeds it.
// Widgets are always held by std::shared_ptr; create them with the kinds' create().
class Widget : public std::enable_shared_from_this<Widget>
{
public:
    using Ptr = std::shared_ptr<Widget>;

    virtual ~Widget();

    // A widget has one place in one tree, so it is never copied.
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The kind as widget files write it ("Button", "Slider", ...).
    virtual const char* getWidgetType() const = 0;

    // Places the widget relative to its parent's top-left corner; layouts may use the
    // parent's size ("50%", "100% - 20").
    void setPosition(const Layout2d& position);
    void setPosition(const Layout& x, const Layout& y) { setPosition(Layout2d(x, y)); }

    // The position as set, before the parent's size is applied.
    const Layout2d& getPositionLayout() const { return m_position; }

    // Position relative to the parent in whole pixels, for the parent's current size.
    sf::Vector2f getPosition() const;

    // Position in the coordinates of the GUI root (the target's default view).
    sf::Vector2f getAbsolutePosition() const;

    // Sets the size; layouts may use the parent's size ("100%", "100% - 40").
    void setSize(const Layout2d& size);
    void setSize(const Layout& width, const Layout& height) { setSize(Layout2d(width, height)); }

    // The size as set, before the parent's size is applied.
    const Layout2d& getSizeLayout() const { return m_size; }

    // Size in pixels for the parent's current size (never negative). Labels and
    // pictures without a set size measure their text or texture.
    virtual sf::Vector2f getSize() const;

    // Hides or shows the widget; hidden widgets (and everything inside a hidden
    // container) neither draw nor take mouse events.
    void setVisible(bool visible);

    // Whether the widget itself is set visible (its parents may still be hidden).
    bool isVisible() const { return m_visible; }

    // The name the widget is found by; set by the container it is added to.
    const std::string& getName() const { return m_name; }

    // Renames the widget (the containers look names up when asked, so this is enough).
    void setName(const std::string& name) { m_name = name; }

    // The container holding the widget, or null when it is not in one.
    Container* getParent() const { return m_parent; }

    // True while the left mouse button that was pressed on this widget is still held.
    bool isMouseDown() const { return m_mouseDown; }

    // True while the mouse is over this widget (and no widget above it).
    bool isHovered() const { return m_hovered; }

    // The look of the widget; it may be shared with other widgets.
    const std::shared_ptr<Renderer>& getRenderer() const { return m_renderer; }

    // Gives the widget a look, possibly shared with other widgets; null restores a fresh one.
    void setRenderer(std::shared_ptr<Renderer> renderer);

    // Sets the text font of this widget (and, for containers, of its children). The
    // font must outlive the widget; SFML's own text classes work the same way.
    void setFont(const sf::Font& font);

    // Sets the text font, sharing its ownership.
    void setFont(std::shared_ptr<const sf::Font> font);

    // The font text is drawn with: the widget's own, its renderer's, else its parent's.
    std::shared_ptr<const sf::Font> getFont() const;

    // Whether a point in the widget's own coordinates takes the mouse. Display-only
    // widgets (labels, pictures, groups) let the mouse through.
    virtual bool isMouseOnWidget(sf::Vector2f localPosition) const;

    // Whether the keyboard and gamepads can give this widget the focus; only widgets
    // that do something when used (buttons, sliders) can.
    virtual bool isFocusable() const { return false; }

    // Takes a key while the widget has the focus: a button is pressed by Press, a slider
    // moves along its track. False when the widget has no use for the key, so the focus
    // moves on instead.
    virtual bool takeFocusKey(FocusKey key);

    // Takes a typing event (TextEntered, a key pressed) while the widget has the focus;
    // false when it has no use for it. Only fields that are typed in take any.
    virtual bool takeTypingEvent(const sf::Event& event);

    // Told when the focus has left the widget (a field stops a pad's writing).
    virtual void focusLost() {}

    // Whether the widget had the focus when its GUI last drew or took an event.
    bool hasFocus() const { return m_focused; }

    // The part of the widget's own coordinates the focus ring goes around: its size,
    // and whatever of it reaches past (a slider's thumb).
    virtual sf::FloatRect getFocusArea() const;

    // How round the corners of the focus area are: the look's RoundedBorderRadius, else
    // a gentle rounding that suits framed pictures.
    virtual float getFocusCornerRadius() const;

protected:
    Widget();

    friend class Container;
    friend class Gui;

    // Draws the widget with its top-left corner at the origin of states.transform.
    virtual void draw(sf::RenderTarget& target, sf::RenderStates states) const = 0;

    // The left mouse button went down on the widget.
    virtual void mousePressed(sf::Vector2f localPosition);

    // The left mouse button came up over the widget (pressed here or elsewhere).
    virtual void mouseReleased(sf::Vector2f localPosition);

    // The mouse moved over the widget, or anywhere while the widget holds the press.
    virtual void mouseMoved(sf::Vector2f localPosition);

    // The mouse came over the widget.
    virtual void mouseEntered();

    // The mouse left the widget.
    virtual void mouseLeft();

    // The press that started on this widget ended, wherever the mouse is.
    virtual void mouseNoLongerDown();

    // True once setSize was called, so auto-sized kinds know to stop measuring.
    bool hasExplicitSize() const { return m_explicitSize; }

    // The size the layouts give, without auto-sizing.
    sf::Vector2f getLayoutSize() const;

    // Down while pressed with the mouse still on it, Hover while hovered, else Normal.
    Renderer::State getInteractionState() const;

    bool m_mouseDown = false;
    bool m_hovered = false;
    bool m_focused = false;

private:
    sf::Vector2f getParentSize() const;

    std::string m_name;
    Container* m_parent = nullptr;
    Layout2d m_position;
    Layout2d m_size;
    bool m_explicitSize = false;
    bool m_visible = true;
    std::shared_ptr<Renderer> m_renderer;
    std::shared_ptr<const sf::Font> m_font;
};

}
