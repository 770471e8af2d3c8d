#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
struct Sound
{
    const char* path;
    float maxSeconds; // effects are short; loops are a few bars
    bool loop;
};

const Sound sounds[] = {
    {"../assets/sounds/default.ogg", 0.5f, false},
    {"../assets/sounds/impactWood_light_001.ogg", 0.3f, false},
    {"../assets/sounds/impactPlank_medium_000.ogg", 0.6f, false},
    {"../assets/sounds/impactPlank_medium_001.ogg", 0.6f, false},
    {"../assets/sounds/impactPlank_medium_002.ogg", 0.6f, false},
    {"../assets/sounds/impactPlank_medium_003.ogg", 0.6f, false},
    {"../assets/sounds/shot.ogg", 0.4f, false},
    {"../assets/sounds/splash.ogg", 1.f, false},
    {"../assets/sounds/pointTick.ogg", 0.1f, false},
    {"../assets/sounds/lastSeconds.ogg", 0.3f, false},
    {"../assets/sounds/whistle.ogg", 1.5f, false},
    {"../assets/sounds/fanfare.ogg", 6.f, false},
    {"../assets/sounds/POL-change-short.wav", 10.f, true},
    {"../assets/sounds/POL-we-rock-short.wav", 10.f, true},
    {"../assets/sounds/birdsong.ogg", 10.f, true},
    {"../assets/sounds/carEngine.ogg", 10.f, true},
};

std::vector<int> samplesOf(const sf::SoundBuffer& buffer)
{
    return std::vector<int>(buffer.getSamples(), buffer.getSamples() + buffer.getSampleCount());
}
} // namespace

// Every sound loads, has something to hear, never reaches full scale (no clipping) and is
// as short as its use needs.
TEST(SoundAssets, EverySoundLoadsIsAudibleAndDoesNotClip)
{
    for (const Sound& s : sounds)
    {
        SCOPED_TRACE(s.path);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(s.path));
        const std::vector<int> samples = samplesOf(buffer);
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(buffer.getChannelCount(), 1u);
        const float seconds = static_cast<float>(samples.size()) / static_cast<float>(buffer.getSampleRate());
        EXPECT_LE(seconds, s.maxSeconds);
        double energy = 0.0;
        int peak = 0;
        for (int v : samples)
        {
            energy += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(v));
        }
        const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
        EXPECT_GT(rms, 300.0) << "too quiet to hear";
        EXPECT_LT(peak, 32000) << "reaches full scale";
    }
}

// The music and ambience loops restart without a click: the last sample leads into the first as
// any sample leads into the next, in value and in slope, and they fit in 400 KB.
TEST(SoundAssets, MusicLoopsJoinSeamlesslyAndStaySmall)
{
    for (const Sound& s : sounds)
    {
        if (!s.loop)
            continue;
        SCOPED_TRACE(s.path);
        EXPECT_LT(std::filesystem::file_size(s.path), 400u * 1024u);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(s.path));
        const std::vector<int> x = samplesOf(buffer);
        ASSERT_GT(x.size(), 3u);
        EXPECT_GE(static_cast<float>(x.size()) / static_cast<float>(buffer.getSampleRate()), 4.f);
        // How far one sample usually moves from the last: the 90th percentile of all steps.
        std::vector<int> steps;
        for (std::size_t i = 1; i < x.size(); ++i)
            steps.push_back(std::abs(x[i] - x[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        const int usual = steps[steps.size() * 9 / 10];
        const std::size_t n = x.size();
        const int seamStep = x[0] - x[n - 1];
        const int previousStep = x[n - 1] - x[n - 2];
        EXPECT_LE(std::abs(seamStep), usual);
        EXPECT_LE(std::abs(seamStep - previousStep), usual);
    }
}

// The four plank knocks are told apart by ear: no two are the same recording.
TEST(SoundAssets, PlankKnocksAreDistinct)
{
    std::vector<std::vector<int>> knocks;
    for (int k = 0; k < 4; ++k)
    {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile("../assets/sounds/impactPlank_medium_00" + std::to_string(k) + ".ogg"));
        knocks.push_back(samplesOf(buffer));
    }
    for (std::size_t a = 0; a < knocks.size(); ++a)
        for (std::size_t b = a + 1; b < knocks.size(); ++b)
            EXPECT_NE(knocks[a], knocks[b]) << a << " and " << b;
}
