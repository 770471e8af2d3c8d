/*
 * Tells an installed copy from a build tree by looking for one marker file at fixed places
 * relative to the executable. Both lookups try the installed layout first, so data and
 * translations come from the same copy. The process's own path comes from the /proc/self/exe link,
 * and only enter changes any state.
 */
#include "core/DataFolder.hpp"

#include <system_error>

namespace Quarnel
{

std::filesystem::path DataFolder::forExecutable(const std::filesystem::path& executable)
{
    // Passed so that a path that cannot be examined counts as a missing marker instead of
    // throwing.
    std::error_code error;
    const std::filesystem::path binFolder = executable.parent_path();
    const std::filesystem::path installed = binFolder.parent_path() / installedData;
    // Any folder beside "assets" would do; "assets" itself is sure to be there.
    if (std::filesystem::is_regular_file(installed / marker, error))
        return installed / "assets";
    // For /src/build/birdivane the marker is sought under /src and /src/build is returned, from
    // where ../assets leads to /src/assets.
    if (std::filesystem::is_regular_file(binFolder.parent_path() / marker, error))
        return binFolder;
    return {};
}

std::filesystem::path DataFolder::catalogueFolder(const std::filesystem::path& executable)
{
    std::error_code error;
    const std::filesystem::path binFolder = executable.parent_path();
    const std::filesystem::path prefix = binFolder.parent_path();
    if (std::filesystem::is_regular_file(prefix / installedData / marker, error))
        return prefix / "share" / "locale";
    if (std::filesystem::is_regular_file(prefix / marker, error) && std::filesystem::is_directory(binFolder / "locale", error))
        return binFolder / "locale";
    return {};
}

std::filesystem::path DataFolder::runningCatalogueFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : catalogueFolder(executable);
}

bool DataFolder::enter()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return false;
    const std::filesystem::path folder = forExecutable(executable);
    if (folder.empty())
        return false;
    // This moves the whole process, so relative paths used afterwards resolve from the new folder.
    std::filesystem::current_path(folder, error);
    return !error;
}

} // namespace Quarnel
