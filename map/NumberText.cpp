/*
 * Turns number text from maps into values without throwing. Each reader reports success or failure
 * and writes its output argument only on success, so a caller's earlier value survives a bad text.
 * The lenient readers stop at the first character that cannot continue the number, where the tile
 * number reader refuses the text.
 */
#include "map/NumberText.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Quarnel
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

NumberFault readLeadingInt(const std::string& text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return NumberFault::NotANumber;

    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping here keeps a long run of digits from overflowing magnitude. The extra 1 lets
        // 2147483648 through for "-2147483648"; without the minus, the check after the loop
        // refuses it.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return NumberFault::OutOfRange;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return NumberFault::OutOfRange;
    value = static_cast<int>(signedValue);
    return NumberFault::None;
}

NumberFault readLeadingFloat(const std::string& text, float& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtof does not clear errno on success, so an old ERANGE would make "inf" count as
    // OutOfRange.
    errno = 0;
    const float read = std::strtof(begin, &end);
    if (end == begin)
        return NumberFault::NotANumber;
    // "1e99" overflows to infinity and sets ERANGE, while "inf" and "nan" are read without an
    // error.
    if (!std::isfinite(read))
        return errno == ERANGE ? NumberFault::OutOfRange : NumberFault::NotFinite;
    // A result too small for a float comes back as a tiny number or 0, which is what
    // the map meant closely enough.
    value = read;
    return NumberFault::None;
}

bool readUnsigned32(const char* begin, const char* end, std::uint32_t& value)
{
    if (begin == end)
        return false;
    std::uint64_t read = 0;
    for (const char* p = begin; p != end; ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
        read = read * 10 + static_cast<std::uint64_t>(*p - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow: 4294967295 passes,
        // 4294967296 does not.
        if (read > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<std::uint32_t>(read);
    return true;
}

std::string describeNumberFault(NumberFault fault, bool wholeNumber)
{
    switch (fault)
    {
    case NumberFault::NotANumber:
        return wholeNumber ? "is not a whole number" : "is not a number";
    case NumberFault::OutOfRange:
        return "is out of range";
    case NumberFault::NotFinite:
        return "is not a finite number";
    case NumberFault::None:
        break;
    }
    return "is fine";
}

} // namespace Quarnel
