// birdivane-mapcheck: tells a map maker whether the game can play a map, what it will
// build from it, and what in it the game leaves unused.

#include "game/courses/CoursePlace.hpp"
#include "tools/mapcheck/MapChecker.hpp"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace
{

int usage()
{
    std::cerr << "usage: birdivane-mapcheck [--assets FOLDER] MAP.tmx\n"
                 "  Checks a map as the game would load it. Pictures are looked up under FOLDER; without it,\n"
                 "  under the nearest enclosing folder named \"assets\", or else the map's own folder.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path given;
    fs::path mapPath;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--assets" && i + 1 < argc)
            given = argv[++i];
        else if (argument.empty() || argument[0] == '-' || !mapPath.empty())
            return usage();
        else
            mapPath = argument;
    }
    if (mapPath.empty())
        return usage();

    Birdivane::CoursePlace place;
    if (!Birdivane::CoursePlace::find(mapPath.string(), given.string(), place))
    {
        std::cerr << "error: " << mapPath.string() << " is not inside the asset folder "
                  << fs::path(place.folder).parent_path().string() << "\n";
        return 1;
    }

    const Birdivane::MapCheckReport report = Birdivane::MapChecker(place.folder).check(place.file);
    for (const std::string& line : report.summary)
        std::cout << line << "\n";
    for (const std::string& line : report.warnings)
        std::cout << "warning: " << line << "\n";
    for (const std::string& line : report.errors)
        std::cout << "error: " << line << "\n";
    std::cout << report.errors.size() << (report.errors.size() == 1 ? " error, " : " errors, ")
              << report.warnings.size() << (report.warnings.size() == 1 ? " warning" : " warnings") << ": "
              << (report.errors.empty() ? "the game can play this map" : "the game cannot play this map") << "\n";
    return report.errors.empty() ? 0 : 1;
}
