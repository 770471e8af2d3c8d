#pragma once

#include "game/online/DropCounts.hpp"
#include "game/online/NetMessage.hpp"

#include <cstddef>
#include <vector>

namespace Birdivane
{

// Messages as bytes, and back. The first byte is the kind; the rest is read through the
// bounded ByteCursor, and everything a message says is checked against what the game
// knows (seats, machines, bits, the steps an actions message may span, plain course
// names) before a message is handed on. The start message carries the match's record
// header in the replay file's own encoding, so every machine keeps the same record.
class MessageCodec
{
public:
    // The message's bytes.
    static std::vector<unsigned char> encode(const NetMessage& message);

    // Reads one message from bytes; on a fault leaves the message alone, sets why and
    // returns false.
    static bool decode(const unsigned char* data, std::size_t size, NetMessage& message, DropCounts::Reason& why);
};

} // namespace Birdivane
