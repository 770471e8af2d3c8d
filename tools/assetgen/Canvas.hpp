#pragma once

#include "Rgba.hpp"
#include "Shape.hpp"

#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <string>
#include <vector>

// A picture being painted: float pixels with straight alpha, painted with anti-aliased
// shapes, gradients and per-pixel shading, then turned into an sf::Image and saved.
class Canvas
{
public:
    // Colour of a fill at a pixel centre, for gradients and textures inside a shape.
    using Painter = std::function<Rgba(float x, float y)>;
    // New colour of a pixel from its position and its present colour.
    using Shader = std::function<Rgba(int x, int y, const Rgba& present)>;

    // A canvas of the given size filled with one colour (transparent by default).
    Canvas(int width, int height, Rgba background = {});

    int width() const { return w; }
    int height() const { return h; }

    // The pixel at (x, y); the caller keeps inside the canvas.
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * w + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }

    // Lays a colour over a pixel with the given coverage (source over destination).
    void blend(int x, int y, const Rgba& colour, float coverage = 1.f);

    // Fills a shape with one colour; `softness` is the width of the edge in pixels (1 is a
    // crisp anti-aliased edge, larger values give soft glows and shadows).
    void fill(const Shape& shape, const Rgba& colour, float softness = 1.f);
    // Fills a shape with a colour that varies over the picture.
    void fill(const Shape& shape, const Painter& painter, float softness = 1.f);
    // Fills a shape on a picture that repeats (a tile or a ball texture): parts of the
    // shape that stick out over one edge come back in over the opposite edge.
    void fillWrapped(const Shape& shape, const Rgba& colour, float softness = 1.f);

    // Replaces every pixel by what the shader makes of it.
    void shade(const Shader& shader);

    // Lays another canvas over this one with its top-left corner at (dx, dy).
    void paste(const Canvas& source, int dx, int dy);

    // Copies a rectangle of pixels unchanged (no blending).
    void copy(const Canvas& source, int sx, int sy, int width, int height, int dx, int dy);

    // The picture mirrored along its main diagonal (x and y swapped): turns a piece drawn
    // lying across into the same piece standing upright.
    Canvas transposed() const;

    // A copy of a rectangle of this canvas.
    Canvas region(int x, int y, int width, int height) const;

    // The picture as 8-bit RGBA, rounded to the nearest step.
    sf::Image toImage() const;

private:
    int w;
    int h;
    std::vector<Rgba> pixels;
};
