#include "game/app/GameSetup.hpp"

#include "core/DataFolder.hpp"
#include "core/DisplayProbe.hpp"
#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/SettingsFile.hpp"
#include "core/SettingsFolder.hpp"
#include "engine/AudioAhead.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/PicturesAhead.hpp"
#include "game/app/CommandLine.hpp"
#include "game/app/CourseWatchStep.hpp"
#include "game/app/ReplayCheckCommand.hpp"
#include "game/courses/CoursePlace.hpp"
#include "game/courses/CourseReading.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/ReplayDriver.hpp"
#include "game/menu/MenuState.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/online/OnlineRequest.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/settings/SavedSettings.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/victory/TourCardState.hpp"
#include "game/victory/VictoryState.hpp"
#include "game/words/Language.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <SFML/System/Err.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace Birdivane
{

void installGame(Quarnel::Game& game, Quarnel::SettingsFile* settings)
{
    game.setStartup([settings] {
        Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
        auto menu = std::make_shared<MenuState>();
        Quarnel::setDefaultBindings();
        Quarnel::PadBindings& pads = Quarnel::PadBindings::getInstance();
        pads.setDefaults();
        pads.attach(Quarnel::InputManager::getInstance());
        if (settings)
        {
            settings->applyAgain();
            // A damaged settings file is told where the player looks, not only on the
            // error stream: the menu's banner shows the same line when it opens.
            if (!settings->getDamage().empty())
                NoticeBoard::getInstance().post(settings->getDamage());
        }
        states.registerState("VictoryState", std::make_shared<VictoryState>());
        states.registerState("TourCardState", std::make_shared<TourCardState>());
        states.registerState("GameplayState", std::make_shared<GameplayState>());
        states.registerState("MenuState", menu);
        // A map maker's quick play, or a replay named on the command line, opens on the
        // match; leaving it reaches the menu as usual.
        // Hosting a map maker's map opens the host's lobby on it, not a match at home.
        const bool hosting = OnlineRequest::pending().mode == OnlineRequest::Mode::Host;
        const bool asked =
            (NextMatch::getInstance().isQuickPlay() && !hosting) || AskedMatch::getInstance().isAsked();
        states.setState(asked ? "GameplayState" : "MenuState");
    });
    watchQuickPlay(game);
    // The menus are worked by keys and pads as well as the mouse, so the focus shows.
    game.gui.setFocusRingShown(true);
    // Key events reach the latch too, so a tap shorter than a frame is not lost.
    game.addEventListener([](const sf::Event& event) {
        Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
        if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased)
            input.pushKeyEvent(event.key.code, event.type == sf::Event::KeyPressed);
        else if (event.type == sf::Event::LostFocus)
            input.releaseEventKeys();
    });
    // The keyboard and the pads are latched last, after the screen (and the match it runs,
    // which steps the world) has run.
    game.addFrameStep([](float) {
        Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
        input.update();
        Quarnel::PadBindings::getInstance().afterLatch(input);
    });
    // A changed binding, volume or window mode is written at once, so a crash loses nothing.
    if (settings)
        game.addFrameStep([settings](float) { settings->saveIfChanged(); });
}

void startAhead()
{
    Quarnel::PicturesAhead::getInstance().start(MenuState::pictureFiles());
    Quarnel::AudioAhead::start();
}

