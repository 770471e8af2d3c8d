#include "CoursePreview.hpp"
#include "AssetWriter.hpp"

#include <exception>
#include <iostream>
#include <string>

namespace
{
void usage()
{
    std::cerr << "usage: birdivane-assetgen OUTPUT_ASSET_DIR\n"
                 "       birdivane-assetgen --preview ASSET_DIR OUTPUT_PNG [--shapes]\n"
                 "The first form writes every picture, sound and the course map of the game.\n"
                 "The second renders the course from ASSET_DIR as the game shows it on screen;\n"
                 "--shapes outlines the collision shapes and goal locations on top.\n";
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        if (argc >= 4 && std::string(argv[1]) == "--preview")
        {
            const bool shapes = argc >= 5 && std::string(argv[4]) == "--shapes";
            if (!CoursePreview::render(argv[2], shapes).toImage().saveToFile(argv[3]))
                throw std::runtime_error(std::string(argv[3]) + ": cannot write the preview");
            return 0;
        }
        if (argc != 2 || std::string(argv[1]).rfind("--", 0) == 0)
        {
            usage();
            return 2;
        }
        AssetWriter(argv[1]).writeAll();
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "birdivane-assetgen: " << error.what() << '\n';
        return 1;
    }
}
