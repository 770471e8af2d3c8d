/*
 * Turns the text of a widget file into a tree of live widgets. loadFile reads the file and
 * loadString parses it into nodes; a loader made for that one source then counts the widgets,
 * makes the shared renderers, and builds each widget with its look, properties and children. The
 * ids and names met on the way are remembered for the whole file, which is how references are
 * found and duplicates refused. Malformed content ends the load with a WidgetFileError naming the
 * line, while a picture or font that cannot be loaded is reported to sf::err and the load goes on.
 */
#include "gui/WidgetFileLoader.hpp"

#include "gui/OutsideFile.hpp"
#include "gui/OutsideFont.hpp"
#include "gui/PictureHeader.hpp"

#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Label.hpp"
#include "gui/Panel.hpp"
#include "gui/Picture.hpp"
#include "gui/Slider.hpp"
#include "gui/TextField.hpp"
#include "gui/WidgetFileError.hpp"
#include "gui/WidgetFileParser.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

namespace bgui
{

namespace
{
using Kind = WidgetFileValue::Kind;

// Large enough for any menu, small enough that a wrong file cannot eat the memory.
constexpr std::uintmax_t maximumFileSize = OutsideFile::Bounds::widgetFile;

// tolower needs values an unsigned char can hold, so bytes outside ASCII must not arrive as
// negative chars.
std::string lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Refuses percentages, for values that have no parent size to apply them to; toLayout2d does
// without this test and accepts them.
bool isPlainNumber(const WidgetFileValue& value)
{
    return value.kind == Kind::Number && !value.percent;
}

// Pictures and fonts are shared between widgets and between loads, and kept for the whole
// run: a screen rebuilds its panels on every entry, and reading the files again (and
// drawing every letter of a fresh font again) made each return to the menu slow.
template <class Resource>
std::shared_ptr<const Resource> loadShared(const std::string& path, std::string& fault)
{
    // A static inside a template is separate for each Resource, so textures and fonts have a map
    // each. The key is the path from resolve, so names that come down to one path share one entry.
    static std::map<std::string, std::shared_ptr<const Resource>> cache;
    const auto found = cache.find(path);
    if (found != cache.end())
        return found->second;
    std::shared_ptr<const Resource> shared;
    if constexpr (std::is_same_v<Resource, sf::Texture>)
    {
        // The picture is read before any texture exists, so a missing file never needs
        // the graphics driver; its size is judged by its header before it is decoded.
        sf::Image image;
        if (!PictureHeader::load(path, image, fault))
            return nullptr;
        auto texture = std::make_shared<sf::Texture>();
        if (!texture->loadFromImage(image))
            return nullptr;
        texture->setSmooth(true);
        shared = std::move(texture);
    }
    else
    {
        shared = OutsideFont::load(path, fault);
        if (!shared)
            return nullptr;
    }
    // Reached only by a resource that loaded, so a path that failed is tried again the next time
    // it is asked for.
    cache[path] = shared;
    return shared;
}

// The reason a file named by a widget file was refused, for the line that says so.
std::string because(const std::string& fault)
{
    return fault.empty() ? "" : " (" + fault + ")";
}

// The keys are lowercase because toColor lowers the word before looking it up, so Red and RED both
// match.
const std::map<std::string, sf::Color>& colorNames()
{
    static const std::map<std::string, sf::Color> names = {
        {"black", sf::Color::Black},     {"white", sf::Color::White},   {"red", sf::Color::Red},
        {"green", sf::Color::Green},     {"blue", sf::Color::Blue},     {"yellow", sf::Color::Yellow},
        {"magenta", sf::Color::Magenta}, {"cyan", sf::Color::Cyan},     {"transparent", sf::Color::Transparent}};
    return names;
}
}

std::vector<WidgetFileLoader::Entry> WidgetFileLoader::loadFile(const std::string& path)
{
    std::string contents;
    std::string fault;
    if (!OutsideFile::read(path, maximumFileSize, contents, fault))
    {
        // The refusal names the file first; the error names it already.
        const std::string prefix = path + ": ";
        throw WidgetFileError(path, 0, fault.compare(0, prefix.size(), prefix) == 0 ? fault.substr(prefix.size()) : fault);
    }
    return loadString(contents, path);
}

// sourceName serves twice: errors are reported under it, and pictures and fonts are looked for
// from its folder.
std::vector<WidgetFileLoader::Entry> WidgetFileLoader::loadString(const std::string& text, const std::string& sourceName)
{
    WidgetFileParser parser(text, sourceName);
    const std::vector<WidgetFileNode> nodes = parser.parse();
    WidgetFileLoader loader(sourceName);
    return loader.build(nodes);
}

WidgetFileLoader::WidgetFileLoader(const std::string& sourceName)
    : m_source(sourceName), m_folder(std::filesystem::path(sourceName).parent_path())
{
}

void WidgetFileLoader::fail(int line, const std::string& reason) const
{
    throw WidgetFileError(m_source, line, reason);
}

// count runs on through the recursion, so the limit is for the whole tree and not for each level.
// Renderer blocks are not widgets and are left out, and the fault is reported at the first widget
// past the limit.
void WidgetFileLoader::countWidgets(const std::vector<WidgetFileNode>& nodes, std::size_t& count) const
{
    for (const auto& node : nodes)
    {
        if (node.type == "Renderer")
            continue;
        if (++count > maximumWidgets)
            fail(node.line, "'" + node.describe() + "' is one widget too many: a widget file holds at most " +
                                std::to_string(maximumWidgets) + " widgets");
        countWidgets(node.children, count);
    }
}

std::vector<WidgetFileLoader::Entry> WidgetFileLoader::build(const std::vector<WidgetFileNode>& nodes)
{
    // Counted before anything is made, so a file of too many widgets costs no more than its text.
    std::size_t count = 0;
    countWidgets(nodes, count);

    // Shared looks first, so widgets may use them wherever they are defined.
    for (const auto& node : nodes)
    {
        if (node.type != "Renderer")
            continue;
        if (node.name.empty())
            fail(node.line, "a shared renderer needs an id, as in 'Renderer.1 { ... }'");
        // The line of the first definition is kept beside each renderer so that this message can
        // name both places.
        const auto known = m_renderers.find(node.name);
        if (known != m_renderers.end())
            fail(node.line, "renderer '" + node.describe() + "' is defined twice (first on line " +
                                std::to_string(known->second.second) + ")");
        auto renderer = Renderer::create();
        applyRendererBlock(*renderer, node);
        m_renderers[node.name] = {renderer, node.line};
    }

    std::vector<Entry> widgets;
    for (const auto& node : nodes)
        if (node.type != "Renderer")
            widgets.emplace_back(node.name, buildWidget(node));
    return widgets;
}

// Names must be unique in the whole file, children included, not just among siblings. Widgets
// without a name are not checked, so there can be many.
void WidgetFileLoader::rememberName(const WidgetFileNode& node)
{
    if (node.name.empty())
        return;
    const auto known = m_names.find(node.name);
    if (known != m_names.end())
        fail(node.line, "widget name '" + node.name + "' is used twice (first on line " + std::to_string(known->second) + ")");
    m_names[node.name] = node.line;
}

// Works depth first: a child is complete, with its own children, before its parent takes it in.
// The look goes on first, then the properties in file order, and the slider values last because
// they depend on each other. A type that none of the tests names becomes a Group.
Widget::Ptr WidgetFileLoader::buildWidget(const WidgetFileNode& node)
{
    rememberName(node);
    Widget::Ptr widget;
    if (node.type == "Button")
        widget = Button::create();
    else if (node.type == "Slider")
        widget = Slider::create();
    else if (node.type == "TextField")
        widget = TextField::create();
    else if (node.type == "Label")
        widget = Label::create();
    else if (node.type == "Picture")
        widget = Picture::create();
    else if (node.type == "Panel")
        widget = Panel::create();
    else
        widget = Group::create();
    widget->setName(node.name);

    applyLook(*widget, node);
    for (const auto& property : node.properties)
        applyProperty(*widget, property);
    applySliderRange(*widget, node);

    // Null for a kind that is no Container, such as TextField. A widget inside such a block is an
    // error, though a Renderer block is fine there and was already used by applyLook.
    auto* container = dynamic_cast<Container*>(widget.get());
    for (const auto& child : node.children)
    {
        if (child.type == "Renderer")
            continue;
        if (!container)
            fail(child.line, "a " + node.type + " cannot hold other widgets ('" + child.describe() + "')");
        container->add(buildWidget(child), child.name);
    }
    return widget;
}

// Goes through the properties before the child blocks, so that a shared look named by '&id' is in
// place before the widget's own Renderer block changes it, wherever the two stand in the file.
void WidgetFileLoader::applyLook(Widget& widget, const WidgetFileNode& node)
{
    bool shared = false;
    for (const auto& property : node.properties)
    {
        if (property.key != "Renderer")
            continue;
        if (property.value.kind != Kind::Reference)
            fail(property.line, "expected '&id' for 'Renderer' (or write a block 'Renderer { ... }')");
        const auto known = m_renderers.find(property.value.text);
        if (known == m_renderers.end())
            fail(property.line, "renderer '&" + property.value.text + "' is not defined; shared looks are written 'Renderer." +
                                    property.value.text + " { ... }' at the top level");
        // From here the renderer is held in common with the other widgets that name this id, so it
        // must not be written to.
        widget.setRenderer(known->second.first);
        shared = true;
    }

    for (const auto& child : node.children)
    {
        if (child.type != "Renderer")
            continue;
        if (!child.name.empty())
            fail(child.line, "'" + child.describe() + "' must stand at the top level of the file; inside a widget write 'Renderer { ... }'");
        // A widget's own block refines a shared look for this widget alone.
        if (shared)
        {
            // One copy is enough: a second block writes into it as well. Without a reference there
            // is nothing to copy, and the block writes into the renderer the widget already has.
            widget.setRenderer(widget.getRenderer()->clone());
            shared = false;
        }
        applyRendererBlock(*widget.getRenderer(), child);
    }
}

void WidgetFileLoader::applyRendererBlock(Renderer& renderer, const WidgetFileNode& block)
{
    if (!block.children.empty())
        fail(block.children.front().line,
             "a renderer holds only properties, not the block '" + block.children.front().describe() + "'");
    for (const auto& property : block.properties)
        applyRendererProperty(renderer, property);
}

// The order of the tests matters. A key with Color anywhere in it is a colour, which covers ones
// like BackgroundColorHover. TextureMargins must be caught as borders before the test for keys
// that begin with Texture, which would take its numbers for a file name.
void WidgetFileLoader::applyRendererProperty(Renderer& renderer, const Property& property)
{
    const std::string& key = property.key;
    if (key.find("Color") != std::string::npos)
        renderer.setColor(key, toColor(property));
    else if (key == "Borders" || key == "Padding" || key == "TextureMargins")
        renderer.setBorders(key, toBorders(property));
    else if (key.rfind("Texture", 0) == 0)
        renderer.setTexture(key, loadTexture(property));
    else if (key == "Font")
    {
        // A font that fails to load is not set, so Widget::getFont can go on to the parent's font.
        // A texture that fails is still set, as null.
        if (auto font = loadFont(property))
            renderer.setFont(std::move(font));
    }
    else if (key == "TextStyle")
        renderer.setNumber(key, static_cast<float>(toTextStyle(property)));
    else if (key == "Opacity")
    {
        const float opacity = toNumber(property);
        if (opacity < 0.f || opacity > 1.f)
            fail(property.line, "expected a number from 0 to 1 for 'Opacity'");
        renderer.setNumber(key, opacity);
    }
    else if (key == "RoundedBorderRadius")
    {
        const float number = toNumber(property);
        if (number < 0.f)
            fail(property.line, "expected a number of 0 or more for '" + key + "'");
        renderer.setNumber(key, number);
    }
    else if (key == "TextOutlineThickness")
    {
        // Outlines are rendered glyph by glyph; an enormous one would stall the font rasteriser.
        const float number = toNumber(property);
        if (number < 0.f || number > 50.f)
            fail(property.line, "expected a number from 0 to 50 for '" + key + "'");
        renderer.setNumber(key, number);
    }
    // Other keys are not used by any widget kind and are skipped.
}

// A cast is null unless the widget is of that kind, and most keys are matched together with the
// kind, so MaximumLength on a Label falls through and is ignored.
void WidgetFileLoader::applyProperty(Widget& widget, const Property& property)
{
    const std::string& key = property.key;
    auto* button = dynamic_cast<Button*>(&widget);
    auto* label = dynamic_cast<Label*>(&widget);
    auto* field = dynamic_cast<TextField*>(&widget);

    if (key == "Position")
        widget.setPosition(toLayout2d(property, "(x, y)"));
    else if (key == "Size")
        widget.setSize(toLayout2d(property, "(width, height)"));
    else if (key == "Visible")
        widget.setVisible(toBool(property));
    else if (key == "Font")
    {
        if (auto font = loadFont(property))
            widget.setFont(std::move(font));
    }
    else if (key == "Text" && button)
        button->setText(toText(property));
    else if (key == "Text" && label)
        label->setText(toText(property));
    else if (key == "TextSize" && button)
        button->setTextSize(toTextSize(property));
    else if (key == "TextSize" && label)
        label->setTextSize(toTextSize(property));
    else if (key == "TextSize" && field)
        field->setTextSize(toTextSize(property));
    else if (key == "MaximumLength" && field)
    {
        // Whole numbers only, since the cast to a count would quietly drop a fraction: 12.5 is an
        // error and not 12.
        const float number = toNumber(property);
        if (number < 1.f || number > 1000.f || number != std::floor(number))
            fail(property.line, "expected a whole number from 1 to 1000 for 'MaximumLength'");
        field->setMaximumLength(static_cast<std::size_t>(number));
    }
    else if (key == "Text" && field)
        field->setText(toText(property));
    else if (key == "HorizontalAlignment" && label)
    {
        const std::string word = toWord(property, {"Left", "Center", "Right"});
        label->setHorizontalAlignment(word == "Left" ? HorizontalAlignment::Left
                                      : word == "Right" ? HorizontalAlignment::Right
                                                        : HorizontalAlignment::Center);
    }
    else if (key == "VerticalAlignment" && label)
    {
        const std::string word = toWord(property, {"Top", "Center", "Bottom"});
        label->setVerticalAlignment(word == "Top" ? VerticalAlignment::Top
                                    : word == "Bottom" ? VerticalAlignment::Bottom
                                                       : VerticalAlignment::Center);
    }
    // Slider values are applied together afterwards; Renderer was handled with the look;
    // anything else is not a property of this kind and is skipped.
}

// The outer loop goes by key and the inner one through the properties, so values are applied as
// Minimum, Maximum, Step, Value. Does nothing for other kinds.
void WidgetFileLoader::applySliderRange(Widget& widget, const WidgetFileNode& node)
{
    auto* slider = dynamic_cast<Slider*>(&widget);
    if (!slider)
        return;
    // The order in the file must not matter: Value = 40 before Maximum = 100 still gives 40.
    for (const char* key : {"Minimum", "Maximum", "Step", "Value"})
        for (const auto& property : node.properties)
        {
            if (property.key != key)
                continue;
            const float number = toNumber(property);
            if (property.key == "Minimum")
                slider->setMinimum(number);
            else if (property.key == "Maximum")
            {
                // Minimum has been applied by now even if it stands later in the file: with a
                // Minimum of 50, a Maximum of 20 is an error on Maximum's own line.
                if (number < slider->getMinimum())
                    fail(property.line, "'Maximum' is below 'Minimum'");
                slider->setMaximum(number);
            }
            else if (property.key == "Step")
            {
                if (number < 0.f)
                    fail(property.line, "expected a step of 0 or more for 'Step'");
                slider->setStep(number);
            }
            else
                slider->setValue(number);
        }
}

float WidgetFileLoader::toNumber(const Property& property) const
{
    if (!isPlainNumber(property.value))
        fail(property.line, "expected a number for '" + property.key + "', found " + property.value.describe());
    return property.value.number.getPixels();
}

unsigned WidgetFileLoader::toTextSize(const Property& property) const
{
    // -1 stands for anything that is no plain number, so it fails the range test and all faults
    // share one message. What passes is whole and within 1 to 512, so the cast loses nothing.
    const float size = isPlainNumber(property.value) ? property.value.number.getPixels() : -1.f;
    if (size < 1.f || size > 512.f || std::floor(size) != size)
        fail(property.line, "expected a whole number from 1 to 512 for '" + property.key + "', found " +
                                property.value.describe());
    return static_cast<unsigned>(size);
}

bool WidgetFileLoader::toBool(const Property& property) const
{
    return toWord(property, {"true", "false"}) == "true";
}

// Ignores case but returns the word as spelled in allowed, so callers can compare exactly:
// "center" comes back as "Center". When nothing matches it does not return, because fail throws.
std::string WidgetFileLoader::toWord(const Property& property, const std::vector<std::string>& allowed) const
{
    if (property.value.kind == Kind::Word)
        for (const auto& word : allowed)
            if (lowercase(word) == lowercase(property.value.text))
                return word;
    std::string expected;
    // Joins the words for the message: Left, Center, Right becomes "Left, Center or Right", and
    // true, false becomes "true or false".
    for (std::size_t i = 0; i < allowed.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + allowed[i];
    fail(property.line, "expected " + expected + " for '" + property.key + "', found " + property.value.describe());
}

// The bytes are read as UTF-8, so a letter of several bytes becomes one character. An empty text
// is allowed, unlike in toFileName.
sf::String WidgetFileLoader::toText(const Property& property) const
{
    if (property.value.kind != Kind::String)
        fail(property.line, "expected a quoted text for '" + property.key + "', found " + property.value.describe());
    const std::string& text = property.value.text;
    return sf::String::fromUtf8(text.begin(), text.end());
}

std::string WidgetFileLoader::toFileName(const Property& property) const
{
    // An empty name would resolve to the folder itself, so it is refused here.
    if (property.value.kind != Kind::String || property.value.text.empty())
        fail(property.line, "expected a quoted file name for '" + property.key + "', found " + property.value.describe());
    return property.value.text;
}

// Accepts a colour the parser has already read, a name, or a call; whatever fits none of these
// falls through to the one error at the end.
sf::Color WidgetFileLoader::toColor(const Property& property) const
{
    const WidgetFileValue& value = property.value;
    if (value.kind == Kind::Color)
        return value.color;
    if (value.kind == Kind::Word)
    {
        const auto named = colorNames().find(lowercase(value.text));
        if (named != colorNames().end())
            return named->second;
    }
    if (value.kind == Kind::Call)
    {
        const std::string function = lowercase(value.text);
        // An unknown function wants 0 items, which the next test rejects outright, so it does not
        // pass as a call without arguments.
        const std::size_t wanted = function == "rgb" ? 3 : function == "rgba" ? 4 : 0;
        // Channels must be plain whole numbers from 0 to 255, alpha included, so rgba(0, 0, 0,
        // 0.5) is refused. This has to come before the cast to a byte below, which could not hold
        // other values.
        const bool valid = wanted > 0 && value.items.size() == wanted &&
                           std::all_of(value.items.begin(), value.items.end(), [](const WidgetFileValue& item) {
                               const float channel = item.number.getPixels();
                               return isPlainNumber(item) && channel >= 0.f && channel <= 255.f && std::floor(channel) == channel;
                           });
        if (valid)
        {
            auto channel = [&](std::size_t i) { return static_cast<sf::Uint8>(value.items[i].number.getPixels()); };
            return sf::Color(channel(0), channel(1), channel(2), wanted == 4 ? channel(3) : 255);
        }
    }
    fail(property.line, "bad colour " + value.describe() + " for '" + property.key +
                            "' (expected #RRGGBB, #RRGGBBAA, #RGB, rgb(r, g, b), rgba(r, g, b, a) with 0..255, or one of "
                            "black, white, red, green, blue, yellow, magenta, cyan, transparent)");
}

Borders WidgetFileLoader::toBorders(const Property& property) const
{
    const WidgetFileValue& value = property.value;
    std::vector<float> numbers;
    if (isPlainNumber(value))
        numbers.push_back(value.number.getPixels());
    else if (value.kind == Kind::Tuple)
        for (const auto& item : value.items)
            numbers.push_back(isPlainNumber(item) ? item.number.getPixels() : -1.f);
    // An item that is no plain number went in as -1 and fails here along with real negatives. One,
    // two or four numbers pass but three do not: (8, 4, 8, 4) is good and (8, 4, 8) is an error.
    const bool valid = (numbers.size() == 1 || numbers.size() == 2 || numbers.size() == 4) &&
                       std::all_of(numbers.begin(), numbers.end(), [](float n) { return n >= 0.f; });
    if (!valid)
        fail(property.line, "expected a width or (left, top, right, bottom) of 0 or more for '" + property.key + "', found " +
                                value.describe());
    if (numbers.size() == 1)
        return Borders(numbers[0]);
    if (numbers.size() == 2)
        return Borders(numbers[0], numbers[1]);
    return Borders(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// Tests only for Kind::Number, so percentages pass, unlike in toNumber: (50%, 20) is good.
// Positions and sizes share this, and expected is the wording of the pair for the message.
Layout2d WidgetFileLoader::toLayout2d(const Property& property, const char* expected) const
{
    const WidgetFileValue& value = property.value;
    if (value.kind != Kind::Tuple || value.items.size() != 2 || value.items[0].kind != Kind::Number ||
        value.items[1].kind != Kind::Number)
        fail(property.line, std::string("expected ") + expected + " for '" + property.key + "', found " + value.describe());
    return {value.items[0].number, value.items[1].number};
}

// One word or a list gives a set of bits: (Bold, Italic) is 1 | 2 = 3. The look stores it as a
// float, which holds such small whole numbers exactly, so measureInLook can cast it back.
sf::Uint32 WidgetFileLoader::toTextStyle(const Property& property) const
{
    static const std::map<std::string, sf::Uint32> styles = {{"regular", sf::Text::Regular},
                                                             {"bold", sf::Text::Bold},
                                                             {"italic", sf::Text::Italic},
                                                             {"underlined", sf::Text::Underlined},
                                                             {"strikethrough", sf::Text::StrikeThrough}};
    std::vector<WidgetFileValue> words;
    if (property.value.kind == Kind::Tuple)
        words = property.value.items;
    else
        words.push_back(property.value);
    sf::Uint32 style = 0;
    for (const auto& word : words)
    {
        const auto known = word.kind == Kind::Word ? styles.find(lowercase(word.text)) : styles.end();
        if (known == styles.end())
            fail(property.line, "expected Regular, Bold, Italic, Underlined or StrikeThrough (or a list of them) for '" +
                                    property.key + "', found " + word.describe());
        style |= known->second;
    }
    return style;
}

// A relative name starts from the widget file's folder: "../Pictures/a.png" in
// "../assets/GUIs/Options.txt" becomes "../assets/Pictures/a.png". An absolute name replaces the
// folder. Taking out the dots also lets different spellings of one path meet in the cache of
// loadShared.
std::string WidgetFileLoader::resolve(const std::string& fileName) const
{
    return (m_folder / fileName).lexically_normal().string();
}

// Null when the picture cannot be loaded, which is reported and does not stop the load; a value
// that is not a file name at all still throws.
std::shared_ptr<const sf::Texture> WidgetFileLoader::loadTexture(const Property& property) const
{
    const std::string fileName = toFileName(property);
    std::string fault;
    auto texture = loadShared<sf::Texture>(resolve(fileName), fault);
    if (!texture)
        sf::err() << m_source << ":" << property.line << ": cannot load picture '" << fileName << "'" << because(fault)
                  << "; it is drawn empty" << std::endl;
    return texture;
}

std::shared_ptr<const sf::Font> WidgetFileLoader::loadFont(const Property& property) const
{
    const std::string fileName = toFileName(property);
    std::string fault;
    auto font = loadShared<sf::Font>(resolve(fileName), fault);
    if (!font)
        sf::err() << m_source << ":" << property.line << ": cannot load font '" << fileName << "'" << because(fault)
                  << "; the surrounding font is used instead" << std::endl;
    return font;
}

}
