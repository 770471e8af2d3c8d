#pragma once

#include <filesystem>
#include <string>

// A private play folder whose assets link to the real ones, so a test can break, remove
// or add one file without touching the repository. The working directory moves into it
// while the sandbox lives.
class Sandbox
{
public:
    // Mirrors assets/ (folders made, files linked) and links fonts/.
    Sandbox();

    // Goes back to the previous working directory and removes the folder.
    ~Sandbox();

    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Replaces an asset (path relative to assets/) with the given text.
    void write(const std::string& asset, const std::string& text);

    // Removes an asset.
    void remove(const std::string& asset);

    // Puts the real asset back.
    void restore(const std::string& asset);

    // The sandbox's own assets folder.
    std::filesystem::path assets() const { return root / "assets"; }

    // The real asset's text.
    static std::string original(const std::string& asset);

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};
