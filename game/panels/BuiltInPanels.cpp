/*
 * Supplies three small panels as widget-file text, each made by putting the shared renderers in
 * front of its own widgets. The widgets name those renderers as &plain and &backing, so renaming
 * one in the shared look means changing every panel. Each text is joined at the first call and
 * kept, so the returned references stay valid.
 */
#include "game/panels/BuiltInPanels.hpp"

namespace Birdivane
{

namespace
{

// The look both panels share: green buttons with a cream rim.
const std::string plainLook = R"(
Renderer.plain {
    BackgroundColor = #2E7D32;
    BackgroundColorHover = #43A047;
    BackgroundColorDown = #1B5E20;
    BorderColor = #F5ECD0;
    Borders = 4;
    RoundedBorderRadius = 20;
    TextColor = #FFF3D6;
    TextColorHover = white;
}

Renderer.backing {
    BackgroundColor = rgba(14, 52, 22, 230);
    BorderColor = #F5ECD0;
    Borders = 5;
    RoundedBorderRadius = 30;
}
)";

} // namespace

const std::string& builtInMainMenu()
{
    // The 600 wide panel is centred across, but starts 160 above the middle and ends 240 below it.
    // The buttons span 140 to 230 and 260 to 350, leaving 30 between them.
    static const std::string text = plainLook + R"(
Panel.builtInMenuBacking {
    Position = (50% - 300, 50% - 160);
    Size = (600, 400);
    Renderer = &backing;

    Label.builtInMenuTitle {
        Position = (0, 30);
        Size = (100%, 80);
        Text = "Birdivane";
        TextSize = 64;
        HorizontalAlignment = Center;
        VerticalAlignment = Center;
        Renderer { TextColor = #FFF3D6; }
    }

    Button.startButton { Position = (50% - 200, 140); Size = (400, 90); Text = "Play"; TextSize = 44; Renderer = &plain; }
    Button.exitButton  { Position = (50% - 200, 260); Size = (400, 90); Text = "Exit"; TextSize = 44; Renderer = &plain; }
}
)";
    return text;
}

const std::string& builtInVictoryButtons()
{
    // Four buttons 410 wide start 436 apart, so 26 lies between neighbours. They run from 859 left
    // of the middle to 449 + 410 = 859 right of it, 31 inside the bar's edges at 890.
    static const std::string text = plainLook + R"(
Panel.builtInVictoryBar {
    Position = (50% - 890, 100% - 230);
    Size = (1780, 150);
    Renderer = &backing;

    Button.rematchButton { Position = (50% - 859, 50% - 45); Size = (410, 90); Text = "Rematch";     TextSize = 44; Renderer = &plain; }
    Button.watchButton   { Position = (50% - 423, 50% - 45); Size = (410, 90); Text = "Watch again"; TextSize = 44; Renderer = &plain; }
    Button.keepButton    { Position = (50% + 13,  50% - 45); Size = (410, 90); Text = "Keep";        TextSize = 44; Renderer = &plain; }
    Button.menuButton    { Position = (50% + 449, 50% - 45); Size = (410, 90); Text = "Main menu";   TextSize = 44; Renderer = &plain; }
}
)";
    return text;
}

const std::string& builtInTourCardButtons()
{
    // The buttons end and start 20 from the middle, and 40 stays free at each end.
    static const std::string text = plainLook + R"(
Panel.builtInTourBar {
    Position = (50% - 470, 100% - 200);
    Size = (940, 150);
    Renderer = &backing;

    Button.nextCourseButton { Position = (50% - 430, 50% - 45); Size = (410, 90); Text = "Next course"; TextSize = 44; Renderer = &plain; }
    Button.leaveTourButton  { Position = (50% + 20, 50% - 45);  Size = (410, 90); Text = "Leave tour";  TextSize = 44; Renderer = &plain; }
}
)";
    return text;
}

} // namespace Birdivane
