/*
 * These tests check how the sound manager turns volume levels into the volume of real sounds, and
 * how it stores sounds by key in separate categories. A sound's volume is 100 times the square of
 * master times category, both taken as fractions of 100, and it is applied when a level changes
 * and when a sound is first added. The fixture loads its buffers before adding the keys that use
 * them. The manager is a singleton whose levels the fixture does not reset, so tests expecting the
 * starting volume of 16 need levels that no earlier test has changed.
 */
#include "engine/AssetManager.hpp"
#include "engine/SoundManager.hpp"
#include "tests/engine/TempFolder.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using Quarnel::AssetManager;
using Quarnel::SoundManager;

namespace
{

// Volumes are read back from the real sounds (OpenAL, null driver in the tests), which
// store them as gains; a thousandth is well below anything a player could hear.
constexpr float tolerance = 1e-3f;

// The sound manager with one music ("menuMusic") and one effect ("click") added, both
// playing real buffers made by the test.
class Sounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AssetManager& assets = AssetManager::getInstance();
        // Loading comes before adding, because a key without a loaded buffer gets the default
        // sound and the buffer checks below would fail. The files are needed only for loading.
        ASSERT_TRUE(assets.loadSoundBuffer("menuMusic", temp.sound("music.wav", 4410)));
        ASSERT_TRUE(assets.loadSoundBuffer("click", temp.sound("click.wav", 441)));
        sounds.addMusic("menuMusic");
        sounds.addSound("click");
    }

    float musicVolume() { return sounds.getMusic("menuMusic").getVolume(); }
    float clickVolume() { return sounds.getSound("click").getVolume(); }

    TempFolder temp;
    SoundManager& sounds = SoundManager::getInstance();
};

TEST_F(Sounds, StartAtSixteenAndPlayTheirOwnBuffers)
{
    // 16 is the square of 0.4 on a scale of 100, which matches a master of 40 with the category at
    // 100.
    EXPECT_NEAR(musicVolume(), 16.f, tolerance);
    EXPECT_NEAR(clickVolume(), 16.f, tolerance);
    // Addresses are compared, so the sound must use the asset manager's own buffer and not an
    // equal copy.
    EXPECT_EQ(sounds.getSound("click").getBuffer(), &AssetManager::getInstance().getSoundBuffer("click"));
    EXPECT_EQ(sounds.getMusic("menuMusic").getBuffer(), &AssetManager::getInstance().getSoundBuffer("menuMusic"));
}

TEST_F(Sounds, FollowTheSquareOfMasterTimesCategory)
{
    struct Case
    {
        float master, music, effects, musicVolume, effectVolume;
    };
    // Third row as an example: 0.5 x 0.5 = 0.25, squared 0.0625, so music plays at 6.25; effects
    // give 0.5 x 0.2 = 0.1, squared 0.01, so 1.
    const Case cases[] = {
        {100, 50, 100, 25, 100},
        {40, 100, 100, 16, 16},
        {50, 50, 20, 6.25f, 1},
        {100, 0, 100, 0, 100},
        {0, 100, 100, 0, 0},
    };
    for (const Case& c : cases)
    {
        sounds.setMasterVolume(c.master);
        sounds.setMusicVolume(c.music);
        sounds.setSoundVolume(c.effects);
        SCOPED_TRACE("master " + std::to_string(c.master) + ", music " + std::to_string(c.music) + ", effects " +
                     std::to_string(c.effects));
        EXPECT_NEAR(musicVolume(), c.musicVolume, tolerance);
        EXPECT_NEAR(clickVolume(), c.effectVolume, tolerance);
    }
}

