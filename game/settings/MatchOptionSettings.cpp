/*
 * Builds the settings entries that carry match options between text and NextMatch. Each entry
 * pairs a reader, which checks a text and stores the option, with a writer, which gives the
 * option's present value as text. Number options and named options share the same wrapper, so
 * fetching, refusing and storing work alike for both. No entry keeps a value of its own: NextMatch
 * is asked on every call.
 */
#include "game/settings/MatchOptionSettings.hpp"

#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <functional>
#include <string>

namespace Birdivane
{

namespace
{

// A setting that reads one option: `read` takes the text into the options (false when
// it cannot), `write` gives the text of the options now.
Quarnel::Setting optionSetting(const std::string& name, const std::string& mustBe,
                               std::function<bool(const std::string&, MatchOptions&)> read,
                               std::function<std::string(const MatchOptions&)> write)
{
    // The reader returns the fault to show, and an empty string means the value was accepted.
    return {name,
            [mustBe, read](const std::string& value) -> std::string {
                // Works on a copy of the whole options, so storing it changes one option and
                // leaves the others as they were. A refused text returns before the copy is
                // stored, so NextMatch keeps its old values.
                MatchOptions options = NextMatch::getInstance().getOptions();
                if (!read(value, options))
                    return fillIn(tr("must be {choices}"), "choices", mustBe);
                NextMatch::getInstance().setOptions(options);
                return "";
            },
            [write] { return write(NextMatch::getInstance().getOptions()); }};
}

// A whole-number option, one of `choices`.
Quarnel::Setting numberSetting(const std::string& name, const std::vector<int>& choices,
                               std::function<int&(MatchOptions&)> field)
{
    // The one list of choices serves both the check and the wording of the refusal, so the two
    // cannot disagree.
    return optionSetting(
        name, choiceList(choices),
        [choices, field](const std::string& value, MatchOptions& options) {
            return choiceFromText(value, choices, field(options));
        },
        [field](const MatchOptions& options) {
            MatchOptions copy = options; // the field is reached by reference, so through a copy
            return std::to_string(field(copy));
        });
}

} // namespace

std::vector<Quarnel::Setting> MatchOptionSettings::table()
{
    std::vector<Quarnel::Setting> settings = {
        numberSetting("match.length", MatchOptions::lengthChoices(),
                      [](MatchOptions& options) -> int& { return options.lengthSeconds; }),
        numberSetting("match.tour", MatchOptions::tourChoices(),
                      [](MatchOptions& options) -> int& { return options.tourCourses; }),
        optionSetting(
            "match.tour_order", "picker or random",
            [](const std::string& value, MatchOptions& options) { return tourOrderFromName(value, options.tourOrder); },
            [](const MatchOptions& options) { return tourOrderName(options.tourOrder); }),
        optionSetting(
            "match.balls", "knock or pass",
            [](const std::string& value, MatchOptions& options) { return ballsFromName(value, options.ballsCollide); },
            [](const MatchOptions& options) { return ballsName(options.ballsCollide); }),
        optionSetting(
            "match.hazards", "normal, calm or wild",
            [](const std::string& value, MatchOptions& options) {
                return hazardSpeedFromName(value, options.hazardSpeed);
            },
            [](const MatchOptions& options) { return hazardSpeedName(options.hazardSpeed); })};
    // Seats count from 0 here but from 1 in the names, so powerPercent[0] is "seat1.power". The
    // lambda captures seat by value because it is called after the loop has ended.
    for (std::size_t seat = 0; seat < MatchOptions().powerPercent.size(); ++seat)
        settings.push_back(numberSetting("seat" + std::to_string(seat + 1) + ".power", MatchOptions::powerChoices(),
                                         [seat](MatchOptions& options) -> int& { return options.powerPercent[seat]; }));
    return settings;
}

} // namespace Birdivane
