// The course choice: courses are found in the course folder when the game starts (the
// shipped ones and any a player drops in), read without holding up the menu, shown with
// a picture drawn from the map, and the chosen one is played, also in a rematch. Each
// case plays from a private asset folder with a few small courses of its own.
#include "Sandbox.hpp"
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/courses/CourseCheck.hpp"
#include "game/courses/CourseReading.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/menu/CoursePicker.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/menu/MenuState.hpp"
#include "game/setup/NextMatch.hpp"
#include "gui/Button.hpp"
#include "gui/Label.hpp"
#include "map/PictureSource.hpp"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

using Birdivane::CourseCatalog;
using Birdivane::CoursePicker;
using Birdivane::GameplayState;
using Birdivane::NextMatch;
using Birdivane::ReadingAids;
using Birdivane::TextSize;

// A shipped course under another file name, with a name and an author of its own (the
// first properties of a map are the ones read). Its pictures are named from its own
// folder, so a copy for the course folder is made from a course of that folder.
std::string namedCourse(const std::string& name, const std::string& author, const std::string& from = "grassmap.tmx")
{
    std::string map = Sandbox::original(from);
    const std::size_t afterMap = map.find('>', map.find("<map")) + 1;
    map.insert(afterMap, "\n <properties>\n  <property name=\"name\" value=\"" + name +
                             "\"/>\n  <property name=\"author\" value=\"" + author + "\"/>\n </properties>");
    return map;
}

std::string withoutCar()
{
    std::string map = Sandbox::original("grassmap.tmx");
    for (std::size_t at = map.find("name=\"car\""); at != std::string::npos; at = map.find("name=\"car\"", at))
        map.replace(at, 10, "name=\"bus\"");
    return map;
}

// A sandbox holding the first course and three of its own: two playable, one refused.
struct CourseFolder
{
    CourseFolder()
    {
        // Without the other shipped courses every card fits on the panel's first page.
        fs::remove_all(sandbox.assets() / "courses");
        sandbox.write("links.tmx", namedCourse("Seaside Links", "Tess"));
        sandbox.write("alpine.tmx", namedCourse("Alpine", ""));
        sandbox.write("broken.tmx", "<map width=\"3\"><layer");
        sandbox.write("notes.txt", "not a course");
    }

    Sandbox sandbox;
};

const std::set<std::string> playable = {"grassmap.tmx", "links.tmx", "alpine.tmx"};

// Opens the play panel with every course read and drawn.
void openPlayPanel(ScreenDriver& driver)
{
    menu()->getCourses().waitForAll();
    driver.click("startButton");
    for (std::size_t i = 0; i < menu()->getCourses().getCourses().size() + 1; ++i)
        driver.frame();
}

void start(ScreenDriver& driver, const std::string& choice, int players)
{
    openPlayPanel(driver);
    driver.click(CoursePicker::cardName(choice));
    driver.click("button" + std::to_string(players));
}

std::string labelText(const std::string& name)
{
    auto label = Quarnel::Game::getInstance().gui.get<bgui::Label>(name);
    EXPECT_TRUE(label) << name;
    return label ? label->getText().toAnsiString() : "";
}

} // namespace

TEST(CourseFolderListing, PutsTheFirstCourseFirstAndTakesOnlyMapFiles)
{
    CourseFolder folder;
    fs::create_directories(folder.sandbox.assets() / "old.tmx");
    EXPECT_EQ(CourseCatalog::findCourseFiles(folder.sandbox.assets().string() + "/"),
              (std::vector<std::string>{"grassmap.tmx", "alpine.tmx", "broken.tmx", "links.tmx"}));
    // The game's own folder: the first course, then the course folder's.
    EXPECT_EQ(CourseCatalog::findCourseFiles(std::string(BIRDIVANE_SOURCE_DIR) + "/assets/"),
              (std::vector<std::string>{"grassmap.tmx", "courses/seaside.tmx", "courses/town.tmx",
                                        "courses/winter.tmx"}));
    EXPECT_TRUE(CourseCatalog::findCourseFiles("../no-such-folder/").empty());
}

