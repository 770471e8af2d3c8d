#pragma once

#include <cstdint>
#include <string>

namespace Quarnel
{

// How reading a number out of map text went.
enum class NumberFault
{
    None,
    NotANumber, // the text does not begin with a number
    OutOfRange, // the number does not fit the type
    NotFinite   // "nan" or "inf": never allowed near a position
};

// Reads a whole number the lenient way map files need: leading white space, a sign,
// digits, and anything after them ignored ("7.5" gives 7, "-3.7" gives -3), so maps whose
// editor wrote a fraction or a unit still load.
NumberFault readLeadingInt(const std::string& text, int& value);

// Reads a decimal number the same way ("2.5px" gives 2.5); nan and infinity are refused.
NumberFault readLeadingFloat(const std::string& text, float& value);

// Reads a whole text of decimal digits as an unsigned 32-bit number (a tile number with
// the editor's flip bits); anything else in the text is refused.
bool readUnsigned32(const char* begin, const char* end, std::uint32_t& value);

// A short reason for a fault, to follow a quoted value in a message.
std::string describeNumberFault(NumberFault fault, bool wholeNumber);

} // namespace Quarnel
