/*
 * Picks one of two jobs from the command line: writing all assets into a directory, or rendering
 * one course to a picture. Arguments that fit neither form print the usage text and return 2, an
 * exception caught from either job prints its message and returns 1, and success returns 0.
 */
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
                 "       birdivane-assetgen --preview ASSET_DIR OUTPUT_PNG [--shapes] [--course MAP]\n"
                 "The first form writes every picture, sound and the course maps of the game.\n"
                 "The second renders a course from ASSET_DIR as the game shows it on screen\n"
                 "(grassmap.tmx, or MAP relative to ASSET_DIR); --shapes outlines the collision\n"
                 "shapes and goal locations on top.\n";
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        if (argc >= 4 && std::string(argv[1]) == "--preview")
        {
            bool shapes = false;
            std::string course = "grassmap.tmx";
            for (int k = 4; k < argc; ++k)
            {
                // A `--course` with no map name after it fails the length test and ends in the
                // usage text.
                const std::string option = argv[k];
                if (option == "--shapes")
                    shapes = true;
                else if (option == "--course" && k + 1 < argc)
                    course = argv[++k];
                else
                {
                    usage();
                    return 2;
                }
            }
            // Saving reports failure by its return value; throwing gives it the same message form
            // and exit code as other errors.
            if (!CoursePreview::render(argv[2], shapes, course).toImage().saveToFile(argv[3]))
                throw std::runtime_error(std::string(argv[3]) + ": cannot write the preview");
            return 0;
        }
        // Searching backwards from position 0 tests only the start of the word, so a lone option
        // is not taken for an output directory.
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