// Playable courses come first, the shipped ones in their own order and then the
// player's, and refused ones after all of them, whatever their file names.
TEST(CourseFolderListing, ListsPlayableCoursesFirstAndRefusedOnesLast)
{
    Sandbox sandbox;
    sandbox.write("courses/aaa-broken.tmx", "<map width=\"3\"><layer");
    sandbox.write("courses/mine.tmx", namedCourse("Mine", "", "courses/town.tmx"));
    sandbox.write("courses/abc.tmx", namedCourse("Abc", "", "courses/town.tmx"));
    sandbox.write("courses/zz-nocar.tmx", withoutCar());
    sandbox.write("a-nocar.tmx", withoutCar());
    CourseCatalog catalog;
    catalog.start("../assets/");
    catalog.waitForAll();
    std::vector<std::string> order;
    for (const auto& course : catalog.getCourses())
        order.push_back(course.report.file);
    EXPECT_EQ(order, (std::vector<std::string>{"grassmap.tmx", "courses/seaside.tmx", "courses/town.tmx",
                                               "courses/winter.tmx", "courses/abc.tmx", "courses/mine.tmx",
                                               "a-nocar.tmx", "courses/aaa-broken.tmx", "courses/zz-nocar.tmx"}));
}

struct CheckCase
{
    const char* what;
    std::string file;
    std::function<void(Sandbox&)> make;
    std::string name;
    std::string author;
    std::string refusal; // expected in the refusal; "" for a playable course
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.what;
}

