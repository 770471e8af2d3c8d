#include "core/SettingsFile.hpp"

#include "gui/OutsideFile.hpp"

#include "core/SettingsFolder.hpp"
#include "core/SpokenText.hpp"

#include <SFML/System/Err.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Quarnel
{

namespace
{

// Longest piece of a hostile line repeated in a message.
constexpr std::size_t quoteLength = 40;

std::string trim(const std::string& text)
{
    const char* blanks = " \t\r\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A piece of the file fit for one line of the error stream: printable and short.
std::string quote(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < quoteLength; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (text.size() > quoteLength)
        shown += "...";
    return "\"" + shown + "\"";
}

// Writes all of text to a new file and flushes it to the disk; "" or the reason it failed.
std::string writeFile(const std::filesystem::path& file, const std::string& text)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    std::size_t written = 0;
    std::string failure;
    while (written < text.size() && failure.empty())
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno != EINTR)
            failure = std::strerror(errno);
        else if (n > 0)
            written += static_cast<std::size_t>(n);
    }
    if (failure.empty() && ::fsync(fd) != 0)
        failure = std::strerror(errno);
    if (::close(fd) != 0 && failure.empty())
        failure = std::strerror(errno);
    return failure;
}

} // namespace

SettingsFile::SettingsFile(std::filesystem::path settingsFolder, std::vector<Setting> table,
                           std::vector<SettingsRule> crossRules)
    : folder(std::move(settingsFolder)), settings(std::move(table)), rules(std::move(crossRules))
{
    if (!folder.empty())
        path = folder / SettingsFolder::fileName;
}

void SettingsFile::load()
{
    accepted.clear();
    makeFolder();
    std::vector<Fault> faults;
    std::string text;
    if (readText(text, faults))
        readLines(text, faults);
    checkRules(faults);
    lastWritten = currentValues();
    loadedValues = lastWritten;
    if (!faults.empty())
    {
        reportDamage(faults);
        save();
    }
}

bool SettingsFile::readText(std::string& text, std::vector<Fault>& faults) const
{
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return false;
    // Only a plain file is opened: a pipe or a device could hang the start or never end.
    std::string fault;
    if (!bgui::OutsideFile::read(path, maxFileSize, text, fault))
    {
        std::error_code kindError;
        if (!std::filesystem::is_regular_file(path, kindError))
            faults.push_back({0, spoken("it is not a plain file")});
        else if (std::filesystem::file_size(path, kindError) > maxFileSize)
            faults.push_back({0, spokenWith(spoken("it is larger than {bytes} bytes, so none of it was read"), "bytes",
                                             std::to_string(maxFileSize))});
        else
            faults.push_back({0, spoken("it cannot be read")});
        text.clear();
        return false;
    }
    // A byte-order mark is what some editors put before UTF-8 text; it is no setting.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return true;
}

void SettingsFile::readLines(const std::string& text, std::vector<Fault>& faults)
{
    std::vector<bool> seen(settings.size(), false);
    std::istringstream lines(text);
    std::string raw;
    for (std::size_t number = 1; std::getline(lines, raw); ++number)
    {
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
        {
            faults.push_back({number, spokenWith(spoken("expected \"name = value\", found {line}"), "line", quote(line))});
            continue;
        }
        const std::string name = trim(line.substr(0, equals));
        const std::string value = trim(line.substr(equals + 1));
        std::size_t index = 0;
        while (index < settings.size() && settings[index].name != name)
            ++index;
        if (index == settings.size())
            faults.push_back({number, spokenWith(spoken("unknown setting {name}"), "name", quote(name))});
        else if (seen[index])
            faults.push_back({number, spokenWith(spoken("{name} is set twice; the first value stands"), "name", name)});
        else if (const std::string fault = settings[index].apply(value); !fault.empty())
            faults.push_back({number, spokenWith(spokenWith(spokenWith(spoken("{name} {fault}, not {value}"), "name", name),
                                                                "fault", fault),
                                                     "value", quote(value))});
        else
        {
            seen[index] = true;
            accepted.push_back({index, value, number});
        }
    }
}

void SettingsFile::checkRules(std::vector<Fault>& faults)
{
    // A few clashes are mended one setting at a time, so only the damaged lines' values
    // fall back; a file with more (or a default that clashes again) has the whole rule's
    // settings put back.
    constexpr int mendedOneByOne = 8;
    for (const SettingsRule& rule : rules)
        for (int mended = 0;; ++mended)
        {
            const SettingsRule::Fault fault = rule.check();
            if (fault.setting.empty())
                break;
            // The file's later line of the two is the damaged one (a value the file did not
            // set was the default, which the file's line clashes with).
            std::size_t line = 0;
            std::string damaged = fault.setting;
            for (const std::string& name : {fault.other, fault.setting})
                for (const Accepted& entry : accepted)
                    if (settings[entry.index].name == name && entry.line >= line)
                    {
                        line = entry.line;
                        damaged = name;
                    }
            if (!rule.repairOne || mended >= mendedOneByOne)
            {
                faults.push_back({line, spokenWith(spoken("{fault}, so every one of them is back to its default"),
                                                   "fault", fault.what)});
                rule.repair();
                break;
            }
            const std::string fellBack =
                spokenWith(spoken("{fault}, so {setting} is back to its default"), "fault", fault.what);
            faults.push_back({line, spokenWith(fellBack, "setting", damaged)});
            rule.repairOne(damaged);
        }
}

