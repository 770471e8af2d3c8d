#pragma once

#include "core/Setting.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Quarnel
{

// The settings file: "name = value" lines, read once at start and written again whenever
// a value changes. The settings it knows come as a table, so a new setting is one more
// entry. The file is outside input: a damaged one gives one line on the error stream
// naming the file, the line and the fault, the defaults stand for what could not be
// read, and the damaged file is kept aside as "<file>.damaged" before a fresh one is
// written. Writes go to a temporary file renamed over the old one, so a crash or a full
// disk never leaves half a file. Without a writable folder the game plays on and says
// once that its settings will not be kept.
class SettingsFile
{
public:
    // Settings kept in folder/settings.txt; an empty folder keeps nothing.
    SettingsFile(std::filesystem::path folder, std::vector<Setting> settings, std::vector<SettingsRule> rules = {});

    // Reads the file and applies what it can. A missing file is no fault.
    void load();

    // Applies again, once each, every value in force: the one held for this run, or else
    // the one load left, read or default (after something put the defaults back).
    void applyAgain();

    // Writes the current values when they differ from those last read or written.
    void saveIfChanged();

    // Applies `value` to the named setting for this run only (a start's command line): the
    // file keeps its own value while the setting stays at `value`, and a change made in
    // the game after it is kept as usual. Answers what is wrong, "" when applied.
    std::string holdForThisRun(const std::string& name, const std::string& value);

    // Writes the current values now; false when they cannot be kept.
    bool save();

    // The settings file's path.
    const std::filesystem::path& getPath() const { return path; }

    // The line load wrote about a damaged file (the file, its first fault, how many
    // more, where the damaged copy was kept), for the player to see too; "" when the
    // file was sound.
    const std::string& getDamage() const { return damage; }

    // Whether the settings can be kept (the folder could be made and written).
    bool isWritable() const { return writable; }

    // Files larger than this are not read at all.
    static constexpr std::size_t maxFileSize = 64 * 1024;

    // What a damaged file is renamed to, after the file's own name.
    static constexpr const char* damagedSuffix = ".damaged";

private:
    struct Fault
    {
        std::size_t line;
        std::string what;
    };

    bool readText(std::string& text, std::vector<Fault>& faults) const;
    void readLines(const std::string& text, std::vector<Fault>& faults);
    void checkRules(std::vector<Fault>& faults);
    void reportDamage(const std::vector<Fault>& faults);
    void makeFolder();
    void notKept(const std::string& reason);
    std::vector<std::string> currentValues() const;
    std::string contents() const;

    std::filesystem::path folder;
    std::filesystem::path path;
    std::vector<Setting> settings;
    std::vector<SettingsRule> rules;
    // A setting load took from the file, and the line it stood on.
    struct Accepted
    {
        std::size_t index;
        std::string value;
        std::size_t line;
    };
    std::vector<Accepted> accepted;
    // A setting held for this run: its value in force, and the one the file keeps.
    struct Held
    {
        std::size_t index;
        std::string value;
        std::string kept;
    };
    std::vector<Held> held;
    std::vector<std::string> lastWritten;
    std::vector<std::string> loadedValues;
    bool writable = true;
    bool toldNotKept = false;
    std::string damage;
};

} // namespace Quarnel
