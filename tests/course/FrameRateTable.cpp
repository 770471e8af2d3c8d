#include "FrameRateTable.hpp"

const std::vector<FrameRate>& frameRateTable()
{
    static const std::vector<FrameRate> rates = {
        {"5 fps", {1.f / 5.f}},
        {"10 fps", {1.f / 10.f}},
        {"30 fps", {1.f / 30.f}},
        {"60 fps", {1.f / 60.f}},
        {"144 fps", {1.f / 144.f}},
        {"1000 fps", {1.f / 1000.f}},
        // A busy machine: short and long frames mixed, one second per round.
        {"irregular", {0.001f, 0.012f, 0.2f, 0.05f, 0.137f, 0.1f, 0.25f, 0.25f}},
    };
    return rates;
}

const FrameRate& referenceFrameRate()
{
    return frameRateTable()[3];
}
