#include "engine/FramebufferCopy.hpp"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace Quarnel
{

struct FramebufferCopy::Calls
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
};

const FramebufferCopy& FramebufferCopy::get()
{
    static const FramebufferCopy instance;
    return instance;
}

FramebufferCopy::FramebufferCopy() : calls(std::make_unique<const Calls>()) {}

FramebufferCopy::~FramebufferCopy() = default;

bool FramebufferCopy::isAvailable() const
{
    return calls->gen && calls->remove && calls->bind && calls->attach && calls->status && calls->blit &&
           calls->getInteger;
}

bool FramebufferCopy::copyToFramebuffer(const sf::Texture& texture) const
{
    return copy(texture, false);
}

bool FramebufferCopy::copyFromFramebuffer(const sf::Texture& texture) const
{
    return copy(texture, true);
}

bool FramebufferCopy::copy(const sf::Texture& texture, bool intoTexture) const
{
    if (!isAvailable())
        return false;
    GLint drawn = 0;
    GLint read = 0;
    calls->getInteger(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    calls->getInteger(GL_READ_FRAMEBUFFER_BINDING, &read);
    // The texture's side of the copy goes through a framebuffer of its own; the other
    // side is whatever the context draws into now.
    const GLenum textureSide = intoTexture ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER;
    if (intoTexture)
        calls->bind(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    // A framebuffer belongs to the context that made it, so each context keeps its own,
    // made on its first copy (a copy made every frame would cost a framebuffer a frame).
    const std::uint64_t context = sf::Context::getActiveContextId();
    GLuint own = context ? ownFramebuffers[context] : 0;
    if (own == 0)
    {
        calls->gen(1, &own);
        if (context)
            ownFramebuffers[context] = own;
    }
    calls->bind(textureSide, own);
    calls->attach(textureSide, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getNativeHandle(), 0);
    const bool complete = calls->status(textureSide) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
    {
        const GLint width = static_cast<GLint>(texture.getSize().x);
        const GLint height = static_cast<GLint>(texture.getSize().y);
        calls->blit(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The texture is let go, so a texture deleted later is not held by the framebuffer.
    calls->attach(textureSide, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    calls->bind(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    calls->bind(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    if (!context)
        calls->remove(1, &own);
    return complete;
}

} // namespace Quarnel
