/*
 * Checks how AssetManager stores and hands out textures, fonts and sound buffers, running one set
 * of tests over three kinds that share the same static functions. Each test loads files through
 * its kind, then compares the addresses of what comes back to tell a stored asset from the
 * default, and fingerprints to tell two files apart. The manager is a single shared instance and
 * two of the tests use the same "key", so each of them needs to start with that key not loaded.
 */
#include "engine/AssetManager.hpp"
#include "tests/engine/TempFolder.hpp"

#include <gtest/gtest.h>

using Quarnel::AssetManager;

namespace
{

// The three kinds of asset behave alike; each kind says how to load it, how to fetch
// it, and what tells two of its files apart. Pictures and sounds are made in a temp
// folder; fonts come from the game's fonts folder, which the set-up fills.
struct TextureKind
{
    using Asset = sf::Texture;
    static bool load(const std::string& key, const std::string& path)
    {
        return AssetManager::getInstance().loadTexture(key, path);
    }
    static const Asset& get(const std::string& key) { return AssetManager::getInstance().getTexture(key); }
    // The width is enough to tell the pictures apart, 3 against 5, but the default picture must
    // not be 3 wide either, or the first file would look like the fallback.
    static std::string fingerprint(const Asset& asset) { return std::to_string(asset.getSize().x); }
    static std::string first(const TempFolder& temp) { return temp.image("first.png", 3, 2, sf::Color::Red); }
    static std::string second(const TempFolder& temp) { return temp.image("second.png", 5, 2, sf::Color::Blue); }
    static std::string broken(const TempFolder& temp) { return temp.text("broken.png", "not a picture"); }
};

struct FontKind
{
    using Asset = sf::Font;
    static bool load(const std::string& key, const std::string& path)
    {
        return AssetManager::getInstance().loadFont(key, path);
    }
    static const Asset& get(const std::string& key) { return AssetManager::getInstance().getFont(key); }
    static std::string fingerprint(const Asset& asset) { return asset.getInfo().family; }
    // Fonts are read by a path relative to the working directory, so the temp folder goes unused
    // here.
    static std::string first(const TempFolder&) { return "../fonts/LuckiestGuy.ttf"; }
    static std::string second(const TempFolder&) { return "../fonts/arial.ttf"; }
    static std::string broken(const TempFolder& temp) { return temp.text("broken.ttf", "not a font"); }
};

struct SoundBufferKind
{
    using Asset = sf::SoundBuffer;
    static bool load(const std::string& key, const std::string& path)
    {
        return AssetManager::getInstance().loadSoundBuffer(key, path);
    }
    static const Asset& get(const std::string& key) { return AssetManager::getInstance().getSoundBuffer(key); }
    static std::string fingerprint(const Asset& asset) { return std::to_string(asset.getSampleCount()); }
    static std::string first(const TempFolder& temp) { return temp.sound("first.wav", 300); }
    static std::string second(const TempFolder& temp) { return temp.sound("second.wav", 700); }
    static std::string broken(const TempFolder& temp) { return temp.text("broken.ogg", "not a sound"); }
};

template <class Kind>
class Assets : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the files one test makes are kept apart
    // from the next one's. The tests reach it through this-> because the base class depends on the
    // template parameter.
    TempFolder temp;
};

using Kinds = ::testing::Types<TextureKind, FontKind, SoundBufferKind>;
TYPED_TEST_SUITE(Assets, Kinds);

TYPED_TEST(Assets, EveryAbsentKeyGivesTheOneDefault)
{
    // Compares addresses, not contents: two absent keys must give the very same object, which is
    // what lets other tests recognise the default.
    EXPECT_EQ(&TypeParam::get("somethingElse"), &TypeParam::get("neverLoaded"));
}

TYPED_TEST(Assets, ASecondLoadUnderATakenKeyKeepsTheFirst)
{
    const std::string first = TypeParam::first(this->temp);
    const std::string second = TypeParam::second(this->temp);
    ASSERT_TRUE(TypeParam::load("key", first));
    const auto& stored = TypeParam::get("key");
    const std::string firstPrint = TypeParam::fingerprint(stored);
    // Guards the checks below: if the first file had the default's fingerprint, a key that fell
    // back to the default could pass for one that kept its asset.
    ASSERT_NE(firstPrint, TypeParam::fingerprint(TypeParam::get("other")));

    EXPECT_FALSE(TypeParam::load("key", second)) << "the second file exists, but the key is taken";

    EXPECT_EQ(&TypeParam::get("key"), &stored) << "references handed out stay valid";
    EXPECT_EQ(TypeParam::fingerprint(TypeParam::get("key")), firstPrint);
    // Keys are case-sensitive: another spelling is another key.
    EXPECT_TRUE(TypeParam::load("Key", second));
    EXPECT_NE(TypeParam::fingerprint(TypeParam::get("Key")), firstPrint);
}

TYPED_TEST(Assets, AFailedLoadStoresNothing)
{
    const auto& fallback = TypeParam::get("neverLoaded");
    // One path has no file and the other has a file that cannot be decoded. Both use the same key,
    // so the second round also starts from a failed load.
    for (const std::string& bad : {this->temp.missing("gone"), TypeParam::broken(this->temp)})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TypeParam::load("key", bad));
        EXPECT_EQ(&TypeParam::get("key"), &fallback);
    }
    // A failed load must not use up the key: a good file can still be stored under it.
    EXPECT_TRUE(TypeParam::load("key", TypeParam::first(this->temp)));
    EXPECT_NE(&TypeParam::get("key"), &fallback);
}

// The game ships its three defaults; a missing key shows them.
TEST(DefaultAssets, AreTheGamesOwnFiles)
{
    AssetManager& assets = AssetManager::getInstance();

    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile("../assets/default.png"));
    EXPECT_EQ(assets.getTexture("neverLoaded").getSize(), picture.getSize());

    EXPECT_EQ(assets.getFont("neverLoaded").getInfo().family, "Liberation Sans");

    sf::SoundBuffer sound;
    ASSERT_TRUE(sound.loadFromFile("../assets/sounds/default.ogg"));
    EXPECT_EQ(assets.getSoundBuffer("neverLoaded").getSampleCount(), sound.getSampleCount());
    // Equal counts would also hold if both sounds were empty, so the default must have samples of
    // its own.
    EXPECT_GT(sound.getSampleCount(), 0u);
}

} // namespace
