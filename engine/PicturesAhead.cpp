/*
 * Decodes pictures on a worker thread and hands each one over once. The worker fills a map of its
 * own, so the two threads share no data while it runs; the future carries that map across, and
 * collect merges it into the results. After a start, the first take waits for the whole batch, not
 * just for its own picture.
 */
#include "engine/PicturesAhead.hpp"

#include "gui/OutsideFile.hpp"
#include "gui/PictureHeader.hpp"

#include <filesystem>
#include <system_error>

namespace Quarnel
{

PicturesAhead& PicturesAhead::getInstance()
{
    static PicturesAhead instance;
    return instance;
}

void PicturesAhead::start(const std::vector<std::string>& paths)
{
    if (pending.valid())
        return;
    // The paths are copied into the task, since the caller's list may be gone before the worker
    // reads it.
    pending = std::async(std::launch::async, [paths] {
        std::map<std::string, Result> decoded;
        for (const std::string& path : paths)
        {
            // A missing or refused file is the usual reading's to report, once, on the main thread.
            std::string fault;
            if (!bgui::OutsideFile::isReadable(path, bgui::OutsideFile::Bounds::picture, fault))
                continue;
            Result& result = decoded[path];
            result.image = std::make_unique<sf::Image>();
            result.decoded = bgui::PictureHeader::load(path, *result.image, fault);
            if (!result.decoded)
                decoded.erase(path);
        }
        return decoded;
    });
}

PicturesAhead::Outcome PicturesAhead::take(const std::string& path, std::unique_ptr<sf::Image>& image)
{
    collect();
    const auto found = results.find(path);
    if (found == results.end())
        return Outcome::NotAhead;
    const bool decoded = found->second.decoded;
    if (decoded)
        image = std::move(found->second.image);
    results.erase(found);
    return decoded ? Outcome::Decoded : Outcome::Failed;
}

void PicturesAhead::collect()
{
    if (!pending.valid())
        return;
    // Taking the value leaves the future invalid, which lets a later start run again.
    for (auto& result : pending.get())
        results[result.first] = std::move(result.second);
}

} // namespace Quarnel
