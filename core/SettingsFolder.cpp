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

// The folder an override variable names, else the XDG variable's folder, else the
// sub-path of the home folder the XDG rules give for it; empty when none is known.
std::filesystem::path userFolder(const char* override, const char* xdgVariable, const char* homeSub)
{
    if (const std::filesystem::path chosen = absoluteVariable(override); !chosen.empty())
        return chosen;
    if (const std::filesystem::path xdg = absoluteVariable(xdgVariable); !xdg.empty())
        return xdg / "birdivane";
    if (const std::filesystem::path home = absoluteVariable("HOME"); !home.empty())
        return home / homeSub / "birdivane";
    return {};
}

} // namespace

std::filesystem::path SettingsFolder::find()
{
    return userFolder(overrideVariable, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path UserDataFolder::find()
{
    return userFolder(overrideVariable, "XDG_DATA_HOME", ".local/share");
}

} // namespace Quarnel
