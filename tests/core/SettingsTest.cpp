// The saved settings: every setting survives a save and a fresh start; each kind of
// damaged file gives one line naming the file, the line and the fault, keeps the
// damaged file aside and starts with the defaults for what could not be read; a folder
// that cannot be made plays on and says so once.
#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/SettingsFile.hpp"
#include "core/SettingsFolder.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/SoundManager.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/online/RecentHosts.hpp"
#include "game/settings/KeyCodeNames.hpp"
#include "game/settings/SavedSettings.hpp"
#include "game/setup/CourseSearch.hpp"
#include "game/setup/NextMatch.hpp"
#include "tests/support/ErrorCapture.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Quarnel::Game;
using Quarnel::InputManager;
using Quarnel::SettingsFile;
using Quarnel::SoundManager;

namespace
{

// Every value the settings cover, as the game holds them.
struct Values
{
    bool fullscreen;
    bool verticalSync;
    // Master, music, sound and extra, in the order now() reads them.
    float volumes[4];
    // Twelve entries, three actions for each of four players in turn; padControls runs in the same
    // order, so two snapshots compare position by position.
    std::vector<int> keys;
    std::vector<Quarnel::PadControl> padControls;

    // Reads the values from the game's shared objects, so a snapshot has to be taken before
    // anything such as putDefaultsBack() changes them.
    static Values now()
    {
        const SoundManager& sounds = SoundManager::getInstance();
        Values values{Game::getInstance().isFullscreen(),
                      Game::getInstance().hasVerticalSync(),
                      {sounds.getMasterVolume(), sounds.getMusicVolume(), sounds.getSoundVolume(),
                       sounds.getExtraVolume()},
                      {},
                      {}};
        for (unsigned player = 0; player < 4; ++player)
            for (const char* action : {"shoot", "turn_left", "turn_right"})
            {
                values.keys.push_back(InputManager::getInstance().getBoundKey(action, player));
                values.padControls.push_back(Quarnel::PadBindings::getInstance().getBound(action, player));
            }
        return values;
    }

    // The volumes are compared exactly, which works because the levels used with it, such as 12.5
    // and 77, have exact float values. Match options, reading aids, course and hosts are not part
    // of the snapshot and have tests of their own.
    bool operator==(const Values& other) const
    {
        return fullscreen == other.fullscreen && verticalSync == other.verticalSync &&
               std::equal(volumes, volumes + 4, other.volumes) && keys == other.keys &&
               padControls == other.padControls;
    }
};

// The game as it starts: full screen, vertical sync, volumes 40/100/100/100, default
// keys and pad controls.
void putDefaultsBack()
{
    // The settings live in objects shared by the whole process, so what one test or table row
    // changes stays until it is put back here. Match options, reading aids and remembered hosts
    // are reset too.
    Game::getInstance().setFullscreen(true);
    Game::getInstance().setVerticalSync(true);
    SoundManager& sounds = SoundManager::getInstance();
    sounds.setMasterVolume(40.f);
    sounds.setMusicVolume(100.f);
    sounds.setSoundVolume(100.f);
    sounds.setExtraVolume(100.f);
    Quarnel::setDefaultBindings();
    Quarnel::PadBindings::getInstance().setDefaults();
    Birdivane::NextMatch::getInstance().setOptions(Birdivane::MatchOptions());
    Birdivane::ReadingAids::current() = Birdivane::ReadingAids();
    Birdivane::RecentHosts::getInstance().clear();
}

// Binary mode keeps carriage returns and zero bytes, so the text can be compared byte for byte
// with what was written. A file that cannot be opened gives an empty text.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts line ends, so a last line without one is not counted.
std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A fresh folder of this process, removed afterwards, and the game at its defaults.
class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // buffer, and the folder is taken from that buffer after the call.
        std::string pattern = (fs::temp_directory_path() / "birdivane-settings-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        putDefaultsBack();
    }

