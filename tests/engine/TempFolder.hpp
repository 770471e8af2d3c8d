#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A folder of small asset files made by the test itself, unique to the test process
// (tests run in parallel) and removed afterwards.
class TempFolder
{
public:
    TempFolder()
        : path(std::filesystem::temp_directory_path() / ("birdivane-test-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }

    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // A picture of one colour; returns its path.
    std::string image(const std::string& name, unsigned width, unsigned height, sf::Color colour) const
    {
        sf::Image picture;
        picture.create(width, height, colour);
        return save(picture, name);
    }

    // Saves a picture made by the test; returns its path.
    std::string save(const sf::Image& picture, const std::string& name) const
    {
        const std::string file = (path / name).string();
        picture.saveToFile(file);
        return file;
    }

    // A mono sound of the given number of samples (a soft square wave); returns its path.
    std::string sound(const std::string& name, std::size_t samples) const
    {
        std::vector<sf::Int16> data(samples);
        for (std::size_t i = 0; i < samples; ++i)
            data[i] = (i / 50) % 2 ? 3000 : -3000;
        sf::SoundBuffer buffer;
        buffer.loadFromSamples(data.data(), data.size(), 1, 44100);
        const std::string file = (path / name).string();
        buffer.saveToFile(file);
        return file;
    }

    // A file with the given text, e.g. a picture that is not one; returns its path.
    std::string text(const std::string& name, const std::string& content) const
    {
        const std::string file = (path / name).string();
        std::ofstream(file) << content;
        return file;
    }

    // A path inside the folder where no file exists.
    std::string missing(const std::string& name) const { return (path / "absent" / name).string(); }

private:
    std::filesystem::path path;
};
