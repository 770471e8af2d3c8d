#pragma once

#include <array>
#include <string>
#include <vector>

namespace Birdivane
{

// The hosts this machine joined last, most recent first, so a player (a pad player
// above all) can join one again without typing. The settings file keeps them.
class RecentHosts
{
public:
    // How many are kept.
    static constexpr std::size_t kept = 5;

    // The game's one list, which the settings file and the join panel share.
    static RecentHosts& getInstance();

    // Puts a joined "host:port" first, taking it out of where it stood before; the oldest
    // falls off when more than `kept` would be kept. Anything but a host:port is ignored.
    void remember(const std::string& hostPort);

    // The kept hosts, most recent first.
    std::vector<std::string> getHosts() const;

    // One place of the list as the settings file has it ("" for none); false, leaving it
    // as it was, when the value is neither empty nor a host:port.
    bool setPlace(std::size_t place, const std::string& hostPort);

    // One place of the list as the settings file writes it ("" for none).
    const std::string& getPlace(std::size_t place) const { return places[place % kept]; }

    // Forgets every host.
    void clear() { places = {}; }

private:
    std::array<std::string, kept> places;
};

} // namespace Birdivane
