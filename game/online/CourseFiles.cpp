/*
 * Judges a course's paths and sizes against the bounds, and adds up the bytes it holds. The two
 * checks are static and see only names and numbers, so they can run before any file's bytes are
 * held. Both stop at the first rule broken.
 */
#include "game/online/CourseFiles.hpp"

#include <cctype>

namespace Birdivane
{

bool CourseFiles::isPlainPath(const std::string& path)
{
    if (path.empty() || path.size() > longestPath)
        return false;
    // True while the current part has no character yet: "a//b" fails at its second slash, and "a/"
    // at the end.
    bool partStart = true;
    for (const char c : path)
    {
        if (c == '/')
        {
            if (partStart)
                return false; // leading slash or an empty part
            partStart = true;
            continue;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        // isalnum is undefined for negative values, hence the cast; the 0x80 test keeps out
        // letters that only some locales know.
        if (!(std::isalnum(u) || c == ' ' || c == '.' || c == '_' || c == '-') || u >= 0x80)
            return false;
        if (partStart && c == '.')
            return false;
        partStart = false;
    }
    return !partStart;
}

bool CourseFiles::fitsBounds(const std::vector<std::uint64_t>& sizes, std::string& fault)
{
    // Comes first because front() below needs an entry.
    if (sizes.empty())
    {
        fault = "the course brings no map file";
        return false;
    }
    if (sizes.size() > mostFiles)
    {
        fault = "the course names " + std::to_string(sizes.size()) + " files, more than " + std::to_string(mostFiles);
        return false;
    }
    if (sizes.front() > mostMapBytes)
    {
        fault = "its map file is " + std::to_string(sizes.front()) + " bytes, more than " +
                std::to_string(mostMapBytes);
        return false;
    }
    // Cannot overflow: at most 64 sizes of at most 64 MiB make 4 GiB.
    std::uint64_t total = 0;
    for (const std::uint64_t size : sizes)
    {
        if (size > mostFileBytes)
        {
            fault = "one of its files is " + std::to_string(size) + " bytes, more than " + std::to_string(mostFileBytes);
            return false;
        }
        total += size;
    }
    if (total > mostBytes)
    {
        fault = "its files are " + std::to_string(total) + " bytes, more than " + std::to_string(mostBytes);
        return false;
    }
    return true;
}

std::uint64_t CourseFiles::totalBytes() const
{
    std::uint64_t total = 0;
    for (const File& file : files)
        total += file.bytes.size();
    return total;
}

} // namespace Birdivane
