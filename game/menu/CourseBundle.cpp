/*
 * Collects a course's files for sending and stores a received course on disk. gather reads the map
 * once to learn which tilesets and pictures it needs, checks names and sizes, and only then loads
 * the bytes, with the map first. keep relies on that order: it checks the first file against the
 * hash, writes everything to a temporary folder, runs the course check there and renames the
 * folder to its final name at the end. A course that fails on the way therefore does not appear
 * under its final name.
 */
#include "game/menu/CourseBundle.hpp"

#include "game/courses/CourseCatalog.hpp"
#include "game/courses/CourseReading.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/words/ShownText.hpp"
#include "gui/OutsideFile.hpp"
#include "map/AssetPath.hpp"
#include "map/ImagePictureSource.hpp"
#include "map/MapError.hpp"
#include "map/MapReader.hpp"
#include "map/TmxMap.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Birdivane
{

namespace
{

// Decodes pictures as the map checker does and notes every file the map asks for.
class NotingPictures : public Quarnel::PictureSource
{
public:
    bool load(const std::string& key, const std::string& path) override
    {
        // Noted before decoding, so the list also has pictures that fail to load.
        paths.push_back(path);
        return inner.load(key, path);
    }
    bool has(const std::string& key) const override { return inner.has(key); }
    sf::Vector2u getSize(const std::string& key) const override { return inner.getSize(key); }
    void makeTransparent(const std::string& key, sf::Color colour) override { inner.makeTransparent(key, colour); }
    std::string failure(const std::string& path) const override { return inner.failure(path); }

    std::vector<std::string> paths;

private:
    Quarnel::ImagePictureSource inner{Quarnel::ImagePictureSource::DecoderMessages::LeftAlone};
};

// Keeps the order of first mention and skips repeats, so a picture used by two tilesets is sent
// once and the map stays at the front.
void addOnce(std::vector<std::string>& paths, const std::string& path)
{
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

} // namespace

bool CourseBundle::gather(const std::string& folder, const std::string& file, CourseFiles& files, std::string& fault)
{
    std::vector<std::string> paths{file};
    try
    {
        NotingPictures pictures;
        const Quarnel::MapBlueprint blueprint = Quarnel::MapReader(folder, pictures).read(file, {});
        for (const Quarnel::TmxTileset& tileset : blueprint.map->tilesets)
        {
            // A tileset written inside the map has an empty source and so no file of its own.
            // Other sources are resolved from the map's folder, not from the asset folder.
            std::string resolved;
            if (!tileset.source.empty() &&
                Quarnel::AssetPath::resolve(Quarnel::AssetPath::folderOf(file), tileset.source, resolved, fault))
                addOnce(paths, resolved);
        }
        // The pictures' paths begin with the asset folder, which is cut off: with folder "a/",
        // "a/img/b.png" becomes "img/b.png". Paths that begin otherwise are left out.
        for (const std::string& path : pictures.paths)
            if (path.compare(0, folder.size(), folder) == 0)
                addOnce(paths, path.substr(folder.size()));
    }
    catch (const Quarnel::MapError& error)
    {
        fault = error.what();
        return false;
    }
    std::vector<std::uint64_t> sizes;
    for (const std::string& path : paths)
    {
        if (!CourseFiles::isPlainPath(path))
        {
            fault = "its file \"" + ShownText::oneLine(path, 60) +
                    "\" has a name other machines do not take (letters, digits, spaces, '.', '_', '-' only)";
            return false;
        }
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(folder + path, error);
        if (error)
        {
            fault = "its file " + path + " cannot be read";
            return false;
        }
        sizes.push_back(size);
    }
    // The bounds are told before anything big is read.
    if (!CourseFiles::fitsBounds(sizes, fault))
        return false;
    // Cleared only now, so the earlier failures leave the caller's files untouched. A read that
    // fails below leaves the list partly filled.
    files.files.clear();
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        CourseFiles::File read{paths[i], {}};
        if (!bgui::OutsideFile::read(folder + paths[i], i == 0 ? CourseFiles::mostMapBytes : CourseFiles::mostFileBytes,
                                     read.bytes, fault))
            return false;
        files.files.push_back(std::move(read));
    }
    return true;
}

std::string CourseBundle::folderFor(std::uint64_t hash)
{
    // Sixteen hex digits and the closing zero. Small hashes are padded, so 255 gives
    // "00000000000000ff" and all folder names have one length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string CourseBundle::keep(const std::string& keptFolder, const std::string& name, std::uint64_t hash,
                               const std::string& from, const CourseFiles& files, std::string& keptMap)
{
    // Names and sizes are checked before any folder is made, so a refusal up to the hash test has
    // nothing to clear away.
    std::vector<std::uint64_t> sizes;
    for (const CourseFiles::File& file : files.files)
    {
        if (!CourseFiles::isPlainPath(file.path))
            return "it names a file outside its folder";
        sizes.push_back(file.bytes.size());
    }
    std::string fault;
    if (!CourseFiles::fitsBounds(sizes, fault))
        return fault;
    const CourseFiles::File& map = files.files.front();
    if (ContentHash::of(map.bytes.data(), map.bytes.size()) != hash)
        return "its map is not the one the host offered";
    namespace fs = std::filesystem;
    const fs::path final = fs::path(keptFolder) / folderFor(hash);
    // Lies beside the final folder, so the rename at the end stays within one directory and need
    // not copy files.
    const fs::path incoming = fs::path(keptFolder) / (".incoming-" + folderFor(hash));
    std::error_code error;
    // Clears what an interrupted earlier attempt may have left, which would otherwise mix with the
    // new files.
    fs::remove_all(incoming, error);
    fs::create_directories(incoming, error);
    if (error)
        return "the folder " + incoming.string() + " cannot be made: " + error.message();
    // Uses an error code of its own: whether or not the clearing works, the caller gets the reason
    // it was given.
    const auto giveUp = [&incoming](const std::string& why) {
        std::error_code ignored;
        fs::remove_all(incoming, ignored);
        return why;
    };
    for (const CourseFiles::File& file : files.files)
    {
        const fs::path path = incoming / file.path;
        // A failure here is not tested by itself; the file then cannot be opened, and the test of
        // the stream after writing reports it.
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out)
            return giveUp("the file " + path.string() + " cannot be written");
    }
    // The very check the picker and a match make, on the files as they now lie.
    const CourseReport report = checkCourse(incoming.string() + "/", map.path);
    if (!report.refusal.empty())
        return giveUp(report.refusal);
    if (report.name != name)
        return giveUp("its map calls itself " + report.name + ", not " + name);
    {
        // One line for the map's path and one for the sender, whose name is cut to fit a single
        // line. The block closes the file before the rename, as Windows does not rename a folder
        // with an open file in it.
        std::ofstream note(incoming / CourseCatalog::keptNote);
        note << map.path << '\n' << ShownText::oneLine(from, 60) << '\n';
        if (!note)
            return giveUp("its note cannot be written");
    }
    // A folder cannot be renamed onto one that has files, so an earlier copy of the course goes
    // first.
    fs::remove_all(final, error);
    fs::rename(incoming, final, error);
    if (error)
        return giveUp("the folder " + final.string() + " cannot be made: " + error.message());
    // Set only on success; after a refusal the caller's value is unchanged.
    keptMap = folderFor(hash) + "/" + map.path;
    return "";
}

} // namespace Birdivane
