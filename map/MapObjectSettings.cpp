/*
 * Turns the text properties of one map object into typed settings, throwing MapError at the first
 * value it cannot use. For each property, read makes a short-lived PropertyReader that converts
 * and range-checks the text, and looks up the property's name in a table of small functions that
 * each store their result in the settings. Texture is handled outside the table because it also
 * needs the picture source and the asset folder. Rules that span two properties wait until the
 * whole list has been read, as properties may come in any order.
 */
#include "map/MapObjectSettings.hpp"

#include "map/AssetPath.hpp"
#include "map/MapError.hpp"
#include "map/NumberText.hpp"
#include "map/PictureSource.hpp"

#include <climits>
#include <functional>
#include <map>

namespace Quarnel
{

namespace
{

// Sizes beyond these are no playing field's; they would also overflow the picture
// arithmetic of a ball's rolling texture.
constexpr float maxDistance = 1000000.f;
constexpr float maxRadius = 100000.f;
constexpr int maxZoom = 1000;

// Body values that keep the physics step sane. A negative drag speeds a body up every
// step, a bounciness above 2 feeds energy into every contact until the ball leaves the
// course, and a very light body turns one shot into a jump across the whole field.
constexpr float maxBounciness = 2.f;
constexpr float maxDrag = 1000.f;
constexpr float minMovingMass = 0.01f;

// Reads one property value into the settings, or throws with a fault for it.
class PropertyReader
{
public:
    // Keeps references only, so the property, place and file must outlive the reader; read makes a
    // new one for each property.
    PropertyReader(const TmxProperty& property, const std::string& place, const std::string& file)
        : property(property), place(place), file(file)
    {
    }

    [[noreturn]] void fail(const std::string& fault) const
    {
        throw MapError(file, property.line,
                       place + ": property " + property.name + "=\"" + property.value + "\" " + fault);
    }

    float decimal(float lowest, float highest, const std::string& why = "") const
    {
        return number(readLeadingFloat, false, lowest, highest, why);
    }

    // Called with INT_MIN and INT_MAX the range check cannot fail, and only text that does not
    // read as an int is refused.
    int whole(int lowest, int highest) const { return number(readLeadingInt, true, lowest, highest); }

    // Exactly "true" counts as true; any other text, such as "True" or "1", quietly gives false.
    bool boolean() const { return property.value == "true"; }

    // Reads two hex digits per channel in the order alpha, red, green, blue: "#80ff0000" fills the
    // channels with 128, 255, 0, 0. Text of another length, or without the leading '#', is refused
    // before any digit is read.
    sf::Color colour() const
    {
        const std::string& text = property.value;
        unsigned channels[4] = {};
        bool valid = text.size() == 9 && text[0] == '#';
        for (std::size_t i = 1; valid && i < 9; ++i)
        {
            const char c = text[i];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                valid = false;
            // Digits 1 and 2 go to channel 0, digits 3 and 4 to channel 1, and so on; "80" becomes
            // 8 * 16 + 0 = 128.
            channels[(i - 1) / 2] = channels[(i - 1) / 2] * 16 + digit;
        }
        if (!valid)
            fail("is not a colour #aarrggbb (alpha, red, green, blue)");
        // sf::Color takes alpha last, so channel 0 moves to the end.
        return sf::Color(static_cast<sf::Uint8>(channels[1]), static_cast<sf::Uint8>(channels[2]),
                         static_cast<sf::Uint8>(channels[3]), static_cast<sf::Uint8>(channels[0]));
    }

    const std::string& text() const { return property.value; }

private:
    // Shared by decimal and whole: the reading function passed in fixes the type, and both bounds
    // are themselves allowed values.
    template <class T>
    T number(NumberFault (*readNumber)(const std::string&, T&), bool wholeNumber, T lowest, T highest,
             const std::string& why = "") const
    {
        T value{};
        const NumberFault fault = readNumber(property.value, value);
        if (fault != NumberFault::None)
            fail(describeNumberFault(fault, wholeNumber));
        // The reason is added straight after the range, so Bounciness "3" gives "is out of range
        // (0 to 2): below 0 a ball sinks into walls" and so on.
        if (value < lowest || value > highest)
            fail(range(static_cast<float>(lowest), static_cast<float>(highest)) + why);
        return value;
    }

    static std::string numberText(float value)
    {
        // std::to_string writes six decimals, which are trimmed here: 2 goes from "2.000000" to
        // "2." to "2". The point stops the trimming, so 1000 keeps its own zeros.
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }

    static std::string range(float lowest, float highest)
    {
        // A bound this large stands for no upper limit, as with Mass, so printing it as a range
        // would only confuse the reader.
        if (highest >= 3.0e38f)
            return "must not be negative";
        if (lowest == -highest)
            return "is out of range (-" + numberText(highest) + " to " + numberText(highest) + ")";
        return "is out of range (" + numberText(lowest) + " to " + numberText(highest) + ")";
    }

