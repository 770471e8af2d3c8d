#include "game/settings/SavedSettings.hpp"

#include "core/Game.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/SoundManager.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/online/CourseDownloads.hpp"
#include "game/online/RecentHosts.hpp"
#include "game/online/RouterSettings.hpp"
#include "game/settings/KeyCodeNames.hpp"
#include "game/settings/MatchOptionSettings.hpp"
#include "game/settings/PadControlNames.hpp"
#include "game/setup/CourseSearch.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/Language.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace Birdivane
{

namespace
{

// Players whose keys are kept, and their actions with the names the file gives them.
constexpr unsigned keptPlayers = 4;
const char* const actions[] = {"shoot", "turn_left", "turn_right"};

// The loudest volume; the quietest is 0.
constexpr double maxVolume = 100.0;

std::string bindingName(unsigned player, const std::string& action)
{
    return "player" + std::to_string(player + 1) + "." + action;
}

// A setting that is on or off, written "true" or "false".
Quarnel::Setting onOffSetting(const std::string& name, std::function<void(bool)> set, std::function<bool()> get)
{
    return {name,
            [set](const std::string& value) -> std::string {
                if (value != "true" && value != "false")
                    return tr("must be true or false");
                set(value == "true");
                return "";
            },
            [get] { return get() ? std::string("true") : std::string("false"); }};
}

Quarnel::Setting switchSetting(const std::string& name, void (Quarnel::Game::*set)(bool),
                               bool (Quarnel::Game::*get)() const)
{
    return onOffSetting(
        name, [set](bool on) { (Quarnel::Game::getInstance().*set)(on); },
        [get] { return (Quarnel::Game::getInstance().*get)(); });
}

// A volume as a player writes one: plain decimal digits, a fraction after a point if any,
// and nothing else in the whole value. strtod alone would take hex, exponents, a leading
// '+' and stop quietly at a NUL byte, so "4<NUL>0" would read as 4 and "0x10" as 16. A
// leading '-' is let through only for the range check to refuse, except "-0", which is 0.
bool readVolume(const std::string& value, double& level)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = (!value.empty() && value[0] == '-') ? 1 : 0;
    const std::size_t wholeStart = at;
    while (at < value.size() && isDigit(value[at]))
        ++at;
    if (at == wholeStart)
        return false;
    if (at < value.size() && value[at] == '.')
    {
        const std::size_t fractionStart = ++at;
        while (at < value.size() && isDigit(value[at]))
            ++at;
        if (at == fractionStart)
            return false;
    }
    if (at != value.size())
        return false;
    level = std::strtod(value.c_str(), nullptr) + 0.0; // + 0.0 turns -0 into 0
    return true;
}

// A volume as the file keeps it: a few decimals at most, never an exponent (which would not
// read back) and never "-0".
std::string writeVolume(float level)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(level));
    std::string written = text;
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.')
        written.pop_back();
    if (written == "-0")
        written = "0";
    return written;
}

Quarnel::Setting volumeSetting(const std::string& name, void (Quarnel::SoundManager::*set)(float),
                               float (Quarnel::SoundManager::*get)() const)
{
    return {name,
            [set](const std::string& value) -> std::string {
                double level = 0.0;
                if (!readVolume(value, level) || level < 0.0 || level > maxVolume)
                    return tr("must be a number from 0 to 100");
                (Quarnel::SoundManager::getInstance().*set)(static_cast<float>(level));
                return "";
            },
            [get] { return writeVolume((Quarnel::SoundManager::getInstance().*get)()); }};
}

Quarnel::Setting keySetting(unsigned player, const std::string& action)
{
    return {bindingName(player, action),
            [player, action](const std::string& value) -> std::string {
                const int code = keyCodeFromName(value);
                if (code < 0)
                    return tr("must name a key such as W, Space, Left or Numpad0");
                Quarnel::InputManager::getInstance().bindKey(action, code, player);
                return "";
            },
            [player, action] { return keyCodeName(Quarnel::InputManager::getInstance().getBoundKey(action, player)); }};
}

