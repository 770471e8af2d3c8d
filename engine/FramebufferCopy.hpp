#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Quarnel
{

// Whole-picture copies between a texture and the framebuffer the active context draws
// into, through OpenGL's framebuffer blit. A software renderer copies memory for them,
// which is far cheaper than drawing a full-screen textured quad. Both sides are
// framebuffers the right way up, so nothing is turned.
class FramebufferCopy
{
public:
    // The one set of OpenGL entry points, looked up on first use (a context must be active).
    static const FramebufferCopy& get();

    // Whether the driver offers every call the copies need.
    bool isAvailable() const;

    // Copies the texture over the drawn framebuffer; false when the texture cannot be
    // read as a framebuffer.
    bool copyToFramebuffer(const sf::Texture& texture) const;

    // Copies the drawn framebuffer into the texture (of the same size); false when the
    // texture cannot be written as a framebuffer.
    bool copyFromFramebuffer(const sf::Texture& texture) const;

private:
    FramebufferCopy();
    ~FramebufferCopy();

    bool copy(const sf::Texture& texture, bool intoTexture) const;

    struct Calls;
    std::unique_ptr<const Calls> calls;
    // Each context's own framebuffer for the texture's side of a copy, by context id.
    mutable std::unordered_map<std::uint64_t, unsigned> ownFramebuffers;
};

} // namespace Quarnel
