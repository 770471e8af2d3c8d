// The game's sounds as the player hears them: each is played by the game's sound code in
// a probe process whose OpenAL mix is written to a wave file, and the recording is
// measured. Every event is audible, and every volume slider, the fourth (ambience)
// included, changes what is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Loudness of the left and right channels of a recording (16-bit stereo): the peak
// sample, which scales with the volume and does not depend on how much silence the
// recording holds around the sound.
struct Loudness
{
    double left = 0.0;
    double right = 0.0;
    double both() const { return std::max(left, right); }
};

// Master, music, effects and extra levels, as the four sliders set them.
struct Levels
{
    float master, music, effects, extra;
};

const Levels defaults{40.f, 100.f, 100.f, 100.f};

std::uint32_t readLittle(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Plays `event` in the probe at `levels` and measures the recording.
Loudness record(const std::string& event, const Levels& levels, const std::string& extraArgument = "")
{
    const fs::path folder = fs::temp_directory_path() / ("birdivane-sound-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path wave = folder / "mix.wav";
    const fs::path conf = folder / "alsoft.conf";
    fs::remove(wave);
    {
        std::ofstream out(conf);
        out << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
               "[wave]\nfile = "
            << wave.string() << "\n";
    }
    const std::string command = "ALSOFT_DRIVERS=wave ALSOFT_CONF=\"" + conf.string() + "\" \"" + SOUND_PROBE +
                                "\" " + event + " " + std::to_string(levels.master) + " " +
                                std::to_string(levels.music) + " " + std::to_string(levels.effects) + " " +
                                std::to_string(levels.extra) + " " + extraArgument + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream file(wave, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    fs::remove_all(folder);
    Loudness loudness;
    // The samples follow the "data" chunk's header; its size is not trusted, the file's end is.
    const std::size_t data = bytes.find("data");
    EXPECT_NE(data, std::string::npos) << "no wave data recorded for " << event;
    if (data == std::string::npos)
        return loudness;
    std::size_t frames = 0;
    for (std::size_t at = data + 8; at + 4 <= bytes.size(); at += 4, ++frames)
    {
        const double l = static_cast<std::int16_t>(readLittle(bytes, at, 2));
        const double r = static_cast<std::int16_t>(readLittle(bytes, at + 2, 2));
        loudness.left = std::max(loudness.left, std::abs(l));
        loudness.right = std::max(loudness.right, std::abs(r));
    }
    EXPECT_GT(frames, 0u) << event;
    return loudness;
}

struct SoundCase
{
    const char* event;
    // The slider whose category the sound belongs to.
    float Levels::*slider;
};

const SoundCase soundCases[] = {
    {"shot", &Levels::effects},       {"splash", &Levels::effects},   {"pointTick", &Levels::effects},
    {"lastSeconds", &Levels::effects}, {"whistle", &Levels::effects},  {"fanfare", &Levels::music},
    {"music", &Levels::music},        {"birdsong", &Levels::extra},   {"engine", &Levels::extra},
};

void PrintTo(const SoundCase& c, std::ostream* out)
{
    *out << c.event;
}

// Something clearly above the recorder's silence.
constexpr double audible = 300.0;

class EverySound : public ::testing::TestWithParam<SoundCase>
{
};

} // namespace

TEST_P(EverySound, IsHeardAndFollowsItsSliderAndTheMaster)
{
    const SoundCase& c = GetParam();
    const double full = record(c.event, defaults).both();
    EXPECT_GT(full, audible) << "not heard";

    Levels half = defaults;
    half.*c.slider = 50.f;
    const double halved = record(c.event, half).both();
    EXPECT_LT(halved, full * 0.6) << "its own slider at half";
    EXPECT_GT(halved, 0.0) << "its own slider at half";

    Levels off = defaults;
    off.*c.slider = 0.f;
    // Silence: nothing above the recorder's one-step dither.
    EXPECT_LE(record(c.event, off).both(), 2.0) << "its own slider at zero";

    Levels quietMaster = defaults;
    quietMaster.master = 20.f;
    EXPECT_LT(record(c.event, quietMaster).both(), full * 0.6) << "the master slider";
}

INSTANTIATE_TEST_SUITE_P(SoundRecording, EverySound, ::testing::ValuesIn(soundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.event); });

TEST(SoundRecording, AStrongShotIsLouderThanATap)
{
    EXPECT_GT(record("shot", defaults).both(), record("softShot", defaults).both() * 1.5);
}

TEST(SoundRecording, TheEngineIsHeardFromTheCarsSide)
{
    const Loudness left = record("engine", defaults, "100");
    const Loudness right = record("engine", defaults, "1820");
    EXPECT_GT(left.left, left.right * 1.5);
    EXPECT_GT(right.right, right.left * 1.5);
}
