/*
 * Turns the program's arguments into StartOptions, or into a text and an end to the start. The
 * constructor sets up a CLI11 parser, describe and describeOnline register the options, and
 * parsing then writes the values into the options member through references, so that member must
 * outlive the parser. Help, version and mistakes come back as exceptions, which the constructor
 * turns into ends with output, or with error and a status. Validators answer with an empty string
 * for a good value and with the message to show for a bad one.
 */
#include "game/app/CommandLine.hpp"

#include "game/app/BuildVersion.hpp"
#include "game/app/CommandLineError.hpp"
#include "game/app/HelpFormatter.hpp"
#include "game/online/HostAddress.hpp"
#include "game/online/OnlineSession.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <CLI/CLI.hpp>

#include <sstream>

namespace Birdivane
{

namespace
{

// N_ only marks the text for translation and leaves it a constant; tr(about) in the constructor
// looks the translation up.
constexpr const char* about = N_("Birdivane: a golf party game for one to four players on one screen.");
// The status of a command line the game does not understand.
constexpr int wrongCommandLine = 2;

// A port as the command line gives one: plain digits, 1 to 65535.
std::string checkPort(const std::string& text)
{
    // HostAddress reads a host and a port together, so a made-up host goes in front: "5000" is
    // tested as "port:5000".
    HostAddress address;
    if (!HostAddress::read("port:" + text, address))
        return fillIn(tr("PORT must be a number from 1 to 65535, not \"{text}\""), "text", text);
    return "";
}

// Online play's options: hosting on a port or joining a host, and an automatic start.
void describeOnline(CLI::App& app, StartOptions& options)
{
    CLI::Option* host =
        app.add_option_function<std::vector<std::string>>(
               "--host",
               [&options](const std::vector<std::string>& given) {
                   // checkPort has already turned away a malformed port. With a bare --host there
                   // is no text that reads as one, so the default port is taken; --host 5000 gives
                   // 5000.
                   options.host = true;
                   HostAddress address;
                   options.hostPort = !given.empty() && HostAddress::read("port:" + given.front(), address)
                                          ? address.port
                                          : OnlineSession::defaultPort;
               },
               fillIn(tr("Host an online match at once, on PORT ({port} when none is given)"), "port",
                      std::to_string(OnlineSession::defaultPort)))
            ->expected(0, 1)
            ->type_name("[PORT]")
            ->check(checkPort)
            ->excludes("--replay");
    app.add_option_function<std::string>(
           "--join",
           [&options](const std::string& given) { options.join = given; },
           tr("Join the online match hosted at HOST:PORT at once"))
        ->type_name("HOST:PORT")
        ->check(
            [](const std::string& text) {
                // The address read here only tests the text; options.join keeps it as it was
                // typed.
                HostAddress address;
                return HostAddress::read(text, address)
                           ? std::string()
                           : fillIn(tr("HOST:PORT must be a host and a port, such as 192.168.1.20:47113, not "
                                       "\"{text}\""),
                                    "text", text);
            },
            "")
        ->excludes(host)
        ->excludes("--course")
        ->excludes("--replay");
    // needs(host) makes --autostart without --host a parse error, while --host works without
    // --autostart.
    app.add_option("--autostart", options.autostart,
                   tr("Hosting, start the match on the saved course as soon as N machines are in (1 to 4)"))
        ->type_name("N")
        ->check(
            [](const std::string& text) {
                // Compared as text, so spellings such as "02" or "+3" are refused too.
                return text == "1" || text == "2" || text == "3" || text == "4"
                           ? std::string()
                           : fillIn(tr("N must be a number from 1 to 4, not \"{text}\""), "text", text);
            },
            "")
        ->needs(host);
}

// Every option the game knows; one more is one more call here and a field in StartOptions.
void describe(CLI::App& app, StartOptions& options)
{
    app.formatter(std::make_shared<HelpFormatter>());
    // CLI11 copies these defaults into an option when it is added, so the group has to be set
    // before the options below.
    app.option_defaults()->group(tr("Options"));
    app.set_help_flag("-h,--help", tr("Print this help and exit"));
    app.set_version_flag("--version", CommandLine::versionLine(), tr("Print the version and exit"));
    CLI::Option* windowed = app.add_flag_callback(
        "--windowed", [&options] { options.windowMode = StartOptions::WindowMode::Windowed; },
        tr("Play in a window this time (the saved setting is left as it is)"));
    // An exclusion works both ways in CLI11, so giving both flags is an error in either order.
    app.add_flag_callback(
           "--fullscreen", [&options] { options.windowMode = StartOptions::WindowMode::Fullscreen; },
           tr("Play full screen this time (the saved setting is left as it is)"))
        ->excludes(windowed);
    app.add_option("--course", options.course,
                   tr("Play the map FILE at once with the saved seats, and play it again each time it is saved "
                      "(for map makers); with --host, host it"))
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
    // Comes last because excludes() looks a name up at once and throws when there is no such
    // option: --course and --replay must exist by then.
    describeOnline(app, options);
}

} // namespace

// Version "1.2" with commit "abc" gives "Birdivane 1.2 (commit abc)"; with an empty commit the
// brackets are left out.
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
        // Both are replaced together, so that the count matches the one entry of plainStart.
        argc = 1;
        argv = plainStart;
    }
    CLI::App app(tr(about), "birdivane");
    describe(app, options);
    try
    {
        // CallForHelp and CallForVersion are ParseErrors themselves, so their handlers must stand
        // before the general one; otherwise --help would end with the status of a mistake.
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
        // The complaint comes first, then a blank line and the whole help, kept in error and apart
        // from output.
        error = "birdivane: " + CommandLineError::said(wrong) + "\n\n" + app.help();
    }
}

} // namespace Birdivane
