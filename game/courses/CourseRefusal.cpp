#include "game/courses/CourseRefusal.hpp"

#include "map/MapError.hpp"

namespace Birdivane
{

namespace
{

// The text with every "folder/..." written from inside the folder: a picture's fault
// names the path it opened, which would otherwise show the folder a second way.
std::string withoutFolder(std::string text, const std::string& folder)
{
    if (folder.empty())
        return text;
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.erase(at, folder.size());
    return text;
}

// Whether the text is a part of a map as MapError::place names one (layer "ground",
// group layer "trees", unnamed layer, <property>) or the map itself: a kind of one or
// two lower-case words, then a quoted name.
bool namesAnElement(const std::string& text)
{
    if (text == "map" || (text.size() > 2 && text.front() == '<' && text.back() == '>'))
        return true;
    const bool unnamed = text.rfind("unnamed ", 0) == 0;
    const std::size_t quote = text.find(" \"");
    if (!unnamed && (quote == std::string::npos || text.back() != '"' || text.size() < quote + 3))
        return false;
    const std::string kind = unnamed ? text.substr(8) : text.substr(0, quote);
    int words = 1;
    for (char c : kind)
        if (c == ' ')
            ++words;
        else if (c < 'a' || c > 'z')
            return false;
    return !kind.empty() && words <= 2;
}

// Splits a fault that starts with the part of the map it is about ("layer "ground": ...")
// into that part and the rule after it.
CourseRefusal split(std::string file, int line, const std::string& fault)
{
    CourseRefusal refusal;
    refusal.file = std::move(file);
    refusal.line = line;
    refusal.rule = fault;
    const std::size_t colon = fault.find(": ");
    if (colon != std::string::npos && namesAnElement(fault.substr(0, colon)) && colon + 2 < fault.size())
    {
        refusal.element = fault.substr(0, colon);
        refusal.rule = fault.substr(colon + 2);
    }
    return refusal;
}

} // namespace

CourseRefusal CourseRefusal::of(const std::string& folder, const Quarnel::MapError& error)
{
    const std::string& file = error.getFile();
    const std::string shortFile = file.rfind(folder, 0) == 0 ? file.substr(folder.size()) : file;
    return split(shortFile, error.getLine(), withoutFolder(error.getFault(), folder));
}

CourseRefusal CourseRefusal::of(const std::string& file, const std::string& fault)
{
    return split(file, 0, fault);
}

std::string CourseRefusal::oneLine() const
{
    if (rule.empty())
        return "";
    const std::string place = where(file);
    const std::string what = element.empty() ? rule : element + ": " + rule;
    return place.empty() ? what : place + ": " + what;
}

std::string CourseRefusal::where(const std::string& fileName) const
{
    return line > 0 ? fileName + ":" + std::to_string(line) : fileName;
}

} // namespace Birdivane