TEST_F(Sounds, MasterZeroSilencesAndTheLevelsComeBack)
{
    sounds.setMasterVolume(100);
    sounds.setMusicVolume(50);

    sounds.setMasterVolume(0);
    EXPECT_NEAR(musicVolume(), 0.f, tolerance);
    EXPECT_NEAR(clickVolume(), 0.f, tolerance);
    // The category levels must survive a master of zero, since the volumes are worked out again
    // from them. Scaling the current volume instead could never bring it back from zero.
    EXPECT_EQ(sounds.getMusicVolume(), 50.f);
    EXPECT_EQ(sounds.getSoundVolume(), 100.f);

    sounds.setMasterVolume(100);
    EXPECT_NEAR(musicVolume(), 25.f, tolerance);
    EXPECT_NEAR(clickVolume(), 100.f, tolerance);
}

TEST_F(Sounds, ASoundAddedLaterTakesTheCurrentLevel)
{
    // The levels are set before the sound exists, so the 6.25 can only have been applied by
    // addSound.
    sounds.setMasterVolume(50);
    sounds.setSoundVolume(50);
    sounds.addSound("plank1");
    EXPECT_NEAR(sounds.getSound("plank1").getVolume(), 6.25f, tolerance);
    // A key that was never loaded plays the default sound.
    EXPECT_EQ(sounds.getSound("plank1").getBuffer(), &AssetManager::getInstance().getSoundBuffer("neverLoaded"));
}

TEST_F(Sounds, AddingAKeyTwiceKeepsTheFirstSoundUntouched)
{
    sf::Sound& first = sounds.getSound("click");
    // 70 differs from what the current levels would give, so a second add that applied them again
    // or replaced the sound would be noticed.
    first.setVolume(70.f);
    sounds.addSound("click");
    EXPECT_EQ(&sounds.getSound("click"), &first);
    EXPECT_NEAR(first.getVolume(), 70.f, tolerance) << "the second add does not re-apply the level";

    sf::Sound& music = sounds.getMusic("menuMusic");
    music.setVolume(70.f);
    sounds.addMusic("menuMusic");
    EXPECT_EQ(&sounds.getMusic("menuMusic"), &music);
    EXPECT_NEAR(music.getVolume(), 70.f, tolerance);
}

TEST_F(Sounds, KeysNeverAddedThrowAndCategoriesAreSeparate)
{
    // Each category has its own keys: "click" exists only as an effect and "menuMusic" only as
    // music, so asking the other category throws just as an unknown key does.
    EXPECT_THROW(sounds.getSound("plank1"), std::out_of_range);
    EXPECT_THROW(sounds.getMusic("click"), std::out_of_range);
    EXPECT_THROW(sounds.getSound("menuMusic"), std::out_of_range);
    EXPECT_FALSE(sounds.hasSound("menuMusic"));
    EXPECT_TRUE(sounds.hasSound("click"));
}

TEST_F(Sounds, TheExtraLevelDrivesTheAmbienceOnly)
{
    ASSERT_TRUE(AssetManager::getInstance().loadSoundBuffer("birdsong", temp.sound("birds.wav", 4410)));
    sounds.addExtraSound("birdsong");
    EXPECT_NEAR(sounds.getExtraSound("birdsong").getVolume(), 16.f, tolerance);
    EXPECT_TRUE(sounds.hasExtraSound("birdsong"));
    EXPECT_FALSE(sounds.hasSound("birdsong"));
    EXPECT_THROW(sounds.getExtraSound("click"), std::out_of_range);

    sounds.setExtraVolume(50);
    EXPECT_EQ(sounds.getExtraVolume(), 50.f);
    // With the starting master, 0.4 x 0.5 = 0.2, squared 0.04, so 4, while music and effects stay
    // at 16.
    EXPECT_NEAR(sounds.getExtraSound("birdsong").getVolume(), 4.f, tolerance);
    EXPECT_NEAR(musicVolume(), 16.f, tolerance);
    EXPECT_NEAR(clickVolume(), 16.f, tolerance);
    // Puts the level back because the manager outlives this test.
    sounds.setExtraVolume(100);
}

} // namespace
