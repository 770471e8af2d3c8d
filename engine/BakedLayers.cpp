#include "engine/BakedLayers.hpp"

#include "engine/Component_Drawable.hpp"
#include "engine/GameObject.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace Quarnel
{

namespace
{

// The OpenGL calls of a framebuffer copy, looked up once. A software renderer copies
// memory for them, which is far cheaper than drawing a full-screen textured quad.
struct FramebufferCopy
{
    using GenFramebuffers = void (*)(GLsizei, GLuint*);
    using DeleteFramebuffers = void (*)(GLsizei, const GLuint*);
    using BindFramebuffer = void (*)(GLenum, GLuint);
    using FramebufferTexture2D = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using CheckFramebufferStatus = GLenum (*)(GLenum);
    using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
    using GetIntegerv = void (*)(GLenum, GLint*);

    GenFramebuffers gen = reinterpret_cast<GenFramebuffers>(sf::Context::getFunction("glGenFramebuffers"));
    DeleteFramebuffers remove = reinterpret_cast<DeleteFramebuffers>(sf::Context::getFunction("glDeleteFramebuffers"));
    BindFramebuffer bind = reinterpret_cast<BindFramebuffer>(sf::Context::getFunction("glBindFramebuffer"));
    FramebufferTexture2D attach =
        reinterpret_cast<FramebufferTexture2D>(sf::Context::getFunction("glFramebufferTexture2D"));
    CheckFramebufferStatus status =
        reinterpret_cast<CheckFramebufferStatus>(sf::Context::getFunction("glCheckFramebufferStatus"));
    BlitFramebuffer blit = reinterpret_cast<BlitFramebuffer>(sf::Context::getFunction("glBlitFramebuffer"));
    GetIntegerv getInteger = reinterpret_cast<GetIntegerv>(sf::Context::getFunction("glGetIntegerv"));

    bool available() const { return gen && remove && bind && attach && status && blit && getInteger; }

    // Copies a texture over the framebuffer the active context draws into; false when
    // the texture cannot be read as a framebuffer.
    bool copy(const sf::Texture& texture) const
    {
        GLint drawn = 0;
        GLint read = 0;
        getInteger(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        getInteger(GL_READ_FRAMEBUFFER_BINDING, &read);
        GLuint source = 0;
        gen(1, &source);
        bind(GL_READ_FRAMEBUFFER, source);
        attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getNativeHandle(), 0);
        const bool complete = status(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete)
        {
            const GLint width = static_cast<GLint>(texture.getSize().x);
            const GLint height = static_cast<GLint>(texture.getSize().y);
            blit(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        bind(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        bind(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        remove(1, &source);
        return complete;
    }
};

bool sameView(const sf::View& a, const sf::View& b)
{
    return a.getCenter() == b.getCenter() && a.getSize() == b.getSize() && a.getRotation() == b.getRotation() &&
           a.getViewport() == b.getViewport();
}

} // namespace

bool BakedLayers::Stamp::operator==(const Stamp& other) const
{
    return drawable == other.drawable && active == other.active && position == other.position &&
           scale == other.scale && revision == other.revision;
}

BakedLayers::Stamp BakedLayers::stampOf(const Component_Drawable* drawable)
{
    const GameObject* owner = drawable->getGameObject();
    return {drawable, drawable->isActive(), owner->getPosition(), owner->getScale(), drawable->getRevision()};
}

void BakedLayers::followListing(unsigned long currentListing)
{
    if (currentListing == listing)
        return;
    // Other drawables: nothing is known to move among them yet.
    listing = currentListing;
    moving.clear();
    valid = false;
}

bool BakedLayers::isCurrent(const std::vector<Component_Drawable*>& run, const sf::RenderTarget& target,
                            sf::Color clearColour)
{
    if (!valid || target.getSize() != size || !sameView(target.getView(), view) || clearColour != backdrop)
        return false;
    bool current = run.size() == stamps.size();
    for (std::size_t i = 0; i < run.size() && i < stamps.size(); ++i)
    {
        if (stamps[i] == stampOf(run[i]))
            continue;
        if (stamps[i].drawable == run[i])
            moving.insert(run[i]);
        current = false;
    }
    return current;
}

sf::RenderTarget* BakedLayers::begin(const sf::RenderTarget& target, sf::Color clearColour)
{
    valid = false;
    const sf::Vector2u targetSize = target.getSize();
    if (!picture || picture->getSize() != targetSize)
    {
        picture = std::make_unique<sf::RenderTexture>();
        if (targetSize.x == 0 || targetSize.y == 0 || !picture->create(targetSize.x, targetSize.y))
        {
            picture.reset();
            return nullptr;
        }
    }
    picture->setView(target.getView());
    picture->clear(clearColour);
    return picture.get();
}

void BakedLayers::finish(const std::vector<Component_Drawable*>& run, const sf::RenderTarget& target,
                         sf::Color clearColour)
{
    picture->display();
    stamps.clear();
    for (const Component_Drawable* drawable : run)
        stamps.push_back(stampOf(drawable));
    size = target.getSize();
    view = target.getView();
    backdrop = clearColour;
    valid = true;
}

void BakedLayers::show(sf::RenderTarget& target) const
{
    // A straight copy: the picture already holds the cleared target with the run drawn
    // on it, so nothing is blended. The picture and the target are both framebuffers the
    // right way up, so a framebuffer copy needs no turning.
    if (target.setActive(true))
    {
        static const FramebufferCopy framebuffers;
        if (framebuffers.available() && framebuffers.copy(picture->getTexture()))
            return;
    }
    const sf::View kept = target.getView();
    target.setView(target.getDefaultView());
    target.draw(sf::Sprite(picture->getTexture()), sf::RenderStates(sf::BlendNone));
    target.setView(kept);
}

void BakedLayers::reset()
{
    picture.reset();
    valid = false;
    stamps.clear();
    moving.clear();
}

} // namespace Quarnel
