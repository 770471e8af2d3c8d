#pragma once

#include <string>
#include <vector>

// How the frames of one run follow each other: a steady rate or a busy machine's mix.
struct FrameRate
{
    std::string name;
    std::vector<float> frameTimes; // repeated in turn
};

// The frame rates a match must play alike at: 5, 10, 30, 60, 144 and 1000 frames a
// second, and an irregular mix. Each rate's frames end on every whole second.
const std::vector<FrameRate>& frameRateTable();

// The row the others are compared with: 60 frames a second.
const FrameRate& referenceFrameRate();
