#pragma once

#include "gui/Borders.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>

namespace bgui
{

// The look of a widget: colours, border widths, numbers and textures stored by property
// name ("BackgroundColor", "Borders", "RoundedBorderRadius", "Texture"...). Several
// widgets may share one renderer (Renderer.1 / &1 in widget files), so a change to it
// shows on all of them.
//
// Keys the widgets read:
//   colours   BackgroundColor, BorderColor, TextColor (each also ...Hover and ...Down),
//             TrackColor, SelectedTrackColor, ThumbColor (also ...Hover), TextOutlineColor
//   borders   Borders, Padding, TextureMargins (9-slice margins of Texture, in texture pixels)
//   numbers   RoundedBorderRadius, TextOutlineThickness, TextStyle (sf::Text::Style bits),
//             Opacity (0..1, multiplies every colour's alpha)
//   textures  Texture, TextureHover, TextureDown
//   font      Font (inherited by the children of a container)
class Renderer
{
public:
    // The interaction state whose variant of a colour or texture is wanted.
    enum class State
    {
        Normal,
        Hover,
        Down
    };

    // A new, empty look; widgets fall back to their own defaults for every key.
    static std::shared_ptr<Renderer> create();

    // An independent copy, used when a widget refines a shared look for itself.
    std::shared_ptr<Renderer> clone() const;

    // Stores a colour under a key.
    void setColor(const std::string& key, sf::Color color);

    // True when the key holds a colour.
    bool hasColor(const std::string& key) const;

    // The colour under the key, or the fallback.
    sf::Color getColor(const std::string& key, sf::Color fallback) const;

    // The colour for a state: "KeyDown" (else "KeyHover") when down, "KeyHover" when
    // hovered, then "Key", then the fallback.
    sf::Color getStateColor(const std::string& key, State state, sf::Color fallback) const;

    // Stores a number under a key.
    void setNumber(const std::string& key, float value);

    // The number under the key, or the fallback.
    float getNumber(const std::string& key, float fallback) const;

    // Stores frame widths under a key.
    void setBorders(const std::string& key, const Borders& borders);

    // The frame widths under the key, or the fallback.
    Borders getBorders(const std::string& key, const Borders& fallback) const;

    // Stores a texture under a key; an empty pointer removes it.
    void setTexture(const std::string& key, std::shared_ptr<const sf::Texture> texture);

    // The texture under the key, or an empty pointer.
    std::shared_ptr<const sf::Texture> getTexture(const std::string& key) const;

    // The texture for a state, falling back like getStateColor.
    std::shared_ptr<const sf::Texture> getStateTexture(const std::string& key, State state) const;

    // Sets the font of the widgets using this look (before their parents' font).
    void setFont(std::shared_ptr<const sf::Font> font);

    // The font of this look, or an empty pointer.
    std::shared_ptr<const sf::Font> getFont() const { return m_font; }

private:
    std::map<std::string, sf::Color> m_colors;
    std::map<std::string, float> m_numbers;
    std::map<std::string, Borders> m_borders;
    std::map<std::string, std::shared_ptr<const sf::Texture>> m_textures;
    std::shared_ptr<const sf::Font> m_font;
};

}
