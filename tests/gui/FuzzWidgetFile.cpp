// libFuzzer target: feeds arbitrary bytes to the widget-file reader as a menu file, then
// does with whatever loads what a menu does: adds it to a GUI root, draws it, moves the
// mouse over it, clicks it and looks every named widget up. Anything but a
// WidgetFileError escaping, a crash, a hang or a bad memory access is a fault. Drawing
// needs an X display (DISPLAY must be set).
//
//   tools/fuzz.sh SECONDS      (builds with clang into build-fuzz, runs this and the map target)

#include "MouseEvents.hpp"

#include "gui/Gui.hpp"
#include "gui/WidgetFileError.hpp"
#include "gui/WidgetFileLoader.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Err.hpp>

#include <cstdint>
#include <sstream>
#include <string>

namespace
{

// One off-screen target for the whole run: making a GL context per input is slow. It is
// never destroyed: tearing a GL context down after the display has gone hangs at exit.
sf::RenderTexture& target()
{
    static sf::RenderTexture* texture = [] {
        auto* made = new sf::RenderTexture;
        made->create(320, 200);
        return made;
    }();
    return *texture;
}

// The fuzzed file lives beside the game's menu files, so its relative picture and font
// names reach real files as the game's own do.
const std::string sourceName = std::string(BIRDIVANE_SOURCE_DIR) + "/assets/GUIs/fuzz.txt";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Messages about missing pictures and fonts are expected; keep the output readable.
    static std::ostringstream quiet;
    sf::err().rdbuf(quiet.rdbuf());
    quiet.str("");

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<bgui::WidgetFileLoader::Entry> entries;
    try
    {
        entries = bgui::WidgetFileLoader::loadString(text, sourceName);
    }
    catch (const bgui::WidgetFileError&)
    {
        return 0;
    }

    bgui::Gui gui(target());
    for (const auto& [name, widget] : entries)
        gui.add(widget, name);
    target().clear();
    gui.draw();
    for (int y = 5; y < 200; y += 40)
        for (int x = 5; x < 320; x += 60)
            guitest::click(gui, x, y);
    gui.draw();
    for (const auto& [name, widget] : entries)
        if (!name.empty() && !gui.get(name))
            __builtin_trap(); // a loaded widget must be found by its own name
    gui.removeAllWidgets();
    return 0;
}
