#pragma once

#include "gui/Borders.hpp"
#include "gui/Layout2d.hpp"
#include "gui/Renderer.hpp"
#include "gui/Widget.hpp"
#include "gui/WidgetFileNode.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bgui
{

// Turns a widget file into widgets: shared renderers, widget kinds, their properties and
// children. Everything is built before anything is handed out, so a fault anywhere in
// the file (thrown as WidgetFileError) leaves the caller's container untouched.
//
// Pictures and fonts are loaded relative to the file's folder and shared between
// widgets and loads. One that cannot be loaded is reported on sf::err() with the file
// and line, and the widget goes on without it (an empty picture, the inherited font).
class WidgetFileLoader
{
public:
    // A loaded top-level widget and the name the file gives it.
    using Entry = std::pair<std::string, Widget::Ptr>;

    // The most widgets one file may hold, nested ones included. The file size alone does
    // not bound them well: a 4 MiB file of bare buttons makes over 160,000 widgets, which
    // took gigabytes and seconds per key press. Our menus hold fewer than 50.
    static constexpr std::size_t maximumWidgets = 1000;

    // Reads and loads a widget file.
    static std::vector<Entry> loadFile(const std::string& path);

    // Loads widget-file text; sourceName names it in messages and gives the folder that
    // relative file names start from.
    static std::vector<Entry> loadString(const std::string& text, const std::string& sourceName);

private:
    using Property = WidgetFileNode::Property;

    explicit WidgetFileLoader(const std::string& sourceName);

    std::vector<Entry> build(const std::vector<WidgetFileNode>& nodes);
    // Adds the widgets among nodes and their children to count; fails at the first over the bound.
    void countWidgets(const std::vector<WidgetFileNode>& nodes, std::size_t& count) const;
    Widget::Ptr buildWidget(const WidgetFileNode& node);
    void applyLook(Widget& widget, const WidgetFileNode& node);
    void applyProperty(Widget& widget, const Property& property);
    void applySliderRange(Widget& widget, const WidgetFileNode& node);
    void applyRendererBlock(Renderer& renderer, const WidgetFileNode& block);
    void applyRendererProperty(Renderer& renderer, const Property& property);
    void rememberName(const WidgetFileNode& node);

    [[noreturn]] void fail(int line, const std::string& reason) const;
    float toNumber(const Property& property) const;
    unsigned toTextSize(const Property& property) const;
    bool toBool(const Property& property) const;
    sf::String toText(const Property& property) const;
    std::string toFileName(const Property& property) const;
    sf::Color toColor(const Property& property) const;
    Borders toBorders(const Property& property) const;
    Layout2d toLayout2d(const Property& property, const char* expected) const;
    std::string toWord(const Property& property, const std::vector<std::string>& allowed) const;
    sf::Uint32 toTextStyle(const Property& property) const;
    std::shared_ptr<const sf::Texture> loadTexture(const Property& property) const;
    std::shared_ptr<const sf::Font> loadFont(const Property& property) const;
    std::string resolve(const std::string& fileName) const;

    std::string m_source;
    std::filesystem::path m_folder;
    std::map<std::string, std::pair<std::shared_ptr<Renderer>, int>> m_renderers;
    std::map<std::string, int> m_names;
};

}
