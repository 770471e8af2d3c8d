#pragma once

#include <string>
#include <vector>

namespace Quarnel
{

// The set of valid tags. Tags are case-insensitive: they are stored and compared in
// their upper-case form.
class TagManager
{
public:
    // The one tag list of the program, created on first use.
    static TagManager& getInstance();

    // Adds a tag; false when its upper-case form is already registered.
    bool registerTag(const std::string& name);

    // The registered upper-case form of a name, or "" when it is not registered.
    std::string getTag(const std::string& name) const;

private:
    TagManager() = default;

    std::vector<std::string> tags;
};

} // namespace Quarnel
