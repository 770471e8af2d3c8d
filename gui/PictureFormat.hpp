#pragma once

#include <string>

namespace bgui
{

// Why the picture whose file begins with `start` is in a format the game cannot decode, told from the start of
// its contents (whatever its name says), or "" when it may be one the decoder reads. The
// decoder's own word for such a file, "not of any known type, or corrupt", sends a map
// maker looking for damage that is not there.
std::string unreadablePictureFormat(const std::string& start);

} // namespace bgui
