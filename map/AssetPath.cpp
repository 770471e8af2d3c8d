/*
 * Joins and tidies asset paths purely as text, without looking at the disk. An absolute path is
 * refused first; the rest is cut at either kind of slash into a stack of parts, where ".." removes
 * the part before it.
 */
#include "map/AssetPath.hpp"

#include <vector>

namespace Quarnel
{

namespace
{

bool isSlash(char c)
{
    return c == '/' || c == '\\';
}

bool isAbsolute(const std::string& path)
{
    if (!path.empty() && isSlash(path[0]))
        return true;
    // "C:\..." or "c:/..." written on another system, and "file:" or other URLs.
    const std::size_t colon = path.find(':');
    // With no slash, find_first_of gives npos, which is above every position, so "file:x" is
    // absolute too; in "a/b:c" the slash comes first and the path passes.
    return colon != std::string::npos && path.find_first_of("/\\") > colon;
}

} // namespace

bool AssetPath::resolve(const std::string& folder, const std::string& path, std::string& resolved, std::string& fault)
{
    if (isAbsolute(path))
    {
        fault = "is an absolute path; a map may only use files under the asset folder";
        return false;
    }
    std::vector<std::string> parts;
    const std::string joined = folder + path;
    std::size_t start = 0;
    while (start <= joined.size())
    {
        std::size_t end = start;
        while (end < joined.size() && !isSlash(joined[end]))
            ++end;
        const std::string part = joined.substr(start, end - start);
        if (part == "..")
        {
            // From folder "maps/", "../a.png" removes "maps" and gives "a.png"; one more ".."
            // finds the stack empty and is refused.
            if (parts.empty())
            {
                fault = "climbs out of the asset folder; a map may only use files under it";
                return false;
            }
            parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    resolved.clear();
    for (std::size_t i = 0; i < parts.size(); ++i)
        resolved += (i ? "/" : "") + parts[i];
    return true;
}

std::string AssetPath::folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace Quarnel
