/*
 * Decides when a drawn frame is worth keeping and copies it back while it still fits. If look 7 is
 * drawn twice running on an unchanged target, the first call only notes it and the second copies
 * the frame, after which isCurrent accepts look 7.
 */
#include "engine/StillFrame.hpp"

#include "engine/FramebufferCopy.hpp"
#include "engine/ViewCompare.hpp"

namespace Quarnel
{

bool StillFrame::isCurrent(unsigned long currentLook, const sf::RenderTarget& target) const
{
    return valid && currentLook == look && sameTarget(target);
}

bool StillFrame::show(sf::RenderTarget& target) const
{
    return valid && target.setActive(true) && FramebufferCopy::get().copyToFramebuffer(picture);
}

void StillFrame::drawn(unsigned long currentLook, sf::RenderTarget& target)
{
    // Compared before the fields below are overwritten, as they still describe the previous frame.
    const bool again = seen && currentLook == look && sameTarget(target);
    valid = false;
    seen = true;
    look = currentLook;
    size = target.getSize();
    view = target.getView();
    if (!again || size.x == 0 || size.y == 0 || !target.setActive(true))
        return;
    if (picture.getSize() != size && !picture.create(size.x, size.y))
        return;
    valid = FramebufferCopy::get().copyFromFramebuffer(picture);
}

void StillFrame::reset()
{
    valid = false;
    seen = false;
}

bool StillFrame::sameTarget(const sf::RenderTarget& target) const
{
    // Only size and view are compared, not which target it is.
    return target.getSize() == size && isSameView(target.getView(), view);
}

} // namespace Quarnel