std::string padBindingName(unsigned player, const std::string& action)
{
    return "player" + std::to_string(player + 1) + ".pad." + action;
}

// A player's pad control for an action, by its file name ("Button0", "X-", "PovX+").
Quarnel::Setting padSetting(unsigned player, const std::string& action)
{
    return {padBindingName(player, action),
            [player, action](const std::string& value) -> std::string {
                const Quarnel::PadControl control = padControlFromFileName(value);
                if (control.kind == Quarnel::PadControl::None)
                    return tr("must name a pad button or axis such as Button0, X- or PovX+");
                if (Quarnel::PadBindings::isReserved(control))
                    return fillIn(fillIn(tr("cannot be Button{start} or Button{back}, which pause a match and go "
                                            "back in the menus"),
                                         "start", std::to_string(Quarnel::PadBindings::StartButton)),
                                  "back", std::to_string(Quarnel::PadBindings::BackButton));
                Quarnel::PadBindings::getInstance().bind(action, control, player);
                return "";
            },
            [player, action] {
                return padControlFileName(Quarnel::PadBindings::getInstance().getBound(action, player));
            }};
}

// The first binding, in table order, whose control an earlier binding already has: across
// all players for keys (one keyboard), within a player for pads (a pad each). `bound`
// gives a binding's conflict code (negative when unbound) and the control's file name.
template <class Bound>
Quarnel::SettingsRule::Fault findBoundTwice(bool withinPlayer, Bound bound,
                                            std::string (*nameOf)(unsigned, const std::string&))
{
    std::vector<std::pair<int, std::string>> seen;
    for (unsigned player = 0; player < keptPlayers; ++player)
    {
        if (withinPlayer)
            seen.clear();
        for (const char* action : actions)
        {
            const auto [code, control] = bound(player, action);
            const std::string name = nameOf(player, action);
            for (const auto& [earlierCode, earlierName] : seen)
                if (code >= 0 && code == earlierCode)
                    return {name, earlierName,
                            fillIn(fillIn(fillIn(tr("{name} binds {control}, which {earlier} already uses"), "name",
                                                 name),
                                          "control", control),
                                   "earlier", earlierName)};
            seen.emplace_back(code, name);
        }
    }
    return {};
}

Quarnel::SettingsRule::Fault findKeyBoundTwice()
{
    return findBoundTwice(
        false,
        [](unsigned player, const char* action) {
            const int code = Quarnel::InputManager::getInstance().getBoundKey(action, player);
            return std::make_pair(code, keyCodeName(code));
        },
        bindingName);
}

Quarnel::SettingsRule::Fault findPadControlBoundTwice()
{
    return findBoundTwice(
        true,
        [](unsigned player, const char* action) {
            const Quarnel::PadControl control = Quarnel::PadBindings::getInstance().getBound(action, player);
            return std::make_pair(control.conflictCode(), padControlFileName(control));
        },
        padBindingName);
}

// The course the play panel offers first: a map file under the asset folder or the player's
// own course folder, or "Random".
Quarnel::Setting courseSetting()
{
    return {"course",
            [](const std::string& value) -> std::string {
                // A course of the player's own is chosen by its place in their course folder.
                const std::string own = CourseSearch::playerCourses();
                const bool inOwn = !own.empty() && value.compare(0, own.size(), own) == 0;
                const bool mapFile = value.size() > 4 && value.size() <= 400 &&
                                     value.compare(value.size() - 4, 4, ".tmx") == 0 &&
                                     (value.front() != '/' || inOwn) && value.find("..") == std::string::npos &&
                                     std::all_of(value.begin(), value.end(), [](unsigned char c) { return c >= ' '; });
                if (value != NextMatch::randomCourse && !mapFile)
                    return tr("must be Random or a .tmx file under the asset folder");
                NextMatch::getInstance().setCourseChoice(value);
                return "";
            },
            [] { return NextMatch::getInstance().getCourseChoice(); }};
}

