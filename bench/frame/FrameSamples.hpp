#pragma once

#include <cstddef>
#include <vector>

// The measured lengths of one kind of frame, in milliseconds.
class FrameSamples
{
public:
    // Records one frame's length.
    void add(double milliseconds) { samples.push_back(milliseconds); }

    // The middle length (0 when nothing was recorded).
    double median() const { return percentile(0.5); }

    // The length that 90 % of the frames do not exceed.
    double p90() const { return percentile(0.9); }

    // The length at a fraction (0 to 1) of the sorted lengths, nearest rank.
    double percentile(double fraction) const;

    // The mean length (0 when nothing was recorded): the whole cost, rare long frames included.
    double mean() const;

    // Number of frames recorded.
    std::size_t count() const { return samples.size(); }

    // Adds every frame of another set.
    void append(const FrameSamples& other);

private:
    std::vector<double> samples;
};
