#pragma once

#include "gui/FocusKey.hpp"
#include "gui/FocusRing.hpp"
#include "gui/Group.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>
#include <string>

namespace bgui
{

// The root of the widgets on one render target (the game window). It feeds them the
// window's mouse events and draws them over whatever the screen drew before. The root
// covers its view: the target's default view (the whole window) unless a view was set,
// so "100%" is the whole of what the view shows.
class Gui
{
public:
    // A GUI without a target yet: events use their pixel coordinates as they are.
    Gui();

    // A GUI drawing on target.
    explicit Gui(sf::RenderTarget& target);

    // The widgets point back at their one root, so a Gui is never copied.
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // Binds the GUI to the window (or texture) it draws on and takes events from.
    void setTarget(sf::RenderTarget& target);

    // The bound target, or null.
    sf::RenderTarget* getTarget() const { return m_target; }

    // Lays the widgets out in this view and draws them through it; mouse positions are
    // mapped through it, so a pixel outside its viewport lies outside every widget.
    void setView(const sf::View& view);

    // The view the widgets are laid out in.
    sf::View getView() const;

    // Passes a window event to the widgets. Mouse positions are window pixels, mapped
    // through the view; typing (TextEntered, keys pressed) goes to the focused widget.
    // Returns true when a widget used the event (the mouse was over one, one holds the
    // press, or the focused one took the typing), so the game can ignore it.
    bool handleEvent(const sf::Event& event);

    // Draws every visible widget through the view, then the ring around the focused
    // widget when it is shown, then restores the view the screen had set.
    void draw();

    // Shows or hides the ring around the focused widget (hidden at first: a GUI worked
    // by the mouse alone has no use for it). The focus works either way.
    void setFocusRingShown(bool shown) { m_focusRingShown = shown; }

    // A key or pad command for the focus: the focused widget takes it when it has a use
    // for it (a button is pressed, a slider moves), else a direction moves the focus.
    // Returns whether anything happened. Handlers a press runs may empty the GUI.
    bool handleFocusKey(FocusKey key);

    // The widget with the focus (see FocusRing), empty when nothing focusable shows.
    Widget::Ptr getFocusedWidget();

    // Gives the focus to a showing, focusable widget; a mouse press on one does too.
    // Merely hovering never moves the focus, so a mouse lying on the table cannot
    // take it from the keys.
    void setFocusedWidget(const Widget::Ptr& widget);

    // Adds a widget (usually a whole panel) to the root; see Container::add.
    void add(const Widget::Ptr& widget, const std::string& name = "");

    // Finds a widget by name anywhere below the root; empty when absent.
    Widget::Ptr get(const std::string& name) const;

    // Finds a widget by name as the wanted kind; empty when absent or of another kind.
    template <class T>
    std::shared_ptr<T> get(const std::string& name) const
    {
        return m_root->get<T>(name);
    }

    // Removes one widget from the root; false when it is not a direct child.
    bool remove(const Widget::Ptr& widget);

    // Removes every widget. Button handlers may call this while their own press is
    // being delivered; the firing button is held until its handlers return.
    void removeAllWidgets();

    // The widgets directly below the root.
    const std::vector<Widget::Ptr>& getWidgets() const { return m_root->getWidgets(); }

    // Loads a widget file straight into the root; see Container::loadWidgetsFromFile.
    void loadWidgetsFromFile(const std::string& path, bool replaceExisting = true);

    // Sets the font of every widget that has none of its own. The font must outlive the GUI.
    void setFont(const sf::Font& font);

    // Sets the font, sharing its ownership.
    void setFont(std::shared_ptr<const sf::Font> font);

    // The root font. When none was set, the default "../fonts/arial.ttf" is tried once;
    // if it is missing text is simply not drawn. May be empty.
    std::shared_ptr<const sf::Font> getFont();

    // The root container holding all widgets.
    const Group::Ptr& getContainer() const { return m_root; }

    // The file the default font is loaded from, relative to the working directory.
    static constexpr const char* defaultFontPath = "../fonts/arial.ttf";

private:
    sf::Vector2f mapPixel(int x, int y) const;
    void updateRootSize();
    Widget::Ptr lockAttached(std::weak_ptr<Widget>& widget) const;
    void updateHover(const Widget::Ptr& widget);
    bool mousePressed(sf::Vector2f position);
    bool mouseReleased(sf::Vector2f position);
    bool mouseMoved(sf::Vector2f position);
    void cancelPress();
    Widget::Ptr markFocus();

    sf::RenderTarget* m_target = nullptr;
    Group::Ptr m_root;
    FocusRing m_focus;
    bool m_focusRingShown = false;
    std::weak_ptr<Widget> m_hovered;
    std::weak_ptr<Widget> m_pressed;
    std::weak_ptr<Widget> m_marked;
    bool m_fontChosen = false;
    bool m_hasView = false;
    sf::View m_view;
};

}