// Who plays a seat: "off", "person" or "computer-easy", "-normal", "-hard".
Quarnel::Setting seatSetting(std::size_t seat)
{
    return {"seat" + std::to_string(seat + 1),
            [seat](const std::string& value) -> std::string {
                SeatChoice choice;
                if (!seatChoiceFromName(value, choice))
                    return fillIn(tr("must be {choices}"), "choices", seatChoiceNameList());
                NextMatch& next = NextMatch::getInstance();
                SeatChoices seats = next.getSeats();
                seats[seat] = choice;
                next.setSeats(seats);
                return "";
            },
            [seat] { return seatChoiceName(NextMatch::getInstance().getSeats()[seat]); }};
}

// The name a player gave a seat: at most PlayerName::maxCharacters, one line.
Quarnel::Setting seatNameSetting(std::size_t seat)
{
    return {"seat" + std::to_string(seat + 1) + ".name",
            [seat](const std::string& value) -> std::string {
                if (std::string fault = PlayerName::fault(value); !fault.empty())
                    return fault;
                NextMatch& next = NextMatch::getInstance();
                SeatNames names = next.getNames();
                names[seat] = value;
                next.setNames(names);
                return "";
            },
            [seat] { return NextMatch::getInstance().getNames()[seat]; }};
}

// Whether the callouts show: on unless the file turns them off.
Quarnel::Setting calloutsSetting()
{
    return onOffSetting(
        "callouts", [](bool on) { ReadingAids::current().callouts = on; },
        [] { return ReadingAids::current().callouts; });
}

// Whether, joining, this machine takes a course it lacks from the host: on unless the file
// turns it off.
Quarnel::Setting takeCoursesSetting()
{
    return onOffSetting(
        "take_courses", [](bool on) { CourseDownloads::getInstance().setTaken(on); },
        [] { return CourseDownloads::getInstance().taken(); });
}

// How large texts are drawn, by the names the file gives the sizes.
struct TextSizeName
{
    TextSize size;
    const char* name;
};
const TextSizeName textSizeNames[] = {
    {TextSize::Normal, "normal"}, {TextSize::Large, "large"}, {TextSize::Larger, "larger"}};

Quarnel::Setting textSizeSetting()
{
    return {"text_size",
            [](const std::string& value) -> std::string {
                for (const TextSizeName& entry : textSizeNames)
                    if (value == entry.name)
                    {
                        ReadingAids::current().textSize = entry.size;
                        return "";
                    }
                return tr("must be normal, large or larger");
            },
            [] {
                for (const TextSizeName& entry : textSizeNames)
                    if (ReadingAids::current().textSize == entry.size)
                        return std::string(entry.name);
                return std::string(textSizeNames[0].name);
            }};
}

// The language the texts are shown in: "automatic" (the environment's) or a catalogue's.
Quarnel::Setting languageSetting()
{
    return {"language",
            [](const std::string& value) -> std::string {
                LanguageChoice choice = LanguageChoice::Automatic;
                if (!Language::fromSettingName(value, choice))
                    return tr("must be automatic, en, de or es");
                Language::choose(choice);
                return "";
            },
            [] { return std::string(Language::settingName(Language::chosen())); }};
}

// Whether a host asks the home router to forward its port: on unless the file turns it off.
Quarnel::Setting routerSetting()
{
    return onOffSetting(
        "online.router", [](bool on) { RouterSettings::current().open = on; },
        [] { return RouterSettings::current().open; });
}

// One of the hosts joined last ("" for none), most recent first: online.host1 to online.host5.
Quarnel::Setting recentHostSetting(std::size_t place)
{
    return {"online.host" + std::to_string(place + 1),
            [place](const std::string& value) -> std::string {
                if (!RecentHosts::getInstance().setPlace(place, value))
                    return tr("must be empty or a host:port such as 192.168.1.20:47113");
                return "";
            },
            [place] { return RecentHosts::getInstance().getPlace(place); }};
}

} // namespace

