#pragma once

#include "game/courses/CourseCatalog.hpp"
#include "game/online/OnlineSession.hpp"

#include <cstdint>
#include <string>

namespace Birdivane
{

// What this machine brings to an online match, from the menu's choices: the game's
// version, the player's name, the seats the play panel has on, and the courses of its
// catalogue, which the network names by their catalogue names.
class OnlineSetup
{
public:
    // The settings a session of this machine starts with; the catalogue answers
    // hasCourse, so it must outlive the session's lobby. A joiner names the `host` it joins,
    // which a course received from it is shown as coming from.
    static SessionSettings settingsFor(CourseCatalog& courses, const std::string& host = "");

    // Reads every course of the catalogue, waiting for its worker: the network names
    // courses by the names only a read course has. Asked as the menu opens (--host,
    // --join), the few files may still be being read.
    static void readAll(CourseCatalog& courses);

    // The playable course of that catalogue name, or null (every course is read first).
    static const CourseCatalog::Course* courseNamed(CourseCatalog& courses, const std::string& name);

    // The playable course of that catalogue name and content hash, or null.
    static const CourseCatalog::Course* courseWith(CourseCatalog& courses, const std::string& name,
                                                   std::uint64_t hash);

    // The content hash of a course's file; false when it cannot be read.
    static bool hashOf(const CourseCatalog& courses, const CourseCatalog::Course& course, std::uint64_t& hash);

    // The name other machines know this one by: its host name, else "Birdivane".
    static std::string machineName();
};

} // namespace Birdivane