class CourseCheck : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(CourseCheck, GivesTheNameAndTheGamesVerdict)
{
    const CheckCase& c = GetParam();
    Sandbox sandbox;
    c.make(sandbox);
    const Birdivane::CourseReport report = Birdivane::checkCourse("../assets/", c.file);
    EXPECT_EQ(report.name, c.name);
    EXPECT_EQ(report.author, c.author);
    if (c.refusal.empty())
        EXPECT_EQ(report.refusal, "");
    else
        EXPECT_NE(report.refusal.find(c.refusal), std::string::npos) << report.refusal;
    EXPECT_EQ(report.refusal.find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    CoursePicker, CourseCheck,
    ::testing::Values(
        CheckCase{"the first course has a name and an author", "grassmap.tmx", [](Sandbox&) {}, "Birdie Meadow",
                  "Birdivane", ""},
        CheckCase{"name and author from the map",
                  "links.tmx",
                  [](Sandbox& s) { s.write("links.tmx", namedCourse("Seaside Links", "Tess")); },
                  "Seaside Links",
                  "Tess",
                  ""},
        CheckCase{"a name and an author longer than a line are cut",
                  "long.tmx",
                  [](Sandbox& s) { s.write("long.tmx", namedCourse(std::string(3000, 'N'), std::string(500, 'A'))); },
                  std::string(59, 'N') + "\xe2\x80\xa6",
                  std::string(59, 'A') + "\xe2\x80\xa6",
                  ""},
        CheckCase{"a name of three lines with control characters is shown as one line",
                  "lines.tmx",
                  [](Sandbox& s) {
                      s.write("lines.tmx", namedCourse("Three&#10;line&#13;&#10;title&#27;[2J&#7;", "Tess&#10;&#10;"));
                  },
                  "Three line title[2J",
                  "Tess",
                  ""},
        CheckCase{"a name over the bound of a value is refused with the rule",
                  "huge-name.tmx",
                  [](Sandbox& s) { s.write("huge-name.tmx", namedCourse(std::string(5000, 'N'), "")); },
                  "huge-name",
                  "",
                  "huge-name.tmx:4: <property>: its value is 5000 bytes long, more than the 4096"},
        CheckCase{"malformed map", "broken.tmx", [](Sandbox& s) { s.write("broken.tmx", "<map width=\"3\"><layer"); },
                  "broken", "", "broken.tmx"},
        CheckCase{"a course without its car", "nocar.tmx", [](Sandbox& s) { s.write("nocar.tmx", withoutCar()); },
                  "Birdie Meadow", "Birdivane", "lacks: \"car\""},
        CheckCase{"a file too big to read", "huge.tmx",
                  [](Sandbox& s) {
                      s.write("huge.tmx", "");
                      fs::resize_file(s.assets() / "huge.tmx", Birdivane::CourseCheck::maxFileBytes + 1);
                  },
                  "huge", "", "huge.tmx: the file is 17 MB, more than the 16 MB a course may have"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return caseName(info.param.what); });

TEST(CoursePicker, ASlowCourseNeverHoldsUpTheCatalog)
{
    CourseFolder folder;
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    CourseCatalog catalog;
    catalog.start("../assets/", [released](const std::string& dir, const std::string& file) {
        if (file == "alpine.tmx")
            released.wait();
        return Birdivane::checkCourse(dir, file);
    });
    // The slow course and those after it are listed at once, still unread; asking for
    // news never waits.
    ASSERT_EQ(catalog.getCourses().size(), 4u);
    catalog.collect();
    EXPECT_FALSE(catalog.find("alpine.tmx")->read);
    EXPECT_FALSE(catalog.find("links.tmx")->read);
    EXPECT_EQ(catalog.find("links.tmx")->report.name, "links.tmx");

    letGo.set_value();
    catalog.waitForAll();
    EXPECT_TRUE(catalog.find("alpine.tmx")->read);
    EXPECT_EQ(catalog.find("links.tmx")->report.name, "Seaside Links");
}

TEST(CoursePicker, EachPlayableCourseGetsAPictureAndTheMenuKeepsItsOwnDrawings)
{
    CourseFolder folder;
    ScreenDriver driver;
    openPlayPanel(driver);
    ASSERT_EQ(menu()->getCourses().getCourses().size(), 4u);
    for (const auto& course : menu()->getCourses().getCourses())
    {
        const bool canPlay = playable.count(course.report.file) > 0;
        EXPECT_EQ(course.picture != nullptr, canPlay) << course.report.file;
        if (course.picture)
        {
            EXPECT_LE(course.picture->getSize().x, CoursePicker::pictureWidth);
            EXPECT_LE(course.picture->getSize().y, CoursePicker::pictureHeight);
            // Drawn from the map: not one flat colour.
            const sf::Image image = course.picture->copyToImage();
            std::set<sf::Uint32> colours;
            for (unsigned y = 0; y < image.getSize().y; y += 4)
                for (unsigned x = 0; x < image.getSize().x; x += 4)
                    colours.insert(image.getPixel(x, y).toInteger());
            EXPECT_GT(colours.size(), 20u) << course.report.file;
        }
    }
    // Only the menu's background and logo are listed, and nothing of the courses is left.
    EXPECT_EQ(Quarnel::RenderManager::getInstance().getDrawableCount(), 2u);
    EXPECT_EQ(Quarnel::GameObjectManager::getInstance().size(), 0u);
    driver.screenshot("course-picker.png");
}

TEST(CoursePicker, ChoosingEachCourseStartsAMatchOnIt)
{
    CourseFolder folder;
    ScreenDriver driver;
    for (const std::string& file : playable)
    {
        start(driver, file, 2);
        ASSERT_TRUE(driver.isCurrent("GameplayState")) << file << ": " << menu()->getNotice();
        EXPECT_EQ(NextMatch::getInstance().getCourseFile(), file);
        // The course's own object, which the loader names after the map file, is there.
        EXPECT_TRUE(Quarnel::GameObjectManager::getInstance().getObject(file)) << file;
        EXPECT_EQ(gameplay()->getPlayers().size(), 2u);
        const std::string ground = Quarnel::PictureSource::mapKey("tiles/terrain.png");
        EXPECT_TRUE(Quarnel::AssetManager::getInstance().hasTexture(ground)) << file;
        driver.tapKey(sf::Keyboard::Escape);
        ASSERT_TRUE(driver.isCurrent("MenuState"));
        // The course's pictures are given back when its match is left.
        EXPECT_FALSE(Quarnel::AssetManager::getInstance().hasTexture(ground)) << file;
    }
}

TEST(CoursePicker, RandomPicksAmongThePlayableCourses)
{
    CourseFolder folder;
    ScreenDriver driver;
    openPlayPanel(driver);
    driver.click(CoursePicker::cardName(NextMatch::randomCourse));
    EXPECT_EQ(NextMatch::getInstance().getCourseChoice(), NextMatch::randomCourse);
    for (int match = 0; match < 12; ++match)
    {
        driver.click("startButton");
        driver.click("button1");
        ASSERT_TRUE(driver.isCurrent("GameplayState")) << menu()->getNotice();
        EXPECT_EQ(playable.count(NextMatch::getInstance().getCourseFile()), 1u) << NextMatch::getInstance().getCourseFile();
        EXPECT_EQ(NextMatch::getInstance().getCourseChoice(), NextMatch::randomCourse);
        driver.tapKey(sf::Keyboard::Escape);
    }
}

TEST(CoursePicker, ARefusedCourseShowsWhyAndCannotStart)
{
    CourseFolder folder;
    ScreenDriver driver;
    openPlayPanel(driver);
    EXPECT_NE(labelText("courseNote:broken.tmx").find("broken.tmx"), std::string::npos);

    driver.click(CoursePicker::cardName("links.tmx"));
    driver.click(CoursePicker::cardName("broken.tmx"));
    EXPECT_NE(menu()->getNotice().find("broken.tmx"), std::string::npos) << menu()->getNotice();
    EXPECT_EQ(NextMatch::getInstance().getCourseChoice(), "links.tmx");
    driver.screenshot("course-picker-refused.png");

    // A refused course that is the choice already (a stored setting) does not start either.
    NextMatch::getInstance().setCourseChoice("broken.tmx");
    driver.click("button3");
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_NE(menu()->getNotice().find("broken.tmx"), std::string::npos) << menu()->getNotice();
}

// Two courses of one name are told apart by their file names; a name of its own shows alone.
TEST(CoursePicker, CoursesOfTheSameNameShowTheirFileNames)
{
    CourseFolder folder;
    // In place of the refused course, so that every card is on the first page.
    fs::remove(folder.sandbox.assets() / "broken.tmx");
    folder.sandbox.write("links2.tmx", namedCourse("Seaside Links", "Tess"));
    ScreenDriver driver;
    openPlayPanel(driver);
    const auto title = [](const std::string& file) {
        auto card = Quarnel::Game::getInstance().gui.get<bgui::Button>(CoursePicker::cardName(file));
        EXPECT_TRUE(card) << file;
        return card ? card->getText().toAnsiString() : std::string();
    };
    EXPECT_NE(title("links.tmx"), title("links2.tmx"));
    EXPECT_NE(title("links.tmx").find("links.tmx"), std::string::npos) << title("links.tmx");
    EXPECT_NE(title("links2.tmx").find("links2.tmx"), std::string::npos) << title("links2.tmx");
    EXPECT_EQ(title("alpine.tmx").find("alpine.tmx"), std::string::npos) << title("alpine.tmx");
}

TEST(CoursePicker, ARematchReplaysTheSameCourse)
{
    CourseFolder folder;
    ScreenDriver driver;
    start(driver, "alpine.tmx", 1);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    Quarnel::GameStateManager::getInstance().setState("VictoryState");
    driver.frame();
    driver.click("rematchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(NextMatch::getInstance().getCourseFile(), "alpine.tmx");
    EXPECT_TRUE(Quarnel::GameObjectManager::getInstance().getObject("alpine.tmx"));
    EXPECT_EQ(gameplay()->getPlayers().size(), 1u);
}

TEST(CoursePicker, WithoutAChoiceThePlayerButtonsPlayTheFirstCourse)
{
    CourseFolder folder;
    ScreenDriver driver;
    for (int players = 1; players <= 4; ++players)
    {
        driver.click("startButton");
        driver.click("button" + std::to_string(players));
        ASSERT_TRUE(driver.isCurrent("GameplayState"));
        EXPECT_EQ(NextMatch::getInstance().getCourseFile(), "grassmap.tmx");
        EXPECT_EQ(gameplay()->getPlayers().size(), static_cast<std::size_t>(players));
        driver.tapKey(sf::Keyboard::Escape);
    }
}

// Every card's title stays inside its button, long names and authors included: a name
// wraps between words and what still does not fit is cut with "...".
// At every text size: the titles grow where the card has room and are set smaller where
// it has not.
class TitlesAtTextSize : public ::testing::TestWithParam<TextSize>
{
protected:
    void TearDown() override { ReadingAids::current().textSize = TextSize::Normal; }
};

INSTANTIATE_TEST_SUITE_P(CoursePicker, TitlesAtTextSize,
                         ::testing::Values(TextSize::Normal, TextSize::Large, TextSize::Larger));

TEST_P(TitlesAtTextSize, TitlesFitTheirCards)
{
    ReadingAids::current().textSize = GetParam();
    Sandbox sandbox;
    sandbox.write("courses/long.tmx",
                  namedCourse("The Extraordinarily Windswept Headland Championship Links", "Somebody With A Long Name",
                              "courses/town.tmx"));
    sandbox.write("courses/word.tmx", namedCourse("Supercalifragilisticexpialidocious", "", "courses/town.tmx"));
    ScreenDriver driver;
    openPlayPanel(driver);
    driver.screenshot("course-picker-titles-" + std::to_string(static_cast<int>(GetParam())) + ".png");
    Quarnel::Game& game = Quarnel::Game::getInstance();
    if (GetParam() != TextSize::Normal)
    {
        auto random = game.gui.get<bgui::Button>(CoursePicker::cardName(Birdivane::NextMatch::randomCourse));
        ASSERT_TRUE(random);
        EXPECT_GT(random->getTextSize(), 22u) << "a short title grows";
    }
    std::set<std::string> checked;
    while (true)
    {
        for (const auto& course : menu()->getCourses().getCourses())
        {
            auto card = game.gui.get<bgui::Button>(CoursePicker::cardName(course.report.file));
            if (!card)
                continue;
            checked.insert(course.report.file);
            const sf::String title = card->getText();
            EXPECT_EQ(title.find(course.report.file), sf::String::InvalidPos) << "a name of its own: " << course.report.file;
            sf::Text text("", *card->getFont(), card->getTextSize());
            std::size_t lines = 0;
            for (std::size_t start = 0; start <= title.getSize(); ++lines)
            {
                std::size_t end = title.find("\n", start);
                if (end == sf::String::InvalidPos)
                    end = title.getSize();
                text.setString(title.substring(start, end - start));
                const sf::FloatRect bounds = text.getLocalBounds();
                // Inside the chosen card's rim on both sides.
                EXPECT_LE(bounds.left + bounds.width, card->getSize().x - 14.f)
                    << course.report.file << ": " << text.getString().toAnsiString();
                start = end + 1;
            }
            EXPECT_LE(static_cast<float>(lines) * card->getFont()->getLineSpacing(card->getTextSize()),
                      card->getSize().y - 6.f)
                << course.report.file << ": " << title.toAnsiString();
        }
        if (!game.gui.get("coursesOn"))
            break;
        driver.click("coursesOn");
    }
    EXPECT_EQ(checked.size(), menu()->getCourses().getCourses().size());
}

TEST(CoursePicker, ManyCoursesArePagedThroughAndEachCanBeChosen)
{
    CourseFolder folder;
    for (const char* file : {"c1.tmx", "c2.tmx", "c3.tmx", "c4.tmx"})
        folder.sandbox.write(file, namedCourse(file, ""));
    ScreenDriver driver;
    openPlayPanel(driver);
    // Random and eight courses, four to a page beside the page buttons; the refused one last.
    Quarnel::Game& game = Quarnel::Game::getInstance();
    EXPECT_TRUE(game.gui.get(CoursePicker::cardName("c1.tmx")));
    EXPECT_FALSE(game.gui.get(CoursePicker::cardName("c2.tmx")));
    EXPECT_FALSE(game.gui.get("coursesBack"));
    driver.click("coursesOn");
    EXPECT_FALSE(game.gui.get(CoursePicker::cardName(NextMatch::randomCourse)));
    driver.click(CoursePicker::cardName("c2.tmx"));
    EXPECT_EQ(NextMatch::getInstance().getCourseChoice(), "c2.tmx");
    EXPECT_TRUE(game.gui.get(CoursePicker::cardName("links.tmx")));
    driver.click("coursesOn");
    EXPECT_TRUE(game.gui.get(CoursePicker::cardName("broken.tmx")));
    EXPECT_FALSE(game.gui.get("coursesOn"));
    driver.click("coursesBack");
    driver.click("coursesBack");
    EXPECT_TRUE(game.gui.get(CoursePicker::cardName(NextMatch::randomCourse)));
    driver.click("button2");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(NextMatch::getInstance().getCourseFile(), "c2.tmx");
}

namespace
{

// A kind of map the game refuses, made from a shipped course by one edit, and the first
// words of the rule its card must show.
struct RefusalCase
{
    const char* what;
    std::string file; // in the course folder
    std::function<std::string()> map;
    std::string ruleStart;
    std::uintmax_t bytes = 0; // the file's size, when made larger than its text
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.what;
}

// The town course with `from` replaced by `to` (once).
std::string townWith(const std::string& from, const std::string& to)
{
    std::string map = Sandbox::original("courses/town.tmx");
    const std::size_t at = map.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? map : map.replace(at, from.size(), to);
}

const std::string firstObjects = " <objectgroup id=\"4\"";

// Whether every word of the card's note is a whole word of the message, or the start of
// one cut with "..." where the room ran out: no word is broken over two lines.
void expectWholeWords(const std::string& note, const std::string& message)
{
    std::set<std::string> words;
    std::istringstream all(message);
    for (std::string word; all >> word;)
        words.insert(word);
    std::istringstream shown(note);
    for (std::string word; shown >> word;)
    {
        if (words.count(word))
            continue;
        const std::string ellipsis = "...";
        const bool cut = word.size() > ellipsis.size() && word.compare(word.size() - 3, 3, ellipsis) == 0;
        const std::string start = cut ? word.substr(0, word.size() - 3) : word;
        const bool startsAWord = cut && std::any_of(words.begin(), words.end(), [&](const std::string& whole) {
                                     return whole.rfind(start, 0) == 0;
                                 });
        EXPECT_TRUE(startsAWord) << "\"" << word << "\" is no word of: " << message;
    }
}

class RefusedCard : public ::testing::TestWithParam<RefusalCase>
{
};

// A refused course's card shows the rule first, in whole words, inside the card, with
// the course's file named as the picker names it; clicking it says what Play starts.
TEST_P(RefusedCard, ShowsTheRuleFirstInWholeWordsInsideTheCard)
{
    const RefusalCase& c = GetParam();
    Sandbox sandbox;
    // Without the other shipped courses, the refused one is on an early page.
    fs::remove_all(sandbox.assets() / "courses");
    fs::create_directories(sandbox.assets() / "courses");
    sandbox.write(c.file, c.map());
    if (c.bytes > 0)
        fs::resize_file(sandbox.assets() / c.file, c.bytes);
    ScreenDriver driver;
    NextMatch::getInstance().setCourseChoice("");
    openPlayPanel(driver);
    const auto* course = menu()->getCourses().find(c.file);
    ASSERT_TRUE(course && course->read);
    const std::string refusal = course->report.refusal;
    ASSERT_NE(refusal, "");
    // One path style: from the course folder, as the picker names courses.
    EXPECT_EQ(refusal.rfind(c.file + ":", 0), 0u) << refusal;
    EXPECT_EQ(refusal.find("../assets"), std::string::npos) << refusal;

    Quarnel::Game& game = Quarnel::Game::getInstance();
    while (!game.gui.get(CoursePicker::cardName(c.file)) && game.gui.get("coursesOn"))
        driver.click("coursesOn");
    auto label = game.gui.get<bgui::Label>("courseNote:" + c.file);
    ASSERT_TRUE(label);
    const sf::String text = label->getText();
    const std::string note = text.toAnsiString();
    // The rule first; the place on the last line, the file name alone (the card's title
    // names the course already) or, where that does not fit, the line.
    const Birdivane::CourseRefusal& refused = course->report.refused;
    const std::size_t lastBreak = note.rfind('\n');
    ASSERT_NE(lastBreak, std::string::npos) << note;
    std::string rule = note.substr(0, lastBreak);
    std::replace(rule.begin(), rule.end(), '\n', ' ');
    EXPECT_EQ(rule.rfind(c.ruleStart, 0), 0u) << note;
    expectWholeWords(rule, refused.rule);
    const std::string fileName = fs::path(c.file).filename().string();
    const std::set<std::string> places = {refused.where(fileName), "line " + std::to_string(refused.line)};
    EXPECT_EQ(places.count(note.substr(lastBreak + 1)), 1u) << note;
    EXPECT_EQ(note.find("courses/"), std::string::npos) << note;

    // Legible: as large as the smaller titles; and inside the card.
    EXPECT_GE(label->getTextSize(), 18u);
    sf::Text line("", *label->getFont(), label->getTextSize());
    std::size_t lines = 0;
    for (std::size_t start = 0; start <= text.getSize(); ++lines)
    {
        std::size_t end = text.find("\n", start);
        if (end == sf::String::InvalidPos)
            end = text.getSize();
        line.setString(text.substring(start, end - start));
        const sf::FloatRect bounds = line.getLocalBounds();
        EXPECT_LE(bounds.left + bounds.width, label->getSize().x) << line.getString().toAnsiString();
        start = end + 1;
    }
    EXPECT_LE(static_cast<float>(lines) * label->getFont()->getLineSpacing(label->getTextSize()), label->getSize().y)
        << note;
    driver.screenshot("course-picker-refused-" + caseName(c.what) + ".png");

    // Choosing it keeps the course chosen before, and the banner says so.
    driver.click(CoursePicker::cardName(c.file));
    const std::string notice = menu()->getNotice();
    EXPECT_NE(notice.find(refusal), std::string::npos) << notice;
    EXPECT_NE(notice.find("Play starts Birdie Meadow"), std::string::npos) << notice;
    EXPECT_EQ(NextMatch::getInstance().getCourseChoice(), "");
}

INSTANTIATE_TEST_SUITE_P(
    CoursePicker, RefusedCard,
    ::testing::Values(
        RefusalCase{"group layers", "courses/group-layers.tmx",
                    [] {
                        return townWith(firstObjects, " <group id=\"20\" name=\"decoration\">\n  <layer id=\"21\" "
                                                      "name=\"flowers\" width=\"64\" height=\"36\"/>\n </group>\n" +
                                                          firstObjects);
                    },
                    "layers inside group layers are not supported"},
        RefusalCase{"image layers", "courses/image-layer.tmx",
                    [] {
                        return townWith(firstObjects, " <imagelayer id=\"20\" name=\"sky\">\n  <image "
                                                      "source=\"../tiles/terrain.png\"/>\n </imagelayer>\n" +
                                                          firstObjects);
                    },
                    "image layers are not supported"},
        RefusalCase{"templates", "courses/template.tmx",
                    [] { return townWith("<object id=\"1\"", "<object id=\"1\" template=\"../wall.tx\""); },
                    "takes its values from template"},
        RefusalCase{"a margin wider than the picture", "courses/margin.tmx",
                    [] { return townWith("name=\"courseTerrain\"", "name=\"courseTerrain\" margin=\"600\""); },
                    "image"},
        RefusalCase{"a path climbing out of the folder", "courses/climbing.tmx",
                    [] { return townWith("\"../tiles/terrain.png\"", "\"../../../tiles/terrain.png\""); }, "image"},
        RefusalCase{"a picture that is missing", "courses/lost-picture.tmx",
                    [] { return townWith("\"../tiles/terrain.png\"", "\"../tiles/lost.png\""); },
                    "image \"../tiles/lost.png\" could not be"},
        RefusalCase{"malformed XML", "courses/broken.tmx", [] { return std::string("<map width=\"3\"><layer"); },
                    "malformed XML"},
        RefusalCase{"a course without its car", "courses/nocar.tmx",
                    [] {
                        std::string map = Sandbox::original("courses/town.tmx");
                        for (std::size_t at = map.find("name=\"car\""); at != std::string::npos;
                             at = map.find("name=\"car\"", at))
                            map.replace(at, 10, "name=\"bus\"");
                        return map;
                    },
                    "the game needs objects that the map lacks"},
        RefusalCase{"a file too big to read", "courses/huge.tmx", [] { return std::string(); }, "the file is 17 MB",
                    Birdivane::CourseCheck::maxFileBytes + 1}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return caseName(info.param.what); });

// What Play starts, named in the banner, follows the choice made before.
TEST(CoursePicker, ARefusedCardSaysWhatPlayStartsInstead)
{
    CourseFolder folder;
    ScreenDriver driver;
    openPlayPanel(driver);
    const std::pair<std::string, std::string> cases[] = {
        {"links.tmx", "Play starts Seaside Links"},
        {NextMatch::randomCourse, "Play starts a random course"},
    };
    for (const auto& [before, starts] : cases)
    {
        driver.click(CoursePicker::cardName(before));
        driver.click(CoursePicker::cardName("broken.tmx"));
        EXPECT_NE(menu()->getNotice().find(starts), std::string::npos) << menu()->getNotice();
        EXPECT_EQ(NextMatch::getInstance().getCourseChoice(), before);
    }
    // A refused course that is the choice already (a stored setting) starts nothing.
    NextMatch::getInstance().setCourseChoice("broken.tmx");
    driver.click(CoursePicker::cardName("broken.tmx"));
    EXPECT_NE(menu()->getNotice().find("Play starts nothing"), std::string::npos) << menu()->getNotice();
}

} // namespace