    const TmxProperty& property;
    const std::string& place;
    const std::string& file;
};

using Apply = std::function<void(MapObjectSettings&, const PropertyReader&)>;

// The table is built on the first call and shared from then on. It is also the source for
// propertyNames, so a property added here is both read and listed.
const std::map<std::string, Apply>& appliers()
{
    constexpr float anyFinite = 3.4e38f;
    static const std::map<std::string, Apply> table = {
        {"Bounciness",
         [](MapObjectSettings& s, const PropertyReader& r) {
             s.bounciness = r.decimal(0.f, maxBounciness,
                                      ": below 0 a ball sinks into walls, above 2 every bounce throws it off faster");
         }},
        {"Drag",
         [](MapObjectSettings& s, const PropertyReader& r) {
             s.drag = r.decimal(0.f, maxDrag, ": below 0 drag speeds a body up without end");
         }},
        {"IsActive", [](MapObjectSettings& s, const PropertyReader& r) { s.isActive = r.boolean(); }},
        {"IsTrigger", [](MapObjectSettings& s, const PropertyReader& r) { s.isTrigger = r.boolean(); }},
        {"Layer",
         [](MapObjectSettings& s, const PropertyReader& r) {
             // Negative layers pass here. They are refused at the end of read, and only when the
             // object has a Texture.
             s.layer = r.whole(INT_MIN, INT_MAX);
             if (s.layer > MapObjectSettings::maxRenderLayer)
                 r.fail("is above " + std::to_string(MapObjectSettings::maxRenderLayer) + ", the highest render layer");
         }},
        {"Mass",
         [](MapObjectSettings& s, const PropertyReader& r) {
             s.mass = r.decimal(0.f, anyFinite);
             // Exactly 0 is let through as the mass of a body that never moves, while 0.005 is
             // refused.
             if (s.mass != 0.f && s.mass < minMovingMass)
                 r.fail("is too light: a body that moves needs a Mass of at least 0.01 (use 0 for one that never "
                        "moves)");
         }},
        {"Radius",
         [](MapObjectSettings& s, const PropertyReader& r) {
             s.radius = r.decimal(0.f, maxRadius);
             // Set even for a Radius of 0: it is the presence of the property that makes MapLoader
             // build circles instead of rectangles.
             s.hasRadius = true;
         }},
        {"TextureOffsetX", [](MapObjectSettings& s, const PropertyReader& r) { s.textureOffsetX = r.decimal(-maxDistance, maxDistance); }},
        {"TextureOffsetY", [](MapObjectSettings& s, const PropertyReader& r) { s.textureOffsetY = r.decimal(-maxDistance, maxDistance); }},
        {"TextureRectLeft", [](MapObjectSettings& s, const PropertyReader& r) { s.textureRectLeft = r.whole(INT_MIN, INT_MAX); }},
        {"TextureRectTop", [](MapObjectSettings& s, const PropertyReader& r) { s.textureRectTop = r.whole(INT_MIN, INT_MAX); }},
        {"TextureWidth", [](MapObjectSettings& s, const PropertyReader& r) { s.textureWidth = r.whole(INT_MIN, INT_MAX); }},
        {"TextureHeight", [](MapObjectSettings& s, const PropertyReader& r) { s.textureHeight = r.whole(INT_MIN, INT_MAX); }},
        {"TextureRepeated", [](MapObjectSettings& s, const PropertyReader& r) { s.textureRepeated = r.boolean(); }},
        {"TextureZoom", [](MapObjectSettings& s, const PropertyReader& r) { s.textureZoom = r.whole(-maxZoom, maxZoom); }},
        {"OutlineThickness", [](MapObjectSettings& s, const PropertyReader& r) { s.outlineThickness = r.decimal(-maxDistance, maxDistance); }},
        {"OutlineColor", [](MapObjectSettings& s, const PropertyReader& r) { s.outlineColor = r.colour(); }},
        {"FillColor", [](MapObjectSettings& s, const PropertyReader& r) { s.fillColor = r.colour(); }},
    };
    return table;
}

} // namespace

// Goes through the properties in their stored order, so when a name appears twice the later value
// wins.
MapObjectSettings MapObjectSettings::read(const TmxObject& object, PictureSource& pictures,
                                          const std::string& assetDirectory, const std::string& file)
{
    const std::string place = MapError::place("object", object.name);
    MapObjectSettings settings;
    for (const TmxProperty& property : object.properties)
    {
        const PropertyReader reader(property, place, file);
        if (property.name == "Texture")
        {
            // The picture is loaded as soon as its property is read, so that the first
            // object naming a file is the one that loads it.
            settings.texture = property.value;
            // Clears what an earlier Texture property may have left, so that an empty value really
            // means no picture.
            settings.textureKey.clear();
            settings.textureNewlyLoaded = false;
            if (property.value.empty())
                continue;
            std::string resolved;
            std::string fault;
            if (!AssetPath::resolve("", property.value, resolved, fault))
                reader.fail(fault);
            const std::string path = assetDirectory + resolved;
            // The key comes from the tidied path, so "a/../b.png" and "b.png" share one picture.
            settings.textureKey = PictureSource::mapKey(resolved);
            settings.textureNewlyLoaded = pictures.load(settings.textureKey, path);
            // A false from load is not enough to tell a failure, because a picture loaded earlier
            // gives false as well; has decides.
            if (!pictures.has(settings.textureKey))
            {
                const std::string reason = pictures.failure(path);
                reader.fail("could not be loaded" + (reason.empty() ? "" : " (" + reason + ")"));
            }
            continue;
        }
        // A property name missing from the table is passed over without an error.
        const auto applier = appliers().find(property.name);
        if (applier != appliers().end())
            applier->second(settings, reader);
    }
    // Checked after the loop because Layer may be listed after Texture.
    if (!settings.texture.empty() && settings.layer < 0)
        throw MapError(file, object.line,
                       place + ": has Texture \"" + settings.texture +
                           "\" but no Layer to draw it on (add a Layer property of 0 or more)");
    return settings;
}

// Lists the names that read understands: Texture first, as it has no table entry, then the others
// in the map's sorted order. The list is built once, so the returned reference stays valid.
const std::vector<std::string>& MapObjectSettings::propertyNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{"Texture"};
        for (const auto& entry : appliers())
            all.push_back(entry.first);
        return all;
    }();
    return names;
}

} // namespace Quarnel
