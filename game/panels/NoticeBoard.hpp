#pragma once

#include <string>

namespace Birdivane
{

// A word for the main menu's banner from a screen that sends the player back to it (the
// playing screen whose course was refused) or from the start-up (a damaged settings
// file). The menu takes it when it opens, so no screen needs to know the menu's.
class NoticeBoard
{
public:
    static NoticeBoard& getInstance();

    // Leaves a message; a later one replaces it.
    void post(const std::string& message) { waiting = message; }

    // The message left since the last take ("" when none), and clears it.
    std::string take();

private:
    std::string waiting;
};

} // namespace Birdivane
