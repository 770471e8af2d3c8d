#pragma once

#include "game/replay/MatchRecord.hpp"

#include <string>

// What `birdivane --verify-replay` said of a record, run with no display at all.
struct VerifyRun
{
    int status = -1; // -1: it did not end by itself (a crash, an abort)
    std::string out;
    std::string err;
};

// Saves the record to a file of its own and runs the real game's --verify-replay on it
// with DISPLAY unset, so nothing that needs a window, a texture or a font can pass; with a
// data folder, the player's own courses are looked for there.
VerifyRun verifyWithoutDisplay(const Birdivane::MatchRecord& record, const std::string& dataFolder = "");