    void TearDown() override
    {
        // The overload with an error code does not throw a filesystem error, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A new object over the same folder stands for a new start of the program. The values
    // themselves are outside it, in the shared objects, so a test has to change or reset them
    // before load() to show that they came from the file.
    SettingsFile file() const
    {
        return SettingsFile(folder, Birdivane::SavedSettings::table(), Birdivane::SavedSettings::rules());
    }

    fs::path settingsPath() const { return folder / "settings.txt"; }

    // Starts from the defaults with a settings file of this text; answers what was said.
    std::string loadText(const std::string& text) const
    {
        // The defaults go in first, so a value that differs afterwards came from the file. The
        // stream is a temporary that closes at the end of its statement, which puts the text on
        // disk before load() reads it. The capture starts before load() so that it sees the
        // complaints.
        putDefaultsBack();
        std::ofstream(settingsPath(), std::ios::binary) << text;
        ErrorCapture errors;
        SettingsFile settings = file();
        settings.load();
        return errors.text();
    }

    fs::path folder;
};

TEST_F(Settings, EverySettingSurvivesASaveAndAFreshStart)
{
    const Values defaults = Values::now();
    // This object loads while there is no file and later writes the changes, as one run of the
    // game would. A second object then plays the next run.
    SettingsFile first = file();
    first.load();
    EXPECT_FALSE(fs::exists(settingsPath())) << "nothing is written before something changes";

    Game::getInstance().setFullscreen(false);
    Game::getInstance().setVerticalSync(false);
    SoundManager& sounds = SoundManager::getInstance();
    sounds.setMasterVolume(12.5f);
    sounds.setMusicVolume(0.f);
    sounds.setSoundVolume(77.f);
    sounds.setExtraVolume(3.f);
    // Every binding moves to a key no default uses (and no two share one).
    const int freeKeys[] = {sf::Keyboard::Numpad0, sf::Keyboard::Numpad1, sf::Keyboard::Numpad2,
                            sf::Keyboard::Space,   sf::Keyboard::Enter,   sf::Keyboard::Slash,
                            sf::Keyboard::Divide,  sf::Keyboard::Hyphen,  sf::Keyboard::Subtract,
                            sf::Keyboard::F11,     sf::Keyboard::Pause,   sf::Keyboard::Num0};
    int slot = 0;
    for (unsigned player = 0; player < 4; ++player)
        for (const char* action : {"shoot", "turn_left", "turn_right"})
            InputManager::getInstance().bindKey(action, freeKeys[slot++], player);
    // Each player's pad controls move away from the defaults, a button and two axes.
    for (unsigned player = 0; player < 4; ++player)
    {
        Quarnel::PadBindings& pads = Quarnel::PadBindings::getInstance();
        // Players 0 to 3 get Button2 to Button5, which keeps each of them off the default, Button0
        // for player 0.
        pads.bind("shoot", Quarnel::PadControl::button(2 + player), player);
        pads.bind("turn_left", Quarnel::PadControl::axis(Quarnel::PadAxisPovX, -1), player);
        pads.bind("turn_right", Quarnel::PadControl::axis(Quarnel::PadAxisZ, 1), player);
    }
    const Values changed = Values::now();
    // Guards the comparison after the reload: if nothing had really changed, it would pass without
    // any file being read.
    ASSERT_FALSE(changed == defaults);

    // Stays in place through the save and the second load, so a complaint from either one fails
    // the check for silence.
    ErrorCapture errors;
    first.saveIfChanged();
    ASSERT_TRUE(fs::exists(settingsPath()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "the temporary file is renamed over the settings, nothing is left beside them";

    // Without this the shared objects would still hold the changed values, and the load would
    // prove nothing.
    putDefaultsBack();
    SettingsFile next = file();
    next.load();
    EXPECT_TRUE(Values::now() == changed) << readFile(settingsPath());
    EXPECT_EQ(errors.text(), "");
    const std::string text = readFile(settingsPath());
    // The file counts players from 1 and the code from 0. Player 0's shoot took the first free
    // key, so it is player1.shoot = Numpad0; index 2 took button 2 + 2, so it is player3.pad.shoot
    // = Button4.
    EXPECT_NE(text.find("player1.shoot = Numpad0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("volume.master = 12.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("player3.pad.shoot = Button4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("player1.pad.turn_left = PovX-\n"), std::string::npos) << text;
}

TEST_F(Settings, VerticalSyncStaysOnUnlessTheFileTurnsItOff)
{
    struct Row
    {
        const char* text;
        bool synced;
    };
    // loadText() turns vertical sync on before each row, so the one false result can only come
    // from the file. An empty file and a file that sets something else must both leave it on.
    for (const Row& row : {Row{"", true}, Row{"fullscreen = false\n", true}, Row{"vertical_sync = true\n", true},
                           Row{"vertical_sync = false\n", false}})
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(loadText(row.text), "");
        EXPECT_EQ(Game::getInstance().hasVerticalSync(), row.synced);
    }
}

TEST_F(Settings, TheCourseChoiceSurvivesASaveAndAFreshStart)
{
    auto playing = std::make_shared<Birdivane::GameplayState>();
    Quarnel::GameStateManager::getInstance().registerState("GameplayState", playing);
    SettingsFile first = file();
    first.load();
    // A course of the player's own is chosen by its place in their course folder.
    const std::string own = Birdivane::CourseSearch::playerCourses() + "cove.tmx";
    for (const std::string& choice : {std::string("courses/town.tmx"), Birdivane::NextMatch::randomCourse, own})
    {
        SCOPED_TRACE(choice);
        Birdivane::NextMatch::getInstance().setCourseChoice(choice);
        first.saveIfChanged();
        // A different course is put in between the save and the load, so the expected choice can
        // only return from the file. The same first object saves all three choices, each over the
        // one before.
        Birdivane::NextMatch::getInstance().setCourseChoice("grassmap.tmx");
        SettingsFile next = file();
        next.load();
        EXPECT_EQ(Birdivane::NextMatch::getInstance().getCourseChoice(), choice) << readFile(settingsPath());
    }
}

TEST_F(Settings, TheHostsJoinedLastSurviveASaveAndAFreshStartMostRecentFirst)
{
    Birdivane::RecentHosts& hosts = Birdivane::RecentHosts::getInstance();
    SettingsFile first = file();
    first.load();
    for (const char* joined : {"localhost:1", "127.0.0.1:47113", "b:2", "c:3", "d:4", "e:5", "b:2"})
        hosts.remember(joined);
    first.saveIfChanged();
    hosts.clear();
    SettingsFile next = file();
    next.load();
    const std::vector<std::string> expected = {"b:2", "e:5", "d:4", "c:3", "127.0.0.1:47113"};
    EXPECT_EQ(hosts.getHosts(), expected) << readFile(settingsPath());

    // Fewer than five leave the rest of the lines empty, which read back as none.
    hosts.clear();
    hosts.remember("only.one:9");
    // The object that loaded the five hosts now saves a single one, so the old entries have to be
    // overwritten with empty lines and must not come back at the third load.
    next.saveIfChanged();
    hosts.clear();
    ErrorCapture errors;
    SettingsFile third = file();
    third.load();
    EXPECT_EQ(errors.text(), "");
    EXPECT_EQ(hosts.getHosts(), std::vector<std::string>{"only.one:9"}) << readFile(settingsPath());
}

TEST_F(Settings, TheMatchOptionsSurviveASaveAndAFreshStart)
{
    Birdivane::NextMatch& next = Birdivane::NextMatch::getInstance();
    SettingsFile first = file();
    first.load();
    // The values leave the defaults that the damaged-file cases expect: 150 seconds, one course,
    // colliding balls, normal hazards and 100 percent power.
    Birdivane::MatchOptions chosen;
    chosen.lengthSeconds = 60;
    chosen.tourCourses = 5;
    chosen.tourOrder = Birdivane::TourOrder::Random;
    chosen.ballsCollide = false;
    chosen.hazardSpeed = Birdivane::HazardSpeed::Calm;
    chosen.powerPercent = {80, 120, 90, 110};
    next.setOptions(chosen);
    first.saveIfChanged();

    putDefaultsBack();
    ErrorCapture errors;
    SettingsFile again = file();
    again.load();
    EXPECT_TRUE(next.getOptions() == chosen) << readFile(settingsPath());
    EXPECT_EQ(errors.text(), "");
    const std::string text = readFile(settingsPath());
    // The file uses words where the code has enums and a bool: ballsCollide = false is written as
    // "pass". Seats count from 1, so powerPercent[1] = 120 appears as seat2.power.
    for (const char* line : {"match.length = 60\n", "match.tour = 5\n", "match.tour_order = random\n",
                             "match.balls = pass\n", "match.hazards = calm\n", "seat2.power = 120\n"})
        EXPECT_NE(text.find(line), std::string::npos) << text;
}

// The reading aids chosen in Options come back at the next start; callouts are on and
// the text normal until a player changes them.
TEST_F(Settings, TheReadingAidsSurviveASaveAndAFreshStart)
{
    using Birdivane::ReadingAids;
    using Birdivane::TextSize;
    SettingsFile first = file();
    first.load();
    EXPECT_TRUE(ReadingAids::current().callouts);
    EXPECT_EQ(ReadingAids::current().textSize, TextSize::Normal);
    // The last row equals the defaults and still has to be written, because the file holds the row
    // before it until then.
    const struct
    {
        bool callouts;
        TextSize size;
        const char* written;
    } cases[] = {{false, TextSize::Larger, "text_size = larger\n"},
                 {true, TextSize::Large, "text_size = large\n"},
                 {true, TextSize::Normal, "text_size = normal\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        ReadingAids::current().callouts = c.callouts;
        ReadingAids::current().textSize = c.size;
        first.saveIfChanged();
        // Both aids are moved away from the expected values before the load: callouts are flipped,
        // and the size becomes Normal, or Larger when Normal is expected. A load that skipped
        // either setting would therefore fail.
        ReadingAids::current().callouts = !c.callouts;
        ReadingAids::current().textSize = c.size == TextSize::Normal ? TextSize::Larger : TextSize::Normal;
        SettingsFile next = file();
        next.load();
        const std::string text = readFile(settingsPath());
        EXPECT_EQ(ReadingAids::current().callouts, c.callouts) << text;
        EXPECT_EQ(ReadingAids::current().textSize, c.size) << text;
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
    }
}

TEST_F(Settings, WellFormedVariantsAreReadWithoutComplaint)
{
    struct Case
    {
        const char* what;
        const char* text;
        float master;
    };
    // Each row gives the master volume a value of its own, apart from the empty file, which must
    // leave the default of 40. In the comment row the 5 stands behind a "#", so only the 25
    // counts.
    const Case cases[] = {
        {"an empty file", "", 40.f},
        {"comments and blank lines", "# mine\n\n   \n# volume.master = 5\nvolume.master = 25\n", 25.f},
        {"Windows line ends", "volume.master = 30\r\nvolume.music = 50\r\n", 30.f},
        {"no final line end and no spaces", "volume.master=35", 35.f},
        {"tabs around the parts", "\tvolume.master\t=\t45\t\n", 45.f},
        {"a byte-order mark first, as some editors write", "\xEF\xBB\xBFvolume.master = 55\n", 55.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadText(c.text), "");
        EXPECT_FLOAT_EQ(SoundManager::getInstance().getMasterVolume(), c.master);
        // The += adds to the file name itself and gives settings.txt.damaged; a slash would look
        // inside a folder. A file read without complaint must not be set aside.
        EXPECT_FALSE(fs::exists(fs::path(settingsPath()) += ".damaged"));
    }
}

TEST_F(Settings, ADamagedFileIsReportedOnceKeptAsideAndReplaced)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string fault;     // part of the error line
        int line;              // the line named, or 0 when the whole file is at fault
        // Run after the load. Some of these checks put the defaults back themselves, so what
        // follows in the loop looks only at files and at messages.
        std::function<bool()> stateIsRight;
    };
    // The level is captured by value because the returned check runs long after this call has
    // ended.
    const auto masterIs = [](float level) {
        return [level] { return SoundManager::getInstance().getMasterVolume() == level; };
    };
    // The loaded keys have to be copied before the defaults go back; the other way round would
    // compare the defaults with themselves. Comparing two snapshots also saves listing the default
    // keys here.
    const auto keysAreDefault = [] {
        const Values now = Values::now();
        putDefaultsBack();
        return now.keys == Values::now().keys;
    };
    // The keys named keep the file's values, and one action of one player has its default back.
    struct KeptKey
    {
        const char* action;
        unsigned player;
        const char* key;
    };
    // Builds a check for a clash between two bindings. It reads the kept keys and the one that
    // fell back while the loaded values are still in force, puts the defaults back, then expects
    // the fallen one to be unchanged by that. The kept codes are compared by the key names the
    // file uses.
    const auto onlyKeyFellBack = [](std::vector<KeptKey> kept, const char* action, unsigned player) {
        return [kept, action, player] {
            Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
            std::vector<int> keptCodes;
            for (const KeptKey& key : kept)
                keptCodes.push_back(input.getBoundKey(key.action, key.player));
            // Read before the reset, as the comparison with the default needs the value that the
            // load left.
            const int fellBack = input.getBoundKey(action, player);
            putDefaultsBack();
            bool right = input.getBoundKey(action, player) == fellBack;
            for (std::size_t i = 0; i < kept.size(); ++i)
                right = right && Birdivane::keyCodeName(keptCodes[i]) == kept[i].key;
            return right;
        };
    };
    const auto padControlsAreDefault = [] {
        const Values now = Values::now();
        putDefaultsBack();
        return now.padControls == Values::now().padControls;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", std::string("\x01\x02\xff\xfe\0junk", 9) + "\nvolume.master = 20\n",
         "expected \"name = value\", found \"???", 1, masterIs(20.f)},
        {"an unknown setting", "volume.master = 20\nbogus = 1\n", "unknown setting \"bogus\"", 2, masterIs(20.f)},
        {"a volume above 100", "volume.music = 150\nvolume.master = 20\n",
         "volume.music must be a number from 0 to 100, not \"150\"", 1,
         [] { return SoundManager::getInstance().getMusicVolume() == 100.f; }},
        {"a volume that is not a number", "volume.effects = nan\n", "volume.effects must be a number", 1,
         [] { return SoundManager::getInstance().getSoundVolume() == 100.f; }},
        {"a negative volume", "volume.master = -1\n", "volume.master must be a number", 1, masterIs(40.f)},
        {"a number with trailing junk", "volume.master = 20abc\n", "volume.master must be a number", 1,
         masterIs(40.f)},
        {"a switch that is neither true nor false", "fullscreen = yes\n", "fullscreen must be true or false", 1,
         [] { return Game::getInstance().isFullscreen(); }},
        {"callouts neither on nor off", "callouts = maybe\n", "callouts must be true or false", 1,
         [] { return Birdivane::ReadingAids::current().callouts; }},
        {"a text size with no such name", "text_size = huge\n", "text_size must be normal, large or larger", 1,
         [] { return Birdivane::ReadingAids::current().textSize == Birdivane::TextSize::Normal; }},
        {"a key with no such name", "player1.shoot = Banana\n", "player1.shoot must name a key", 1, keysAreDefault},
        // Only the damaged line's value falls back: the other keys, custom ones too, stay.
        {"a key bound twice", "player1.shoot = Q\nplayer1.turn_left = B\nplayer2.shoot = Q\n",
         "player2.shoot binds Q, which player1.shoot already uses, so player2.shoot is back to its default", 3,
         onlyKeyFellBack({{"shoot", 0, "Q"}, {"turn_left", 0, "B"}}, "shoot", 1)},
        {"a key bound twice through a default", "player1.turn_right = K\nplayer1.shoot = A\n",
         "player1.turn_left binds A, which player1.shoot already uses, so player1.shoot is back to its default", 2,
         onlyKeyFellBack({{"turn_right", 0, "K"}}, "shoot", 0)},
        {"a pad control with no such name", "player2.pad.shoot = Trigger\n",
         "player2.pad.shoot must name a pad button or axis such as Button0, X- or PovX+", 1, padControlsAreDefault},
        {"Start, which pauses", "player1.pad.turn_left = Y-\nplayer1.pad.shoot = Button7\n",
         "player1.pad.shoot cannot be Button7 or Button1", 2,
         [] {
             // The sound first line keeps its Y-, and only shoot returns to button 0.
             const Quarnel::PadBindings& pads = Quarnel::PadBindings::getInstance();
             return pads.getBound("turn_left", 0) == Quarnel::PadControl::axis(Quarnel::PadAxisY, -1) &&
                    pads.getBound("shoot", 0) == Quarnel::PadControl::button(0);
         }},
        {"a pad control bound twice on one pad", "player3.pad.shoot = Button2\nplayer3.pad.turn_right = Button2\n",
         "player3.pad.turn_right binds Button2, which player3.pad.shoot already uses, so player3.pad.turn_right", 2,
         [] {
             // Index 2 is player3 in the file. The earlier line keeps Button2 and the later one
             // gives way.
             return Quarnel::PadBindings::getInstance().getBound("shoot", 2) == Quarnel::PadControl::button(2);
         }},
        {"the stick and the d-pad steering one way are one control", "player4.pad.turn_right = PovX-\n",
         "player4.pad.turn_right binds PovX-, which player4.pad.turn_left already uses, so player4.pad.turn_right", 1,
         padControlsAreDefault},
        {"a setting given twice", "volume.master = 10\nvolume.master = 20\n", "volume.master is set twice", 2,
         masterIs(10.f)},
        {"a course outside the asset folder", "volume.master = 20\ncourse = ../../home/course.tmx\n",
         "course must be Random or a .tmx file under the asset folder", 2, masterIs(20.f)},
        {"a match length the panel does not offer", "match.length = 45\nvolume.master = 20\n",
         "match.length must be 60, 90, 150 or 300, not \"45\"", 1,
         [] { return Birdivane::NextMatch::getInstance().getOptions().lengthSeconds == 150; }},
        {"a handicap with a sign", "volume.master = 20\nseat3.power = +110\n",
         "seat3.power must be 80, 90, 100, 110 or 120", 2,
         [] { return Birdivane::NextMatch::getInstance().getOptions().powerPercent[2] == 100; }},
        {"a tour of a length not offered", "match.tour = 2\n", "match.tour must be 1, 3 or 5", 1,
         [] { return Birdivane::NextMatch::getInstance().getOptions().tourCourses == 1; }},
        {"speeds not named", "match.hazards = fast\n", "match.hazards must be normal, calm or wild", 1,
         [] { return Birdivane::NextMatch::getInstance().getOptions().hazardSpeed == Birdivane::HazardSpeed::Normal; }},
        {"balls neither knocking nor passing", "match.balls = true\n", "match.balls must be knock or pass", 1,
         [] { return Birdivane::NextMatch::getInstance().getOptions().ballsCollide; }},
        {"a remembered host without a port", "online.host1 = a:1\nonline.host2 = 127.0.0.1\n",
         "online.host2 must be empty or a host:port", 2,
         [] { return Birdivane::RecentHosts::getInstance().getHosts() == std::vector<std::string>{"a:1"}; }},
        {"a remembered host with a port past 65535", "online.host5 = lan-box:70000\n",
         "online.host5 must be empty or a host:port", 1,
         [] { return Birdivane::RecentHosts::getInstance().getHosts().empty(); }},
        {"a hostile line far too long", "volume.master = 20\n" + std::string(60000, 'x') + "\n",
         "expected \"name = value\", found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"", 2, masterIs(20.f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string said = loadText(c.text);
        EXPECT_EQ(lineCount(said), 1u) << said;
        // rfind() with position 0 tests whether the message starts with the path of the settings
        // file.
        EXPECT_EQ(said.rfind(settingsPath().string() + ": ", 0), 0u) << said;
        if (c.line > 0)
        {
            EXPECT_NE(said.find(": line " + std::to_string(c.line) + ": "), std::string::npos) << said;
        }
        EXPECT_NE(said.find(c.fault), std::string::npos) << said;
        EXPECT_NE(said.find("settings.txt.damaged"), std::string::npos) << said;
        EXPECT_TRUE(c.stateIsRight());
        // The rows share a folder, so each new damaged file has to replace the one set aside by
        // the row before. The text is compared as a std::string, zero bytes included.
        EXPECT_EQ(readFile(fs::path(settingsPath()) += ".damaged"), c.text) << "the damaged file is kept as it was";

        // The fresh file holds what was read and the defaults, and reads back cleanly.
        ErrorCapture again;
        // The load above has already written the replacement, so this one must find no fault in
        // it, a clash between bindings included.
        SettingsFile reread = file();
        reread.load();
        EXPECT_EQ(again.text(), "");
    }
}

TEST_F(Settings, AVolumeIsReadOnlyAsAPlainDecimalNumber)
{
    // Each value stands on line 2, after a good line; an accepted one is written back as
    // `written`, a refused one (written == nullptr) leaves the default and names line 2.
    struct Case
    {
        // A std::string, because two of the values contain a zero byte that would end a C string
        // early.
        std::string value;
        // Not looked at for refused values, whose rows just hold 0.
        float reads;
        const char* written;
    };
    // The literal "4\0" "0" is split because "\00" would be read as a single escape; the length of
    // 3 then keeps all the bytes. Accepted values are written back in a short form: 12.50 as 12.5,
    // 007 as 7, -0 as 0, and 0.00001 as 0 although it is read exactly.
    const Case cases[] = {
        {"0", 0.f, "0"},
        {"100", 100.f, "100"},
        {"12.5", 12.5f, "12.5"},
        {"12.50", 12.5f, "12.5"},
        {"007", 7.f, "7"},
        {"-0", 0.f, "0"},
        {"-0.0", 0.f, "0"},
        {"0.00001", 0.00001f, "0"},
        {std::string("4\0" "0", 3), 0.f, nullptr},
        {std::string("4\0", 2), 0.f, nullptr},
        {"0x10", 0.f, nullptr},
        {"1e1", 0.f, nullptr},
        {"1E1", 0.f, nullptr},
        {"+5", 0.f, nullptr},
        {".5", 0.f, nullptr},
        {"5.", 0.f, nullptr},
        {"5,5", 0.f, nullptr},
        {"5 5", 0.f, nullptr},
        {"inf", 0.f, nullptr},
        {"-5", 0.f, nullptr},
        {"100.01", 0.f, nullptr},
        {"", 0.f, nullptr},
    };
    for (const Case& c : cases)
    {
        // The size is part of the trace because a zero byte in the value may not show in the
        // output.
        SCOPED_TRACE("value \"" + c.value + "\" (" + std::to_string(c.value.size()) + " bytes)");
        fs::remove(fs::path(settingsPath()) += ".damaged");
        const std::string said = loadText("volume.music = 50\nvolume.master = " + c.value + "\n");
        SoundManager& sounds = SoundManager::getInstance();
        // Checked for refused values as well: the good line before a bad one still counts.
        EXPECT_FLOAT_EQ(sounds.getMusicVolume(), 50.f);
        if (!c.written)
        {
            EXPECT_EQ(lineCount(said), 1u) << said;
            EXPECT_NE(said.find(": line 2: volume.master must be a number from 0 to 100"), std::string::npos) << said;
            EXPECT_FLOAT_EQ(sounds.getMasterVolume(), 40.f);
            continue;
        }
        EXPECT_EQ(said, "");
        EXPECT_FLOAT_EQ(sounds.getMasterVolume(), c.reads);
        // The object inside loadText() is gone by now, so another one loads the same file. It
        // calls save() and not saveIfChanged(), since nothing has changed since the load and the
        // value has to be written again in its own form.
        SettingsFile written = file();
        written.load();
        ASSERT_TRUE(written.save());
        const std::string text = readFile(settingsPath());
        // The line end in front ties the match to a whole line, so a longer setting name that ends
        // the same way cannot satisfy it.
        EXPECT_NE(text.find("\nvolume.master = " + std::string(c.written) + "\n"), std::string::npos) << text;
    }
}

TEST_F(Settings, FilesThatCannotBeReadAsTextFallBackToEveryDefault)
{
    struct Case
    {
        const char* what;
        // Puts the unreadable thing at the settings path, which must be free at that moment; the
        // removal at the end of the loop sees to that.
        std::function<void(const fs::path&)> make;
        const char* fault;
    };
    const Case cases[] = {
        // Sparse, so it takes no room on the disk; only the first 64 KiB could ever be read.
        {"gigabytes long", [](const fs::path& p) {
             std::ofstream(p) << "volume.master = 20\n";
             // The stream above was a temporary and is closed before the size changes. The ull
             // suffix is needed because 3 << 30, which is 3221225472, does not fit in an int.
             fs::resize_file(p, 3ull << 30);
         },
         "larger than 65536 bytes"},
        {"a folder in the file's place", [](const fs::path& p) { fs::create_directory(p); }, "not a plain file"},
        // Never waited on: nobody will ever write to it.
        {"a pipe in the file's place", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "not a plain file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        putDefaultsBack();
        c.make(settingsPath());
        ErrorCapture errors;
        SettingsFile settings = file();
        settings.load();
        const std::string said = errors.text();
        EXPECT_EQ(lineCount(said), 1u) << said;
        EXPECT_NE(said.find(c.fault), std::string::npos) << said;
        // The long file starts with a well-formed volume of 20, so 40 shows that its beginning is
        // not used either.
        EXPECT_FLOAT_EQ(SoundManager::getInstance().getMasterVolume(), 40.f);
        EXPECT_TRUE(fs::exists(fs::path(settingsPath()) += ".damaged"));
        EXPECT_TRUE(fs::is_regular_file(settingsPath())) << "a fresh file takes the damaged one's place";
        // remove_all() handles a folder as well as a file or a pipe. Without both removals the
        // next row could not create its folder or pipe under the same name.
        fs::remove_all(settingsPath());
        fs::remove_all(fs::path(settingsPath()) += ".damaged");
    }
}

TEST_F(Settings, AFolderThatCannotBeMadePlaysOnAndSaysSoOnce)
{
    // Tests may run as root, which writes anywhere: a folder below a plain file can never be made.
    std::ofstream(folder / "plain") << "not a folder";
    ErrorCapture errors;
    // Built directly and not through file(), because it needs a folder of its own below the plain
    // file.
    SettingsFile settings(folder / "plain" / "birdivane", Birdivane::SavedSettings::table(),
                          Birdivane::SavedSettings::rules());
    settings.load();
    EXPECT_FALSE(settings.isWritable());

    SoundManager::getInstance().setMasterVolume(70.f);
    settings.saveIfChanged();
    SoundManager::getInstance().setMasterVolume(80.f);
    // The third attempt to use the folder, after the load and saveIfChanged(). It has to report
    // failure to the caller, while the captured text still holds the one line.
    EXPECT_FALSE(settings.save());

    const std::string said = errors.text();
    EXPECT_EQ(lineCount(said), 1u) << said;
    EXPECT_EQ(said.rfind("Settings will not be kept: ", 0), 0u) << said;
    EXPECT_NE(said.find((folder / "plain" / "birdivane").string()), std::string::npos) << said;
    EXPECT_FLOAT_EQ(SoundManager::getInstance().getMasterVolume(), 80.f) << "the game plays on with its own values";
}

TEST_F(Settings, TheFolderComesFromTheEnvironment)
{
    struct Case
    {
        // Null in these three means that the variable is not set at all.
        const char* overrideFolder;
        const char* configHome;
        const char* home;
        const char* expected;
    };
    // The override wins over both others and is used as it stands, while the others get a
    // birdivane folder added. A relative configuration folder is passed over in favour of the home
    // folder, and with nothing set the answer is an empty path.
    const Case cases[] = {
        {"/tmp/chosen", "/cfg", "/home/me", "/tmp/chosen"},
        {nullptr, "/cfg", "/home/me", "/cfg/birdivane"},
        {nullptr, nullptr, "/home/me", "/home/me/.config/birdivane"},
        {nullptr, "relative/cfg", "/home/me", "/home/me/.config/birdivane"},
        {nullptr, nullptr, nullptr, ""},
    };
    // The variables are put back afterwards: the private settings folder of the tests stays.
    struct Saved
    {
        const char* name;
        std::string value;
        // Tells a variable that was set to an empty text from one that was not set, since value is
        // empty for both.
        bool set;
    };
    std::vector<Saved> saved;
    // The values are copied into strings because the text getenv() points to may change once
    // setenv() or unsetenv() is called.
    for (const char* name : {Quarnel::SettingsFolder::overrideVariable, "XDG_CONFIG_HOME", "HOME"})
        saved.push_back({name, std::getenv(name) ? std::getenv(name) : "", std::getenv(name) != nullptr});
    const auto put = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases)
    {
        put(Quarnel::SettingsFolder::overrideVariable, c.overrideFolder);
        put("XDG_CONFIG_HOME", c.configHome);
        put("HOME", c.home);
        // An EXPECT and not an ASSERT: a failed row must not leave the test before the variables
        // are put back below.
        EXPECT_EQ(Quarnel::SettingsFolder::find(), fs::path(c.expected));
    }
    for (const Saved& s : saved)
        put(s.name, s.set ? s.value.c_str() : nullptr);
}

} // namespace

// Applying again puts each setting in force once, a held one with the held value only:
// the file's value in between would open a window in the saved mode and then make it again.
TEST_F(Settings, ApplyingAgainPutsAHeldValueInForceWithoutTheFilesFirst)
{
    std::ofstream(settingsPath(), std::ios::binary) << "mode = saved\nother = 1\n";
    std::vector<std::string> applied;
    std::string mode = "default";
    std::string other = "0";
    // Makes a setting over a local string that logs each value put in force. The name is copied
    // into the inner function because the parameter is gone when that function runs; value and
    // applied are held by reference, so they are declared before the settings object and outlive
    // it. The empty string returned means the value was accepted.
    const auto setting = [&applied](const std::string& name, std::string& value) {
        return Quarnel::Setting{name,
                                [&applied, &value, name](const std::string& text) {
                                    applied.push_back(name + "=" + text);
                                    value = text;
                                    return std::string();
                                },
                                [&value] { return value; }};
    };
    SettingsFile settings(folder, {setting("mode", mode), setting("other", other)}, {});
    settings.load();
    ASSERT_EQ(settings.holdForThisRun("mode", "asked"), "");
    // Loading and holding have applied values of their own, so the log is emptied to leave only
    // the calls made by applyAgain(). A "mode=saved" in it would then be the file's value coming
    // first.
    applied.clear();
    settings.applyAgain();
    EXPECT_EQ(applied, (std::vector<std::string>{"mode=asked", "other=1"}));
}

TEST_F(Settings, AValueHeldForThisRunLeavesTheFilesOwnValue)
{
    // Used here to write the file. The object it loads with is gone when it returns, so the next
    // lines load again with one that stays and can hold a value.
    loadText("fullscreen = true\nvolume.music = 50\n");
    SettingsFile settings = file();
    settings.load();
    // The held value is in force at once, before any call to applyAgain(), as the next check
    // shows.
    ASSERT_EQ(settings.holdForThisRun("fullscreen", "false"), "");
    EXPECT_FALSE(Game::getInstance().isFullscreen());
    // Put back over the defaults at start-up, as the bindings are.
    putDefaultsBack();
    settings.applyAgain();
    EXPECT_FALSE(Game::getInstance().isFullscreen());

    // Another change is written with the file's own window mode beside it.
    SoundManager::getInstance().setMusicVolume(70.f);
    // The game is in window mode at this point, yet the file must still say fullscreen = true: the
    // save writes the file's own value for a held setting and the current one for the changed
    // volume.
    settings.saveIfChanged();
    EXPECT_NE(readFile(settingsPath()).find("fullscreen = true\n"), std::string::npos) << readFile(settingsPath());
    EXPECT_NE(readFile(settingsPath()).find("volume.music = 70\n"), std::string::npos);

    // A setting that is not there, or a value it refuses, is told and changes nothing.
    EXPECT_NE(settings.holdForThisRun("no.such.setting", "1"), "");
    EXPECT_NE(settings.holdForThisRun("fullscreen", "maybe"), "");
}
