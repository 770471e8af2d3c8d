#include "map/MapError.hpp"

namespace Quarnel
{

namespace
{

std::string describe(const std::string& file, int line, const std::string& fault)
{
    std::string where = file;
    if (line > 0)
        where += (where.empty() ? "line " : ":") + std::to_string(line);
    return where.empty() ? fault : where + ": " + fault;
}

// Longer names are cut in messages, so a hostile name cannot hide the fault after it.
constexpr std::size_t quotedBytes = 40;

} // namespace

MapError::MapError(const std::string& file, int line, const std::string& fault)
    : std::runtime_error(describe(file, line, fault)), file(file), line(line), fault(fault)
{
}

std::string MapError::place(const std::string& kind, const std::string& name)
{
    return name.empty() ? "unnamed " + kind : kind + " " + quote(name);
}

std::string MapError::quote(const std::string& text)
{
    if (text.size() <= quotedBytes)
        return "\"" + text + "\"";
    // Cut before a whole character: never inside the bytes of one UTF-8 character.
    std::size_t cut = quotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + text.substr(0, cut) + "...\"";
}

} // namespace Quarnel
