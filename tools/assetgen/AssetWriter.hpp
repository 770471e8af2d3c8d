#pragma once

#include "Canvas.hpp"
#include "Signal.hpp"

#include <string>

// Writes the game's whole asset folder: every picture, sound and course map, each
// made from the generator's fixed seeds, under the same names the game loads them by.
class AssetWriter
{
public:
    // Everything goes below this folder (created if missing).
    explicit AssetWriter(std::string outputDir);

    // Writes all files; throws std::runtime_error naming the file that could not be written.
    void writeAll() const;

private:
    void writePictures() const;
    void writeSounds() const;
    void writeCourses() const;
    void save(const Canvas& canvas, const std::string& relativePath) const;
    void saveSound(const Signal& signal, const std::string& relativePath) const;
    std::string pathOf(const std::string& relativePath) const;

    std::string root;
};
