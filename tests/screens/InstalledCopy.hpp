#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the install and package tests share: scratch folders, reading a file whole, and
// playing an installed copy of the game from a folder unrelated to it.
namespace InstalledCopy
{
// Every file an install must hold, relative to its prefix: the binary, the data, the
// desktop entry, the metainfo, the icons, the manual page and the fonts' licences.
const std::vector<std::filesystem::path>& expectedFiles();

// A new, empty folder below the system's temporary folder, its name starting with `name`.
std::filesystem::path freshFolder(const std::string& name);

// The whole text of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Starts the binary from a fresh folder on the test display, expects the menu (its exit
// button must be there and end the game with 0) and nothing said on its error stream, and
// that it wrote nothing into the folder it was started from. Fails the running test
// otherwise.
void playsFromAnotherFolder(const std::filesystem::path& binary);
} // namespace InstalledCopy