void SettingsFile::reportDamage(const std::vector<Fault>& faults)
{
    // The first fault in the file's own order, whichever check found it.
    const Fault& first = *std::min_element(faults.begin(), faults.end(),
                                           [](const Fault& a, const Fault& b) { return a.line < b.line; });
    std::ostringstream line;
    line << path.string() << ": ";
    if (first.line > 0)
        line << spokenWith(spoken("line {number}: "), "number", std::to_string(first.line));
    line << first.what;
    if (faults.size() > 1)
        line << spokenWith(faults.size() == 2 ? spoken(" (and {count} more fault)") : spoken(" (and {count} more faults)"),
                           "count", std::to_string(faults.size() - 1));
    std::filesystem::path aside = path;
    aside += damagedSuffix;
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
    {
        // Never written over: a file that cannot be moved aside stays as it is.
        line << spokenWith(spoken("; the defaults stand for what could not be read, and the file could not be moved "
                                  "aside ({reason}), so settings will not be kept"),
                           "reason", error.message());
        writable = false;
        toldNotKept = true;
    }
    else
        line << spokenWith(spoken("; the defaults stand for what could not be read, and the damaged file is kept as "
                                  "{file}"),
                           "file", aside.string());
    damage = line.str();
    sf::err() << damage << std::endl;
}

void SettingsFile::applyAgain()
{
    // Each setting is put in force once, with the value that holds: a held value is never
    // preceded by the file's. Applying the file's window mode and then the held one made
    // the start open its window, close it and open it again.
    for (std::size_t i = 0; i < settings.size() && i < loadedValues.size(); ++i)
    {
        const std::string* value = &loadedValues[i];
        for (const Held& hold : held)
            if (hold.index == i)
                value = &hold.value;
        settings[i].apply(*value);
    }
}

std::string SettingsFile::holdForThisRun(const std::string& name, const std::string& value)
{
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settings[i].name == name)
        {
            const std::string kept = currentValues()[i];
            if (std::string fault = settings[i].apply(value); !fault.empty())
                return fault;
            held.push_back({i, settings[i].current(), kept});
            return "";
        }
    return "no setting is named " + name;
}

void SettingsFile::saveIfChanged()
{
    if (currentValues() != lastWritten)
        save();
}

bool SettingsFile::save()
{
    // Tried once per change: a failed write is not tried again every frame.
    lastWritten = currentValues();
    if (!writable)
        return false;
    std::filesystem::path temporary = path;
    temporary += ".new-" + std::to_string(::getpid());
    const std::string failure = writeFile(temporary, contents());
    std::error_code error;
    if (failure.empty())
        std::filesystem::rename(temporary, path, error);
    if (failure.empty() && !error)
        return true;
    std::filesystem::remove(temporary, error);
    notKept("cannot write " + path.string() + ": " + (failure.empty() ? error.message() : failure));
    return false;
}

void SettingsFile::makeFolder()
{
    if (folder.empty())
    {
        notKept("there is no home or configuration folder");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        notKept("cannot make the folder " + folder.string() + ": " + error.message());
    else if (::access(folder.c_str(), W_OK) != 0)
        notKept("cannot write in " + folder.string() + ": " + std::strerror(errno));
}

void SettingsFile::notKept(const std::string& reason)
{
    writable = false;
    if (toldNotKept)
        return;
    toldNotKept = true;
    sf::err() << "Settings will not be kept: " << reason << std::endl;
}

std::vector<std::string> SettingsFile::currentValues() const
{
    std::vector<std::string> values;
    values.reserve(settings.size());
    for (const Setting& setting : settings)
        values.push_back(setting.current());
    // A value held for this run is not the player's choice: the file keeps its own.
    for (const Held& hold : held)
        if (values[hold.index] == hold.value)
            values[hold.index] = hold.kept;
    return values;
}

std::string SettingsFile::contents() const
{
    std::string text = "# Birdivane's settings, written by the game whenever one changes.\n"
                       "# One \"name = value\" a line; delete this file to go back to every default.\n";
    const std::vector<std::string> values = currentValues();
    for (std::size_t i = 0; i < settings.size(); ++i)
        text += settings[i].name + " = " + values[i] + "\n";
    return text;
}

} // namespace Quarnel
