#include "game/app/CommandLine.hpp"

#include "game/app/BuildVersion.hpp"
#include "game/words/Words.hpp"

#include <CLI/CLI.hpp>

#include <sstream>

namespace Birdivane
{

namespace
{

constexpr const char* about = N_("Birdivane: a golf party game for one to four players on one screen.");
// The status of a command line the game does not understand.
constexpr int wrongCommandLine = 2;

// Every option the game knows; one more is one more call here and a field in StartOptions.
void describe(CLI::App& app, StartOptions& options)
{
    app.set_help_flag("-h,--help", tr("Print this help and exit"));
    app.set_version_flag("--version", CommandLine::versionLine(), tr("Print the version and exit"));
    CLI::Option* windowed = app.add_flag_callback(
        "--windowed", [&options] { options.windowMode = StartOptions::WindowMode::Windowed; },
        tr("Play in a window this time (the saved setting is left as it is)"));
    app.add_flag_callback(
           "--fullscreen", [&options] { options.windowMode = StartOptions::WindowMode::Fullscreen; },
           tr("Play full screen this time (the saved setting is left as it is)"))
        ->excludes(windowed);
    app.add_option("--course", options.course,
                   tr("Play the map FILE at once with the saved seats, and play it again each time it is saved "
                      "(for map makers)"))
        ->type_name("FILE");
    app.add_option("--replay", options.replay, tr("Watch the match recorded in the replay FILE at once"))
        ->type_name("FILE")
        ->excludes("--course");
    app.add_option("--verify-replay", options.verifyReplay,
                   tr("Play the match recorded in the replay FILE again without a window, print its final standings "
                      "and whether every recorded check agreed (status 0 only then)"))
        ->type_name("FILE")
        ->excludes("--course")
        ->excludes("--replay");
}

} // namespace

std::string CommandLine::versionLine()
{
    const std::string commit = BuildVersion::commit;
    return std::string("Birdivane ") + BuildVersion::version + (commit.empty() ? "" : " (commit " + commit + ")");
}

CommandLine::CommandLine(int argc, const char* const* argv)
{
    // A start with no program name at all (a test calling in, an odd exec) is a plain start.
    static const char* const plainStart[] = {"birdivane"};
    if (argc < 1 || !argv)
    {
        argc = 1;
        argv = plainStart;
    }
    CLI::App app(tr(about), "birdivane");
    describe(app, options);
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        ends = true;
        output = app.help();
    }
    catch (const CLI::CallForVersion&)
    {
        ends = true;
        output = versionLine() + "\n";
    }
    catch (const CLI::ParseError& wrong)
    {
        ends = true;
        status = wrongCommandLine;
        error = "birdivane: " + std::string(wrong.what()) + "\n\n" + app.help();
    }
}

} // namespace Birdivane
