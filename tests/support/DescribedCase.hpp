#pragma once

#include <cctype>
#include <string>

// A parameterised test's name made from a case's description: letters and digits kept,
// everything else '_', as GoogleTest wants its names.
template <class Info>
std::string describedCaseName(const Info& info)
{
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
