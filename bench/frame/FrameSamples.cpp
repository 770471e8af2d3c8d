/*
 * Computes each statistic afresh from the samples; percentile sorts a copy, so recording order
 * stays.
 */
#include "FrameSamples.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

double FrameSamples::percentile(double fraction) const
{
    if (samples.empty())
        return 0.0;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // Four samples at 0.5 give rank 2, index 1: the lower middle one.
    const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
    // Without the minimum of 1, fraction 0 would wrap the unsigned index.
    const std::size_t index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

void FrameSamples::append(const FrameSamples& other)
{
    samples.insert(samples.end(), other.samples.begin(), other.samples.end());
}

double FrameSamples::mean() const
{
    if (samples.empty())
        return 0.0;
    // Starting from an integer 0 would truncate the running sum.
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}
