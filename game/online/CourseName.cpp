/*
 * Accepts or refuses a course name by its length, its dots and then each character, without
 * looking at the disk.
 */
#include "game/online/CourseName.hpp"

#include "game/online/NetLimits.hpp"

namespace Birdivane
{

bool CourseName::isCatalogueName(const std::string& name)
{
    if (name.empty() || name.size() > NetLimits::course || name.front() == '.' ||
        name.find("..") != std::string::npos)
        return false;
    for (char c : name)
    {
        // Written-out ranges give the same answer in every locale.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-' || c == ' ';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace Birdivane
