#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

// The menu's backdrop: the background picture filling the window and the logo flush in
// its bottom-right corner at about a sixth of its height.
class MenuBackdrop
{
public:
    // Its pictures: the start-up decodes them ahead, while the window opens.
    static std::vector<std::string> pictureFiles();

    // An object drawing the backdrop on the background layer, sized for the window.
    static std::shared_ptr<Quarnel::GameObject> make();
};

} // namespace Birdivane
