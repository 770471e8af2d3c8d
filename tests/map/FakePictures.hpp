#pragma once

#include "map/PictureSource.hpp"

#include <map>
#include <string>
#include <vector>

// Pictures for reading maps without any image files or window: `files` says which
// paths exist and how large they are; the rest behaves like the asset manager.
class FakePictures : public Quarnel::PictureSource
{
public:
    bool load(const std::string& key, const std::string& path) override
    {
        loads.push_back(key + " <- " + path);
        const auto file = files.find(path);
        if (stored.count(key) || file == files.end())
            return false;
        stored[key] = file->second;
        return true;
    }

    bool has(const std::string& key) const override { return stored.count(key) > 0; }

    sf::Vector2u getSize(const std::string& key) const override
    {
        const auto found = stored.find(key);
        return found == stored.end() ? defaultSize : found->second;
    }

    void makeTransparent(const std::string& key, sf::Color colour) override
    {
        madeTransparent.push_back(key + " " + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                                  std::to_string(colour.b));
    }

    std::map<std::string, sf::Vector2u> files;
    std::map<std::string, sf::Vector2u> stored;
    sf::Vector2u defaultSize{64, 64};
    std::vector<std::string> loads;
    std::vector<std::string> madeTransparent;
};
