#pragma once

#include <string>

namespace Birdivane
{

// The online session's words in the language in force. The session and the network carry
// them in English (a refusal's reason comes from the host as its text), so the panels
// show the ones the game knows in the player's language; a text it does not know (a newer
// host's) is shown as it came.
class OnlineWords
{
public:
    // Why joining was refused, a session ended or the network could not be used.
    static std::string reason(const std::string& english);

    // One of the host's notes: who joined, who was refused and why, who left.
    static std::string note(const std::string& english);
};

} // namespace Birdivane
