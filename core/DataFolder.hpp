#pragma once

#include <filesystem>

namespace Quarnel
{

// Finds the game's data from where its executable lies, not from the caller's folder:
// the game opens its files as "../assets/..." and "../fonts/...", so it moves into a
// folder one level below the one that holds "assets" and "fonts".
struct DataFolder
{
    // The folder the game should run in for an executable at the given path: for an
    // installed game (PREFIX/bin/birdivane) PREFIX/share/birdivane/assets, for a build
    // (ROOT/build/birdivane) the build folder; empty when neither holds the game's data.
    static std::filesystem::path forExecutable(const std::filesystem::path& executable);

    // Moves the working directory there for the running executable; false (staying put)
    // when its data cannot be found.
    static bool enter();

    // Where the translation catalogues lie for an executable at the given path: for an
    // installed game PREFIX/share/locale (where the install puts them), for a build its
    // own "locale" folder; empty when neither is there. Found from the executable, as the
    // data is, so a game started from any folder speaks its player's language.
    static std::filesystem::path catalogueFolder(const std::filesystem::path& executable);

    // The catalogue folder of the running executable (empty when it cannot be told).
    static std::filesystem::path runningCatalogueFolder();

    // Where the installed data lies below the prefix.
    static constexpr const char* installedData = "share/birdivane";

    // A file every complete copy of the data has, used to recognise it.
    static constexpr const char* marker = "assets/GUIs/MainMenu.txt";
};

} // namespace Quarnel
