/*
 * Builds a throwaway copy of the asset tree out of links, lets a test swap single files in it, and
 * puts the working directory back at the end.
 */
#include "Sandbox.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

Sandbox::Sandbox()
{
    const fs::path source = fs::path(BIRDIVANE_SOURCE_DIR);
    // The name rests on the process id alone: test programs side by side get separate folders, but
    // two sandboxes alive in one process would share one. Whatever an earlier process with this id
    // left is cleared next.
    root = fs::temp_directory_path() / ("birdivane-sandbox-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "work");
    fs::create_directories(root / "assets");
    // Folders are made for real and only files are linked, so removing or rewriting a
    // file here never touches the real one.
    for (const auto& entry : fs::recursive_directory_iterator(source / "assets"))
    {
        const fs::path mirrored = root / "assets" / fs::relative(entry.path(), source / "assets");
        // A folder is visited before its contents, so a link's parent already exists.
        if (entry.is_directory())
            fs::create_directories(mirrored);
        else
            fs::create_symlink(entry.path(), mirrored);
    }
    fs::create_directory_symlink(source / "fonts", root / "fonts");
    previous = fs::current_path();
    fs::current_path(root / "work");
}

Sandbox::~Sandbox()
{
    // Step out first, as the working directory lies inside the tree being deleted. Links are
    // deleted without following them.
    fs::current_path(previous);
    fs::remove_all(root);
}

void Sandbox::write(const std::string& asset, const std::string& text)
{
    const fs::path target = root / "assets" / asset;
    // Opening the link for writing would overwrite the real asset, so the link goes first.
    fs::remove(target);
    std::ofstream(target) << text;
}

void Sandbox::remove(const std::string& asset)
{
    fs::remove(root / "assets" / asset);
}

void Sandbox::restore(const std::string& asset)
{
    // Making a link fails where a file exists; removing an absent one does no harm.
    fs::remove(root / "assets" / asset);
    fs::create_symlink(fs::path(BIRDIVANE_SOURCE_DIR) / "assets" / asset, root / "assets" / asset);
}

std::string Sandbox::original(const std::string& asset)
{
    std::ifstream in(fs::path(BIRDIVANE_SOURCE_DIR) / "assets" / asset);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
