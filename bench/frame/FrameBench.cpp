// Frame benchmark of the real game: the real full-screen window, the real assets, the
// real screens and the course. After a warm-up, every case is measured frame by frame
// in turn, so that the noise of a shared machine hits them alike; medians and 90th
// percentiles are printed, and each screen is compared with the cost of one opaque
// full-screen picture (the quad floor) measured in the same rounds.
// Start-up and screen changes are timed separately, and a second table shows the match
// frame with the course's tile layers repeated 1, 2, 4 and 8 times.
//
// Run it with tools/run-frame-bench.sh (builds in Release, starts its own Xvfb), or from
// build/ on an X display:
//   cd build && ALSOFT_DRIVERS=null bench/frame/frame_bench [--frames N] [--layer-frames N] [--changes N] [--starts N]
//       [--cpu-frames N] [--startup-against OTHER_BUILD/bench/frame/frame_bench] [--startup-only]
// --startup-only times the start-ups and prints them without opening a window of its own.
#include "FrameSamples.hpp"
#include "ScriptedShots.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/LargePages.hpp"
#include "engine/Component_Layer.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/app/GameSetup.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/setup/SeatChoice.hpp"
#include "game/setup/NextMatch.hpp"
#include "map/MapLoader.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace
{

using Clock = std::chrono::steady_clock;

struct Settings
{
    int frames = 600;      // measured frames of each main case
    int warmUp = 60;       // rounds before measuring
    int layerFrames = 200; // measured match frames per tile-layer repeat count
    int changes = 10;      // match entries and returns to the menu timed
    int starts = 5;        // processes started to time start-up
    int cpuFrames = 1200;  // measured frames of each case of the computer match
    std::string against;   // another build's frame_bench whose start-up is timed alongside
    bool startupOnly = false; // time the start-ups, print them and stop
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double timed(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return millisecondsSince(start);
}

Quarnel::Game& game()
{
    return Quarnel::Game::getInstance();
}

bool isCurrent(const std::string& name)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    return states.getCurrentState() && states.getCurrentState() == states.getState(name).get();
}

// The child's side of a start-up measurement: open the game and show its first menu
// frame, then print the moment it was shown and leave at once.
int runStartupChild(char** argv)
{
    // The game's own start: it may start itself again with large pages first, and its
    // pictures are decoded while the first context is made.
    Quarnel::LargePages::startAgainIfUseful(argv);
    Birdivane::startAhead();
    Quarnel::Game& theGame = game();
    Birdivane::installGame(theGame);
    const Clock::time_point initStart = Clock::now();
    theGame.init(1920, 1080, "Birdivane");
    theGame.runFrame();
    const Clock::time_point shown = Clock::now();
    std::printf("%lld %f\n", static_cast<long long>(shown.time_since_epoch().count()),
                std::chrono::duration<double, std::milli>(shown - initStart).count());
    std::fflush(stdout);
    std::_Exit(0);
}

// Process start to first displayed menu frame, and Game::init to that frame, of one
// fresh process running the child side of a frame benchmark: this program's, or another
// build's (started in its own build folder, so its ../assets are its own).
std::pair<double, double> measureOneStart(const std::string& otherBench = std::string())
{
    int channel[2];
    if (pipe(channel) != 0)
        return {0.0, 0.0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::string programPath = "/proc/self/exe";
    if (!otherBench.empty())
    {
        programPath = otherBench;
        const std::string folder = otherBench.substr(0, otherBench.rfind('/')) + "/../..";
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    char* program = programPath.data();
    char name[] = "frame_bench";
    char flag[] = "--startup-child";
    char* arguments[] = {name, flag, nullptr};
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    const int failed = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while (!failed && (got = read(channel[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    if (failed)
        return {0.0, 0.0};
    int status = 0;
    waitpid(child, &status, 0);
    long long shownTicks = 0;
    double fromInit = 0.0;
    if (std::sscanf(output.c_str(), "%lld %lf", &shownTicks, &fromInit) != 2)
        return {0.0, 0.0};
    const Clock::time_point shown{Clock::duration(shownTicks)};
    return {std::chrono::duration<double, std::milli>(shown - start).count(), fromInit};
}

// The pieces every measured round is made of.
class Bench
{
public:
    explicit Bench(const Settings& settings) : settings(settings)
    {
        Birdivane::installGame(game());
        game().init(1920, 1080, "Birdivane");
        game().runFrame();
        // An opaque full-screen picture of the game's own, drawn as any sprite is drawn.
        picture.loadFromFile("../assets/Background.png");
        quad.setTexture(picture, true);
        const sf::Vector2u size = game().window.getSize();
        const sf::Vector2u pictureSize = picture.getSize();
        if (pictureSize.x > 0 && pictureSize.y > 0)
            quad.setScale(static_cast<float>(size.x) / static_cast<float>(pictureSize.x),
                          static_cast<float>(size.y) / static_cast<float>(pictureSize.y));
    }

    void floorFrame()
    {
        game().window.clear(sf::Color::Black);
        game().window.display();
    }

    void quadFrame()
    {
        game().window.clear(sf::Color::Black);
        game().window.draw(quad);
        game().window.display();
    }

    // One real frame of the game; during a match the script plays and the clock is kept
    // from running out.
    void gameFrame()
    {
        if (isCurrent("GameplayState"))
        {
            shots.advance();
            keepMatchRunning();
        }
        game().runFrame();
    }

    // Rounds of the three cases in turn (the order turns each round); frames of the
    // warm-up are not recorded.
    void measureRounds(int rounds, int warmUp, FrameSamples& floor, FrameSamples& quadFloor, FrameSamples& screen)
    {
        const std::function<void()> cases[3] = {[this] { floorFrame(); }, [this] { quadFrame(); },
                                                [this] { gameFrame(); }};
        FrameSamples* samples[3] = {&floor, &quadFloor, &screen};
        for (int round = -warmUp; round < rounds; ++round)
        {
            for (int k = 0; k < 3; ++k)
            {
                const int which = (k + (round + warmUp)) % 3;
                const double ms = timed(cases[which]);
                if (round >= 0)
                    samples[which]->add(ms);
            }
        }
    }

    // Clicks a widget of the running screen: the press and let-go are handled in the
    // next frame, which is run and timed.
    double click(const std::string& widgetName)
    {
        auto widget = game().gui.get(widgetName);
        if (!widget)
        {
            std::fprintf(stderr, "frame_bench: no widget named %s\n", widgetName.c_str());
            std::exit(1);
        }
        const sf::Vector2f point = widget->getAbsolutePosition() + widget->getSize() / 2.f;
        for (sf::Event::EventType type :
             {sf::Event::MouseMoved, sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased})
        {
            sf::Event event;
            event.type = type;
            if (type == sf::Event::MouseMoved)
                event.mouseMove = {static_cast<int>(point.x), static_cast<int>(point.y)};
            else
                event.mouseButton = {sf::Mouse::Left, static_cast<int>(point.x), static_cast<int>(point.y)};
            game().pushEvent(event);
        }
        return timed([this] { gameFrame(); });
    }

    // From the main menu into a four-player match: the time of the frame that handles
    // the "4 players" button and shows the first match frame.
    double enterMatch()
    {
        click("startButton");
        const double ms = click("button4");
        if (!isCurrent("GameplayState"))
        {
            std::fprintf(stderr, "frame_bench: the match did not start\n");
            std::exit(1);
        }
        return ms;
    }

    // Escape pressed and let go during a match: the time of the frame that sees the
    // let-go, leaves the match and shows the first menu frame.
    double leaveMatch()
    {
        shots.hold(sf::Keyboard::Escape);
        gameFrame();
        shots.release(sf::Keyboard::Escape);
        for (int frame = 0; frame < 5; ++frame)
        {
            const double ms = timed([this] { gameFrame(); });
            if (isCurrent("MenuState"))
                return ms;
        }
        std::fprintf(stderr, "frame_bench: Escape did not lead back to the menu\n");
        std::exit(1);
    }

    // From the main menu into a match of four hard computers (the strength that thinks
    // the most), their choices repeating from run to run.
    void enterComputerMatch()
    {
        Birdivane::NextMatch::getInstance().setSeats({Birdivane::SeatChoice::ComputerHard, Birdivane::SeatChoice::ComputerHard,
                              Birdivane::SeatChoice::ComputerHard, Birdivane::SeatChoice::ComputerHard});
        gameplay()->setComputerSeed(1);
        click("startButton");
        click("playButton");
        if (!isCurrent("GameplayState") || gameplay()->getComputers().size() != 4)
        {
            std::fprintf(stderr, "frame_bench: the computer match did not start\n");
            std::exit(1);
        }
    }

    // The match of four computers, frame by frame in turn: with the computers thinking
    // and moving their hands, and with them held still, which is what a match of four
    // people costs the machine (people think in their heads). The order turns each round.
    void measureComputerRounds(int rounds, int warmUp, FrameSamples& computers, FrameSamples& people)
    {
        for (int round = -warmUp; round < rounds; ++round)
            for (int k = 0; k < 2; ++k)
            {
                const bool awake = (k + round + warmUp) % 2 == 0;
                gameplay()->setComputersAwake(awake);
                const double ms = timed([this] { gameFrame(); });
                if (round >= 0)
                    (awake ? computers : people).add(ms);
            }
        gameplay()->setComputersAwake(true);
    }

    // Lists every tile layer of the course again (repeats - 1) more times on its own render
    // layer, as a course with that many copies of its tile layers would draw.
    void repeatTileLayers(int repeats)
    {
        Quarnel::RenderManager& renderer = Quarnel::RenderManager::getInstance();
        std::vector<std::pair<Quarnel::Component_Drawable*, int>> tileLayers;
        for (std::size_t layer = 0; layer < renderer.getLayerCount(); ++layer)
            for (Quarnel::Component_Drawable* drawable : renderer.getLayer(layer))
                if (dynamic_cast<Quarnel::Component_Layer*>(drawable))
                    tileLayers.emplace_back(drawable, static_cast<int>(layer));
        for (int copy = 1; copy < repeats; ++copy)
            for (const auto& [drawable, layer] : tileLayers)
                renderer.addDrawable(drawable, layer);
    }

    const Settings settings;

private:
    static std::shared_ptr<Birdivane::GameplayState> gameplay()
    {
        return std::dynamic_pointer_cast<Birdivane::GameplayState>(
            Quarnel::GameStateManager::getInstance().getState("GameplayState"));
    }

    void keepMatchRunning()
    {
        auto gameplay = Bench::gameplay();
        if (gameplay && gameplay->getTimer() && gameplay->getTimer()->getRemainingTime() < 10)
        {
            gameplay->getTimer()->reset();
            gameplay->getTimer()->setRunning(true);
        }
    }

    ScriptedShots shots;
    sf::Texture picture;
    sf::Sprite quad;
};

int readOption(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

void printRow(const char* name, const FrameSamples& samples)
{
    std::printf("  %-22s %9.2f %9.2f %7zu\n", name, samples.median(), samples.p90(), samples.count());
}

// Start-up against another build's, each median beside the other's.
void printStartupAgainst(const std::string& against, const FrameSamples& otherStart, const FrameSamples& start,
                         const FrameSamples& otherInit, const FrameSamples& init)
{
    std::printf("\n  start-up against %s (taking turns)\n", against.c_str());
    std::printf("  %-38s %9s %9s %9s\n", "", "other ms", "this ms", "this/other");
    std::printf("  %-38s %9.2f %9.2f %9.2f\n", "process start -> first menu frame", otherStart.median(),
                start.median(), start.median() / otherStart.median());
    std::printf("  %-38s %9.2f %9.2f %9.2f\n", "Game::init -> first menu frame", otherInit.median(), init.median(),
                init.median() / otherInit.median());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--startup-child") == 0)
        return runStartupChild(argv);

    Settings settings;
    settings.frames = readOption(argc, argv, "--frames", settings.frames);
    settings.layerFrames = readOption(argc, argv, "--layer-frames", settings.layerFrames);
    settings.changes = readOption(argc, argv, "--changes", settings.changes);
    settings.starts = readOption(argc, argv, "--starts", settings.starts);
    settings.cpuFrames = readOption(argc, argv, "--cpu-frames", settings.cpuFrames);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--startup-against") == 0)
            settings.against = argv[i + 1];
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--startup-only") == 0)
            settings.startupOnly = true;

    // Start-up first, before this process opens a window of its own; another build's
    // start-ups take turns with this one's, so machine noise hits both alike.
    FrameSamples startToMenu, initToMenu, otherStartToMenu, otherInitToMenu;
    for (int i = 0; i < settings.starts; ++i)
    {
        const auto [fromStart, fromInit] = measureOneStart();
        startToMenu.add(fromStart);
        initToMenu.add(fromInit);
        if (settings.against.empty())
            continue;
        const auto [otherFromStart, otherFromInit] = measureOneStart(settings.against);
        otherStartToMenu.add(otherFromStart);
        otherInitToMenu.add(otherFromInit);
    }

    if (settings.startupOnly)
    {
        std::printf("Birdivane start-up, %d starts\n\n", settings.starts);
        std::printf("  %-38s %9s %9s %6s\n", "", "median ms", "p90 ms", "runs");
        std::printf("  %-38s %9.2f %9.2f %6zu\n", "process start -> first menu frame", startToMenu.median(),
                    startToMenu.p90(), startToMenu.count());
        std::printf("  %-38s %9.2f %9.2f %6zu\n", "Game::init -> first menu frame", initToMenu.median(),
                    initToMenu.p90(), initToMenu.count());
        if (!settings.against.empty())
            printStartupAgainst(settings.against, otherStartToMenu, startToMenu, otherInitToMenu, initToMenu);
        return 0;
    }

    Bench bench(settings);
    FrameSamples floor, menuQuad, menu, matchQuad, match;
    bench.measureRounds(settings.frames, settings.warmUp, floor, menuQuad, menu);

    FrameSamples entries, returns;
    entries.add(bench.enterMatch());
    bench.measureRounds(settings.frames, settings.warmUp, floor, matchQuad, match);
    for (int i = 0; i < settings.changes; ++i)
    {
        returns.add(bench.leaveMatch());
        for (int frame = 0; frame < 3; ++frame)
            bench.gameFrame();
        entries.add(bench.enterMatch());
        for (int frame = 0; frame < 3; ++frame)
            bench.gameFrame();
    }

    // The match frame with the course's tile layers repeated, each on a fresh match.
    const int repeatCounts[] = {1, 2, 4, 8};
    FrameSamples repeatedMatch[4], repeatedQuad[4];
    for (int i = 0; i < 4; ++i)
    {
        bench.leaveMatch();
        bench.enterMatch();
        bench.repeatTileLayers(repeatCounts[i]);
        FrameSamples unusedFloor;
        bench.measureRounds(settings.layerFrames, settings.warmUp / 2, unusedFloor, repeatedQuad[i],
                            repeatedMatch[i]);
    }

    // The four-computer match against the same match held still, after its start card and
    // countdown.
    bench.leaveMatch();
    bench.enterComputerMatch();
    for (int frame = 0; frame < 600; ++frame)
        bench.gameFrame();
    FrameSamples cpuMatch, peopleMatch;
    bench.measureComputerRounds(settings.cpuFrames, settings.warmUp, cpuMatch, peopleMatch);

    // loadMap of the course on its own (the match is left first, so the course is not
    // listed twice); what it made is dropped again at once.
    bench.leaveMatch();
    FrameSamples loads;
    for (int i = 0; i < settings.changes; ++i)
    {
        loads.add(timed([] { Quarnel::MapLoader().loadMap("grassmap.tmx", sf::Vector2f(-64.f, -36.f)); }));
        Quarnel::RenderManager::getInstance().clear();
        Quarnel::PhysicsManager::getInstance().clearShapes();
        Quarnel::GameObjectManager::getInstance().clear();
    }

    FrameSamples quadFloor = menuQuad;
    quadFloor.append(matchQuad);
    const double quadMs = quadFloor.median();
    const sf::Vector2u size = game().window.getSize();
    std::printf("Birdivane frame benchmark: %ux%u window, cases interleaved frame by frame, %d warm-up rounds\n\n",
                size.x, size.y, settings.warmUp);
    std::printf("  %-22s %9s %9s %7s\n", "frame", "median ms", "p90 ms", "frames");
    printRow("floor (clear, display)", floor);
    printRow("quad floor", quadFloor);
    printRow("main menu", menu);
    printRow("four-player match", match);
    std::printf("\n  match / quad floor     %6.2f  (median; p90 %.2f)\n", match.median() / matchQuad.median(),
                match.p90() / matchQuad.p90());
    std::printf("  menu / quad floor      %6.2f  (median; p90 %.2f)\n", menu.median() / menuQuad.median(),
                menu.p90() / menuQuad.p90());
    std::printf("  (each screen against the quad-floor frames of its own rounds: %.2f ms with the menu, "
                "%.2f ms with the match)\n\n",
                menuQuad.median(), matchQuad.median());

    std::printf("  %-38s %9s %9s %6s %12s\n", "start-up and screen changes", "median ms", "p90 ms", "runs",
                "quad floors");
    const std::pair<const char*, const FrameSamples*> changes[] = {
        {"process start -> first menu frame", &startToMenu},
        {"Game::init -> first menu frame", &initToMenu},
        {"button -> first match frame", &entries},
        {"Escape -> first menu frame", &returns},
        {"loadMap of the course", &loads}};
    for (const auto& [name, samples] : changes)
        std::printf("  %-38s %9.2f %9.2f %6zu %12.2f\n", name, samples->median(), samples->p90(), samples->count(),
                    samples->median() / quadMs);

    if (!settings.against.empty())
        printStartupAgainst(settings.against, otherStartToMenu, startToMenu, otherInitToMenu, initToMenu);

    std::printf("\n  match frame with the course's tile layers repeated\n");
    std::printf("  %-8s %9s %9s %12s %18s\n", "repeats", "median ms", "p90 ms", "/ quad floor", "growth / doubling");
    for (int i = 0; i < 4; ++i)
    {
        const double ratio = repeatedMatch[i].median() / repeatedQuad[i].median();
        std::printf("  %-8d %9.2f %9.2f %12.2f", repeatCounts[i], repeatedMatch[i].median(), repeatedMatch[i].p90(),
                    ratio);
        if (i > 0)
            std::printf(" %17.1f%%", (ratio / (repeatedMatch[i - 1].median() / repeatedQuad[i - 1].median()) - 1.0) *
                                         100.0);
        std::printf("\n");
    }

    std::printf("\n  four computers (hard) against four people, the same match frame by frame in turn\n");
    std::printf("  %-30s %9s %9s %9s %7s\n", "frame", "median ms", "p90 ms", "mean ms", "frames");
    std::printf("  %-30s %9.2f %9.2f %9.2f %7zu\n", "four-computer match", cpuMatch.median(), cpuMatch.p90(),
                cpuMatch.mean(), cpuMatch.count());
    std::printf("  %-30s %9.2f %9.2f %9.2f %7zu\n", "four-person match", peopleMatch.median(), peopleMatch.p90(),
                peopleMatch.mean(), peopleMatch.count());
    std::printf("  cpu match / match        %6.3f  (median; p90 %.3f, mean %.3f)\n",
                cpuMatch.median() / peopleMatch.median(), cpuMatch.p90() / peopleMatch.p90(),
                cpuMatch.mean() / peopleMatch.mean());
    std::fflush(stdout);
    // Leave without tearing the screens down one by one: nothing of it is measured.
    std::_Exit(0);
}
