#pragma once

#include <iosfwd>
#include <string>

namespace Birdivane
{

// `--verify-replay FILE`: plays the recorded match again without a window, display or
// sound, as fast as it can, and prints its final standings and whether every recorded
// check of the match's state agreed. Its status is 0 only when every one did.
class ReplayCheckCommand
{
public:
    // Reads the file (a path from the caller's folder), plays it from the courses under
    // `courseFolder` (ending in a slash), and prints to `out` (the standings) and `err`
    // (why it could not play, or where the match went another way).
    static int run(const std::string& file, const std::string& courseFolder, std::ostream& out, std::ostream& err);
};

} // namespace Birdivane
