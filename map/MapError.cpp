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

} // namespace

MapError::MapError(const std::string& file, int line, const std::string& fault)
    : std::runtime_error(describe(file, line, fault)), file(file), line(line), fault(fault)
{
}

std::string MapError::place(const std::string& kind, const std::string& name)
{
    return name.empty() ? "unnamed " + kind : kind + " \"" + name + "\"";
}

} // namespace Quarnel
