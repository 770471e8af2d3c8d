#pragma once

#include "gui/Container.hpp"

namespace bgui
{

// A container with a backing: a (rounded, framed, possibly translucent or textured)
// rectangle drawn behind its children. Clicks on the backing stop there.
//
// Renderer keys: BackgroundColor, BorderColor, Borders, RoundedBorderRadius, Texture,
// TextureMargins, Opacity, Font.
class Panel : public Container
{
public:
    using Ptr = std::shared_ptr<Panel>;

    // A panel of the given size, by default the whole parent.
    static Ptr create(const Layout2d& size = {"100%", "100%"});

    // "Panel", as widget files name this kind.
    const char* getWidgetType() const override { return "Panel"; }

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
};

}
