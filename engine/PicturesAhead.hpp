#pragma once

#include <SFML/Graphics/Image.hpp>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quarnel
{

// Pictures decoded on a worker thread ahead of their first use. The start-up decodes
// the menu's big pictures while the window and OpenGL are set up on the main thread, so
// the two long waits of a start overlap; the asset store then takes the decoded
// pictures instead of reading their files.
class PicturesAhead
{
public:
    // What is known of a file's picture.
    enum class Outcome
    {
        NotAhead, // never asked for ahead (or already taken): read it as usual
        Decoded,  // the picture is handed over
        Failed    // the file was there but did not decode; the decoder has said why
    };

    // The one set of pictures ahead of the program.
    static PicturesAhead& getInstance();

    // Starts decoding the files on a worker thread; files that do not exist are left
    // to the usual reading, which says they are missing. Ignored while a start runs.
    void start(const std::vector<std::string>& paths);

    // Hands over the picture of a file decoded ahead, waiting for the worker if needed.
    Outcome take(const std::string& path, std::unique_ptr<sf::Image>& image);

private:
    PicturesAhead() = default;

    // A picture is held by pointer: sf::Image has no move, and a full-screen picture
    // copied on its way from the worker would cost as much as decoding it again.
    struct Result
    {
        bool decoded = false;
        std::unique_ptr<sf::Image> image;
    };

    void collect();

    std::future<std::map<std::string, Result>> pending;
    std::map<std::string, Result> results;
};

} // namespace Quarnel
