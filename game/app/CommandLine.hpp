#pragma once

#include <cstdint>
#include <string>

namespace Birdivane
{

// What the command line asks of this start.
struct StartOptions
{
    // The window mode for this start only; Saved keeps the settings file's.
    enum class WindowMode
    {
        Saved,
        Windowed,
        Fullscreen
    };
    WindowMode windowMode = WindowMode::Saved;
    // A map to play at once and watch for new saves (--course), as given; "" for none.
    std::string course;
    // A replay file to watch at once (--replay), as given; "" for none.
    std::string replay;
    // A replay file to play again without a window and check (--verify-replay), as
    // given; "" for none.
    std::string verifyReplay;
    // Online play at once: host on a port (--host [PORT]), or join "host:port" (--join),
    // and, hosting, start as soon as this many machines are in (--autostart N; 0: the
    // player starts).
    bool host = false;
    std::uint16_t hostPort = 0;
    std::string join;
    int autostart = 0;
};

// The game's command line. Reading it needs no display, so --help, --version and a wrong
// command line answer on a machine without one.
class CommandLine
{
public:
    // Reads the arguments (argv[0] is the program).
    CommandLine(int argc, const char* const* argv);

    // Whether the program ends here: help or version asked for, or a wrong command line.
    bool endsHere() const { return ends; }

    // The exit status when it ends here: 0 for help and version, 2 for a wrong command line.
    int exitStatus() const { return status; }

    // What to print when it ends here, for the standard output and the error stream.
    const std::string& getOutput() const { return output; }
    const std::string& getError() const { return error; }

    // What the start asks for, when it goes on.
    const StartOptions& getOptions() const { return options; }

    // "Birdivane 0.9.0 (commit ...)", the commit left out when not built from a checkout.
    static std::string versionLine();

private:
    StartOptions options;
    bool ends = false;
    int status = 0;
    std::string output;
    std::string error;
};

} // namespace Birdivane
