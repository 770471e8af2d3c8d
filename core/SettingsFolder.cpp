#include "core/SettingsFolder.hpp"
#include "core/UserDataFolder.hpp"

#include <cstdlib>

namespace Quarnel
{

namespace
{

// An environment value, or empty when unset; relative paths are not trusted.
std::filesystem::path absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

} // namespace

std::filesystem::path SettingsFolder::find()
{
    if (const std::filesystem::path chosen = absoluteVariable(overrideVariable); !chosen.empty())
        return chosen;
    if (const std::filesystem::path config = absoluteVariable("XDG_CONFIG_HOME"); !config.empty())
        return config / "birdivane";
    if (const std::filesystem::path home = absoluteVariable("HOME"); !home.empty())
        return home / ".config" / "birdivane";
    return {};
}

std::filesystem::path UserDataFolder::find()
{
    if (const std::filesystem::path chosen = absoluteVariable(overrideVariable); !chosen.empty())
        return chosen;
    if (const std::filesystem::path data = absoluteVariable("XDG_DATA_HOME"); !data.empty())
        return data / "birdivane";
    if (const std::filesystem::path home = absoluteVariable("HOME"); !home.empty())
        return home / ".local" / "share" / "birdivane";
    return {};
}

} // namespace Quarnel
