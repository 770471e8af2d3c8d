/*
 * Steps the match options one press at a time and writes each option's name and value on its
 * button. A press goes through step, which takes a copy of NextMatch's options, moves one of them
 * on, stores the copy and relabels all the buttons. The panel holds no options of its own, so
 * NextMatch stays the one source of what is shown.
 */
#include "game/menu/MatchOptionsPanel.hpp"

#include "game/panels/PanelLoader.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"


namespace Birdivane
{

namespace
{

using Option = MatchOptionsPanel::Option;

// Each option's button and how it reads, the option's name above its value.
struct OptionButton
{
    Option option;
    const char* name;
};

// Both the connecting and the labelling walk this table. A new option needs a row here and a case
// in labelOf and stepOption, which otherwise take it for a seat's power and index powerPercent
// with it.
const OptionButton buttons[] = {{Option::Length, "lengthButton"},  {Option::Tour, "tourButton"},
                                {Option::TourOrder, "orderButton"}, {Option::Balls, "ballsButton"},
                                {Option::Hazards, "hazardsButton"}, {Option::Power1, "power1Button"},
                                {Option::Power2, "power2Button"},   {Option::Power3, "power3Button"},
                                {Option::Power4, "power4Button"}};

// Counts on Power1 to Power4 standing in a row in the enum: Power3 is 7 and Power1 is 5, which
// gives seat 2, the third. It holds for the power options only.
int seatOf(Option option)
{
    return static_cast<int>(option) - static_cast<int>(Option::Power1);
}

std::string hazardWord(HazardSpeed speed)
{
    switch (speed)
    {
    case HazardSpeed::Calm:
        return tr("Calm (half speed)");
    case HazardSpeed::Wild:
        return tr("Wild (double speed)");
    case HazardSpeed::Normal:
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enum.
        break;
    }
    return tr("Normal");
}

std::string labelOf(Option option, const MatchOptions& options)
{
    switch (option)
    {
    case Option::Length:
        return fillIn(tr("Match length\n{seconds} seconds"), "seconds", std::to_string(options.lengthSeconds));
    case Option::Tour:
        // A tour of one course is simply a match, so it gets its own words instead of a count.
        return options.tourCourses == 1
                   ? std::string(tr("Courses in a row\nOne match"))
                   : fillIn(tr("Courses in a row\nA tour of {count}"), "count", std::to_string(options.tourCourses));
    case Option::TourOrder:
        return std::string(tr("Tour order")) + "\n" +
               (options.tourOrder == TourOrder::Random ? tr("At random") : tr("As the picker lists them"));
    case Option::Balls:
        return std::string(tr("Balls")) + "\n" + (options.ballsCollide ? tr("Knock each other") : tr("Pass through each other"));
    case Option::Hazards:
        return std::string(tr("Car and goal zone")) + "\n" + hazardWord(options.hazardSpeed);
    default:
        break;
    }
    // Only the four power options get this far; the seat counts from 0 for the array and from 1
    // for the player.
    const int seat = seatOf(option);
    return fillIn(fillIn(tr("Seat {number} power\n{percent} %"), "number", std::to_string(seat + 1)), "percent",
                  std::to_string(options.powerPercent[static_cast<std::size_t>(seat)]));
}

void stepOption(Option option, MatchOptions& options)
{
    switch (option)
    {
    case Option::Length:
        options.lengthSeconds = nextChoice(MatchOptions::lengthChoices(), options.lengthSeconds);
        return;
    case Option::Tour:
        options.tourCourses = nextChoice(MatchOptions::tourChoices(), options.tourCourses);
        return;
    case Option::TourOrder:
        options.tourOrder = options.tourOrder == TourOrder::Random ? TourOrder::PickerOrder : TourOrder::Random;
        return;
    case Option::Balls:
        options.ballsCollide = !options.ballsCollide;
        return;
    case Option::Hazards:
        // Goes from normal to calm to wild and back to normal.
        options.hazardSpeed = options.hazardSpeed == HazardSpeed::Normal ? HazardSpeed::Calm
                              : options.hazardSpeed == HazardSpeed::Calm ? HazardSpeed::Wild
                                                                         : HazardSpeed::Normal;
        return;
    default:
        break;
    }
    // A reference, so that the assignment below lands in the caller's options.
    int& power = options.powerPercent[static_cast<std::size_t>(seatOf(option))];
    power = nextChoice(MatchOptions::powerChoices(), power);
}

} // namespace

const std::string MatchOptionsPanel::widgetFile = "../assets/GUIs/MatchOptions.txt";

void MatchOptionsPanel::build(PanelLoader& panels, std::function<void()> back)
{
    group = panels.load(widgetFile, PanelStart::Hidden);
    for (const OptionButton& button : buttons)
        panels.connectButton(widgetFile, button.name, [this, option = button.option] { step(option); });
    panels.connectButton(widgetFile, "matchOptionsBack", std::move(back));
    // Labels the buttons straight away, so the panel is right before its first opening.
    showOptions();
}

void MatchOptionsPanel::step(Option option)
{
    NextMatch& next = NextMatch::getInstance();
    // A copy is changed and handed back whole, so the change reaches NextMatch through its setter.
    MatchOptions options = next.getOptions();
    stepOption(option, options);
    next.setOptions(options);
    showOptions();
}

void MatchOptionsPanel::showOptions()
{
    const MatchOptions& options = NextMatch::getInstance().getOptions();
    for (const OptionButton& button : buttons)
        setButtonText(button.name, labelOf(button.option, options));
}

} // namespace Birdivane
