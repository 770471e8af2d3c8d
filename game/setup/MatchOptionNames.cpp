/*
 * Turns option values into words and back through small tables that serve both directions, so a
 * word written from a table reads back as the same value. The table words are plain literals that
 * stay the same in every language, while the sentences for players go through tr. A reader that
 * finds no match returns false and leaves the caller's value as it was.
 */
#include "game/setup/MatchOptionNames.hpp"

#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

namespace Birdivane
{

namespace
{

template <class Value>
struct Named
{
    Value value;
    const char* name;
};

// The first entry doubles as the fallback of nameOf, so moving another one to the front changes
// what a value outside the table is called.
const Named<HazardSpeed> hazardNames[] = {
    {HazardSpeed::Normal, "normal"}, {HazardSpeed::Calm, "calm"}, {HazardSpeed::Wild, "wild"}};
const Named<TourOrder> orderNames[] = {{TourOrder::PickerOrder, "picker"}, {TourOrder::Random, "random"}};
const Named<bool> ballNames[] = {{true, "knock"}, {false, "pass"}};

template <class Value, std::size_t N>
std::string nameOf(const Named<Value> (&table)[N], Value value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return entry.name;
    // Reached only by a value that no entry lists, such as a number cast to the enum.
    return table[0].name;
}

template <class Value, std::size_t N>
bool valueOf(const Named<Value> (&table)[N], const std::string& name, Value& value)
{
    for (const auto& entry : table)
        if (name == entry.name)
        {
            value = entry.value;
            return true;
        }
    return false;
}

} // namespace

std::string hazardSpeedName(HazardSpeed speed)
{
    return nameOf(hazardNames, speed);
}

bool hazardSpeedFromName(const std::string& name, HazardSpeed& speed)
{
    return valueOf(hazardNames, name, speed);
}

std::string tourOrderName(TourOrder order)
{
    return nameOf(orderNames, order);
}

bool tourOrderFromName(const std::string& name, TourOrder& order)
{
    return valueOf(orderNames, name, order);
}

std::string ballsName(bool collide)
{
    return nameOf(ballNames, collide);
}

bool ballsFromName(const std::string& name, bool& collide)
{
    return valueOf(ballNames, name, collide);
}

bool choiceFromText(const std::string& text, const std::vector<int>& choices, int& value)
{
    // The text is never parsed: each choice is printed and compared, so a number too long for an
    // int simply matches nothing.
    for (int choice : choices)
        if (text == std::to_string(choice))
        {
            value = choice;
            return true;
        }
    return false;
}

std::string choiceList(const std::vector<int>& choices)
{
    std::string list;
    // For {60, 90, 150} the separators are "", ", " and " or ", which gives "60, 90 or 150". A
    // single choice gets no separator, as the test for the first comes before the test for the
    // last.
    for (std::size_t i = 0; i < choices.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == choices.size() ? tr(" or ") : ", ") + std::to_string(choices[i]);
    return list;
}

std::string rulesLine(const MatchOptions& options)
{
    // Fresh defaults to compare with, so changing a default in MatchOptions also changes what this
    // line mentions.
    const MatchOptions plain;
    // The number goes where the translation's "{seconds}" stands.
    std::string line = tr("{seconds} s");
    // A translation without the slot is shown as it stands, without the number.
    if (const std::size_t at = line.find("{seconds}"); at != std::string::npos)
        line.replace(at, std::string("{seconds}").size(), std::to_string(options.lengthSeconds));
    if (options.ballsCollide != plain.ballsCollide)
        line += std::string("  -  ") + tr("balls pass through");
    // Normal is the default, so a speed that differs is Calm or Wild; a further speed would be
    // shown as wild here.
    if (options.hazardSpeed != plain.hazardSpeed)
        line += "  -  " + std::string(options.hazardSpeed == HazardSpeed::Calm ? tr("calm car and goal")
                                                                               : tr("wild car and goal"));
    return line;
}

std::string tourPlace(int number, int count, TourOrder order)
{
    const std::string line =
        order == TourOrder::Random ? tr("course {number} of {count}, courses in random order") : tr("course {number} of {count}");
    return fillIn(fillIn(line, "number", std::to_string(number)), "count", std::to_string(count));
}

} // namespace Birdivane
