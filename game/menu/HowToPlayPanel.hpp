#pragma once

#include <functional>
#include <memory>
#include <string>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class PanelLoader;

// How to play: what each ground does, shown with the course's own tiles (grass, sand, ice,
// road, water), the roaming goal zone and the car with their own pictures, how to aim and
// shoot, pause and leave, and a way back.
class HowToPlayPanel
{
public:
    static const std::string widgetFile;

    // Where a picture of the panel is cut from: a picture file under the asset folder,
    // and the tile of a 32-pixel tile set (16 to a row), or -1 for the whole picture.
    struct PictureSource
    {
        const char* picture;
        const char* file;
        int tile;
    };

    // Every picture of the panel and where it comes from.
    static const PictureSource pictureSources[7];

    // Loads the panel hidden and gives its pictures their tiles and sprites; `back` is
    // its return button.
    void build(PanelLoader& panels, std::function<void()> back);

    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

private:
    std::shared_ptr<bgui::Group> group;
};

} // namespace Birdivane