std::vector<Quarnel::Setting> SavedSettings::table()
{
    using Quarnel::Game;
    using Quarnel::SoundManager;
    std::vector<Quarnel::Setting> settings = {
        switchSetting("fullscreen", &Game::setFullscreen, &Game::isFullscreen),
        switchSetting("vertical_sync", &Game::setVerticalSync, &Game::hasVerticalSync),
        volumeSetting("volume.master", &SoundManager::setMasterVolume, &SoundManager::getMasterVolume),
        volumeSetting("volume.music", &SoundManager::setMusicVolume, &SoundManager::getMusicVolume),
        volumeSetting("volume.effects", &SoundManager::setSoundVolume, &SoundManager::getSoundVolume),
        volumeSetting("volume.extra", &SoundManager::setExtraVolume, &SoundManager::getExtraVolume)};
    for (unsigned player = 0; player < keptPlayers; ++player)
        for (const char* action : actions)
            settings.push_back(keySetting(player, action));
    for (unsigned player = 0; player < keptPlayers; ++player)
        for (const char* action : actions)
            settings.push_back(padSetting(player, action));
    settings.push_back(courseSetting());
    for (std::size_t seat = 0; seat < SeatChoices().size(); ++seat)
        settings.push_back(seatSetting(seat));
    for (std::size_t seat = 0; seat < SeatNames().size(); ++seat)
        settings.push_back(seatNameSetting(seat));
    for (Quarnel::Setting& option : MatchOptionSettings::table())
        settings.push_back(std::move(option));
    settings.push_back(calloutsSetting());
    settings.push_back(textSizeSetting());
    settings.push_back(languageSetting());
    settings.push_back(routerSetting());
    for (std::size_t place = 0; place < RecentHosts::kept; ++place)
        settings.push_back(recentHostSetting(place));
    settings.push_back(takeCoursesSetting());
    return settings;
}

namespace
{

// Puts the one binding named (by `nameOf`) back to its default, every other binding as it
// was: all are kept, `defaults` puts every one back, and the others are bound again.
template <class Get, class Bind>
void oneToDefault(const std::string& setting, std::string (*nameOf)(unsigned, const std::string&), Get get, Bind bind,
                  const std::function<void()>& defaults)
{
    std::vector<decltype(get(std::string(), 0u))> kept;
    for (unsigned player = 0; player < keptPlayers; ++player)
        for (const char* action : actions)
            kept.push_back(get(action, player));
    defaults();
    std::size_t at = 0;
    for (unsigned player = 0; player < keptPlayers; ++player)
        for (const char* action : actions)
        {
            if (nameOf(player, action) != setting)
                bind(action, kept[at], player);
            ++at;
        }
}

void keyToDefault(const std::string& setting)
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    const auto get = [&input](const std::string& action, unsigned player) { return input.getBoundKey(action, player); };
    const auto bind = [&input](const std::string& action, int code, unsigned player) {
        input.bindKey(action, code, player);
    };
    oneToDefault(setting, bindingName, get, bind, [] { Quarnel::setDefaultBindings(); });
}

void padControlToDefault(const std::string& setting)
{
    Quarnel::PadBindings& pads = Quarnel::PadBindings::getInstance();
    const auto get = [&pads](const std::string& action, unsigned player) { return pads.getBound(action, player); };
    const auto bind = [&pads](const std::string& action, Quarnel::PadControl control, unsigned player) {
        pads.bind(action, control, player);
    };
    oneToDefault(setting, padBindingName, get, bind, [&pads] { pads.setDefaults(); });
}

} // namespace

std::vector<Quarnel::SettingsRule> SavedSettings::rules()
{
    return {{findKeyBoundTwice, [] { Quarnel::setDefaultBindings(); }, keyToDefault},
            {findPadControlBoundTwice, [] { Quarnel::PadBindings::getInstance().setDefaults(); }, padControlToDefault}};
}

} // namespace Birdivane
