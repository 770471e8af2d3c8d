#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bgui
{
class Container;
class Widget;
} // namespace bgui

namespace Birdivane
{

// Draws a screen's panel texts at the chosen text size. The widget files are laid out for
// normal text; each label's and button's text grows by the scale as far as its widget has
// room for it, so a panel keeps its layout and stays inside the picture at every size.
class PanelTextSize
{
public:
    // Remembers the file's own text size of every label and button below `panel` and
    // draws them at `scale`.
    void adopt(const bgui::Container& panel, float scale);

    // Draws every adopted text at `scale` again (after Options changed it).
    void rescale(float scale);

    // Fits again, at `scale`, every adopted text the game has changed since it was last
    // fitted (a seat's choice, a row's course, a translation), so a text set by code grows
    // and shrinks as its widget allows, as the file's own did.
    // True when any text was fitted again.
    bool refitChanged(float scale);

    // The character size for a text laid out at `laidOut`, grown by `scale` but no larger
    // than the widget's room takes (never below `laidOut` unless the text does not fit
    // even there, as a translation may not: then smaller, to three fifths at the least);
    // 0 (derived) stays 0.
    static unsigned fittedSize(const bgui::Widget& widget, unsigned laidOut, float scale);

private:
    struct Adopted
    {
        std::weak_ptr<bgui::Widget> widget;
        unsigned laidOut = 0;
        std::string fittedText; // the text its size was fitted to
    };
    std::vector<Adopted> adopted;
};

} // namespace Birdivane
