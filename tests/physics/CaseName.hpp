#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names the tests of a table of cases after each case's `what`, with everything but
// letters and digits turned into underscores, as test names require.
struct CaseName
{
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};