namespace
{

// Finds and checks the --course map as the map checker does, before any window: a refused
// map is told on the error stream (the checker's words) and ends the start.
bool takeQuickPlay(const std::string& course)
{
    CoursePlace place;
    std::string refusal;
    if (!CoursePlace::find(course, "", place))
        refusal = course + ": " + fillIn(tr("is not inside its asset folder {folder}"), "folder", place.folder);
    else
    {
        // The reader's own line for a file it cannot open says less than the refusal below.
        std::ostringstream quiet;
        std::streambuf* errors = sf::err().rdbuf(quiet.rdbuf());
        refusal = checkCourse(place.folder, place.file).refusal;
        sf::err().rdbuf(errors);
    }
    // The menu's cards name a course inside the course folder; the map maker's map is named
    // by its whole path, as the map checker names it.
    if (refusal.compare(0, place.file.size() + 1, place.file + ":") == 0)
        refusal.insert(0, place.folder);
    if (!refusal.empty())
    {
        std::cerr << "birdivane: " << fillIn(tr("cannot play this course: {reason}"), "reason", refusal) << std::endl;
        return false;
    }
    NextMatch::getInstance().setQuickPlay(place.folder, place.file);
    return true;
}

// Reads the --replay file before any window: a refused file is told on the error stream
// and ends the start; a good one is the first thing the game shows.
bool takeReplay(const std::string& file)
{
    MatchRecord record;
    std::string refusal;
    if (!ReplayFile::load(file, record, refusal))
    {
        std::cerr << "birdivane: " << fillIn(tr("cannot play this replay: {reason}"), "reason", refusal) << std::endl;
        return false;
    }
    AskedMatch::getInstance().ask(ReplayDriver::toWatch(std::make_shared<MatchRecord>(std::move(record)), file));
    return true;
}

// The window mode the command line asks for, held for this start only: the settings file
// keeps the player's own choice.
void holdWindowMode(StartOptions::WindowMode mode, Quarnel::SettingsFile& settings)
{
    if (mode != StartOptions::WindowMode::Saved)
        settings.holdForThisRun("fullscreen", mode == StartOptions::WindowMode::Fullscreen ? "true" : "false");
}

// Online play asked for on the command line: the menu hosts or joins as it opens.
void askForOnlinePlay(const StartOptions& options)
{
    OnlineRequest& request = OnlineRequest::pending();
    if (options.host)
    {
        request.mode = OnlineRequest::Mode::Host;
        request.port = options.hostPort;
        request.autostart = options.autostart;
    }
    else if (!options.join.empty())
    {
        request.mode = OnlineRequest::Mode::Join;
        request.address = options.join;
    }
}

// A test that plays whole matches where their length is not what it tests asks for time
// to run faster with BIRDIVANE_TEST_TIME_SCALE (a whole number from 2 to 8). Honoured
// only beside a settings folder of the test's own (BIRDIVANE_SETTINGS_DIR), so a player's
// game never runs fast, and said on the error stream so no one mistakes it for a fault.
void takeTestTimeScale(Quarnel::Game& game)
{
    const char* asked = std::getenv("BIRDIVANE_TEST_TIME_SCALE");
    if (!asked || !std::getenv(Quarnel::SettingsFolder::overrideVariable))
        return;
    const std::string text = asked;
    if (text.size() != 1 || text[0] < '2' || text[0] > '8')
    {
        std::cerr << "birdivane: BIRDIVANE_TEST_TIME_SCALE=" << text << " is not a whole number from 2 to 8; "
                  << "time runs as the clock" << std::endl;
        return;
    }
    game.setTimeScale(static_cast<float>(text[0] - '0'));
    std::cerr << "birdivane: time runs " << text << " times faster, as a test asked (BIRDIVANE_TEST_TIME_SCALE)"
              << std::endl;
}

// A test driving the real game from outside asks to be told each screen it enters
// (BIRDIVANE_TEST_SCREEN_LOG), so it acts when the screen is up instead of after a guessed
// wait. Honoured only beside a settings folder of the test's own, like the time scale.
void takeTestScreenLog()
{
    if (!std::getenv("BIRDIVANE_TEST_SCREEN_LOG") || !std::getenv(Quarnel::SettingsFolder::overrideVariable))
        return;
    Quarnel::GameStateManager::getInstance().setEnteredListener(
        [](const std::string& name) { std::cerr << "birdivane: screen " << name << std::endl; });
}

} // namespace

int playGame(int argc, const char* const* argv)
{
    // The texts' language follows LANGUAGE or LANG from here on (the help included) and
    // the settings file's choice once it is read. The catalogues are found from where the
    // game lies, not from the folder it was started in.
    if (const std::filesystem::path catalogues = Quarnel::DataFolder::runningCatalogueFolder(); !catalogues.empty())
        Language::useFolder(catalogues.string());
    else
        Language::start();
    const CommandLine commandLine(argc, argv);
    if (commandLine.endsHere())
    {
        std::cout << commandLine.getOutput() << std::flush;
        std::cerr << commandLine.getError() << std::flush;
        return commandLine.exitStatus();
    }
    const StartOptions& options = commandLine.getOptions();
    // Needs no display: the match is played again undrawn, in the data folder as a
    // played one is.
    if (!options.verifyReplay.empty())
    {
        const std::string file = std::filesystem::absolute(options.verifyReplay).string();
        Quarnel::DataFolder::enter();
        return ReplayCheckCommand::run(file, NextMatch::assetFolder, std::cout, std::cerr);
    }
    // Read before the data folder becomes the working folder: the path is the player's.
    if (!options.course.empty() && !takeQuickPlay(options.course))
        return 1;
    if (!options.replay.empty() && !takeReplay(options.replay))
        return 1;
    const std::string title = "Birdivane";
    // Before anything opens a window or a context: without a display SFML would abort.
    if (const std::string fault = Quarnel::DisplayProbe::failure(); !fault.empty())
    {
        sf::err() << fillIn(fillIn(tr("{game} cannot start: {reason}"), "game", title), "reason", fault) << std::endl;
        return 1;
    }
    Quarnel::DataFolder::enter();
    startAhead();
    // Making the game makes the first OpenGL context, the longest wait of a start.
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // The file's bindings need the defaults under them: a file may name only some keys.
    Quarnel::setDefaultBindings();
    Quarnel::SettingsFile settings(Quarnel::SettingsFolder::find(), SavedSettings::table(), SavedSettings::rules());
    settings.load();
    holdWindowMode(options.windowMode, settings);
    askForOnlinePlay(options);
    takeTestTimeScale(game);
    takeTestScreenLog();
    installGame(game, &settings);
    if (game.init(1920, 1080, title))
        game.run();
    // The screens go now, while everything they use is still there: the menu's course
    // reader is stopped and waited for here, not left reading maps while the program's
    // own tables are torn down at exit.
    Quarnel::GameStateManager::getInstance().reset();
    return 0;
}

} // namespace Birdivane
