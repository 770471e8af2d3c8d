// The score display and the match clock.

#include "FieldFixture.hpp"

#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/Player.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/setup/SeatChoice.hpp"
#include "tests/support/Contrast.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <cctype>
#include <limits>

using Birdivane::Component_Score;
using Birdivane::Component_Timer;

namespace
{

// Gives each test a registered object to own the score or clock. The components take it as a plain
// pointer, so the fixture holds the shared pointer for the whole test.
class HudTest : public FieldFixture::FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        Quarnel::GameObjectManager::getInstance().createObject("grassmap.tmx");
        owner = Quarnel::GameObjectManager::getInstance().getObject("grassmap.tmx");
    }

    std::shared_ptr<Quarnel::GameObject> owner;
};

// Points are cut, not rounded: 12.999 still shows 12. The text is read only after an update has
// followed setValue.
TEST_F(HudTest, ScoreShowsItsLabelAndTheWholePoints)
{
    Component_Score score(owner.get(), "player2", 9, sf::Vector2f(10.f, 60.f), "Luckiest", 24);
    const struct
    {
        float value;
        const char* shown;
    } cases[] = {{13.6f, "player2: 13"}, {12.999f, "player2: 12"}, {0.5f, "player2: 0"},
                 {0.f, "player2: 0"},    {1500.f, "player2: 1500"}};
    for (const auto& c : cases)
    {
        score.setValue(c.value);
        score.update(0.016f);
        EXPECT_EQ(score.getText().getString().toAnsiString(), c.shown);
    }
}

// Read from a sofa three metres away: every letter and digit of a match's score stands
// at least 32 px tall in the 1920 x 1080 picture, and the ball and text sit on an opaque
// plate, so no wall art shows through, on which the text stands at least 3:1 (the bar
// for large text); the badge with the player's mark sits on the plate too.
TEST_F(HudTest, EverySeatsScoreReadsFromTheSofaOnItsOwnPlate)
{
    const sf::Font& font = Quarnel::AssetManager::getInstance().getFont("Luckiest");
    // Both a person and a computer player are tried on each of the four seats, because the label,
    // and with it the text's width and letters, depends on both.
    for (int seat = 0; seat < 4; ++seat)
        for (const Birdivane::SeatChoice choice : {Birdivane::SeatChoice::Person, Birdivane::SeatChoice::ComputerHard})
        {
            const std::string label = Birdivane::seatDisplayName(choice, seat);
            Component_Score score(owner.get(), label, 9, sf::Vector2f(90.f, 14.f), "Luckiest",
                                  Birdivane::Player::ScoreCharacterSize);
            score.setPlayer(seat);
            // Four digits make a wide text, so the plate has to cover more than a fresh score of 0
            // would need.
            score.setValue(9999.f);
            score.update(0.016f);
            const sf::Text& text = score.getText();
            for (const char c : text.getString().toAnsiString())
            {
                // Spaces and the colon are not held to the 32 px height. The cast matters because
                // isalnum is undefined for a negative char.
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    continue;
                // The true asks for the bold glyph, matching the bold style of the score's text;
                // the regular glyph can have other bounds.
                const sf::Glyph& glyph = font.getGlyph(static_cast<sf::Uint32>(c), text.getCharacterSize(), true);
                EXPECT_GE(glyph.bounds.height, 32.f) << label << ": '" << c << "'";
            }

            const sf::RectangleShape& plate = score.getPlate();
            const sf::FloatRect area = plate.getGlobalBounds();
            // Edges may touch: an inner box exactly as large as the plate still counts as covered.
            const auto covers = [&area](const sf::FloatRect& inner) {
                return area.left <= inner.left && area.top <= inner.top &&
                       area.left + area.width >= inner.left + inner.width &&
                       area.top + area.height >= inner.top + inner.height;
            };
            EXPECT_TRUE(covers(text.getGlobalBounds())) << label;
            ASSERT_TRUE(score.getBadge()) << label;
            EXPECT_TRUE(covers(score.getBadge()->getBall().getGlobalBounds())) << label;
            EXPECT_EQ(score.getBadge()->getMark().getString().toAnsiString(), std::to_string(seat + 1)) << label;
            // Full alpha is what makes the contrast check below meaningful: with a see-through
            // plate, the colour behind the text would depend on the wall art.
            EXPECT_EQ(plate.getFillColor().a, 255) << label;
            EXPECT_GE(contrastRatio(text.getFillColor(), plate.getFillColor()), 3.0) << label;
            // The render layers hold plain pointers to their drawables, so they are emptied before
            // this pass's score goes out of scope.
            Quarnel::RenderManager::getInstance().clear();
        }
}

// At every text size a right-hand score with many points keeps its whole plate inside the
// 1920 x 1080 picture, and its text grows with the size.
TEST_F(HudTest, RightHandScoresStayInsideThePictureAtEveryTextSize)
{
    for (const Birdivane::TextSize size :
         {Birdivane::TextSize::Normal, Birdivane::TextSize::Large, Birdivane::TextSize::Larger})
    {
        Birdivane::ReadingAids aids;
        aids.textSize = size;
        SCOPED_TRACE(aids.textScale());
        // Anchored on the picture's bottom edge, so the plate fits only if it extends upwards from
        // there; the right limit below guards the other edge.
        Component_Score score(owner.get(), "CPU 4", 9, sf::Vector2f(1370.f, 1080.f), "Luckiest",
                              aids.scaled(Birdivane::Player::ScoreCharacterSize));
        score.setPlayer(3);
        score.setGrowsUpward(true);
        score.setRightLimit(1920.f);
        score.setValue(99999.f);
        // Player, direction, limit and value are all set before this update, and the plate is
        // measured after it.
        score.update(0.016f);
        const sf::FloatRect plate = score.getPlate().getGlobalBounds();
        EXPECT_LE(plate.left + plate.width, 1920.f);
        EXPECT_LE(plate.top + plate.height, 1080.f);
        EXPECT_GE(plate.left, 0.f);
        EXPECT_EQ(score.getText().getCharacterSize(), aids.scaled(Birdivane::Player::ScoreCharacterSize));
        // The badge grows with the text and stays on the plate.
        const sf::FloatRect badge = score.getBadge()->getBall().getGlobalBounds();
        EXPECT_GE(badge.left, plate.left);
        // The bound follows the text size: at 50 px characters the badge must be at least 30 px
        // high.
        EXPECT_GE(badge.height, static_cast<float>(score.getText().getCharacterSize()) * 0.6f);
        Quarnel::RenderManager::getInstance().clear();
    }
}

// Neither NaN nor infinity may replace the last good value, so the 7.5 set first survives both
// calls.
TEST_F(HudTest, ScoreRefusesAValueThatIsNotANumber)
{
    Component_Score score(owner.get(), "player1", 9, sf::Vector2f(), "Luckiest", 24);
    score.setValue(7.5f);
    score.setValue(std::numeric_limits<float>::quiet_NaN());
    score.setValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(score.getValue(), 7.5f);
}

TEST_F(HudTest, ScoreAndTimerListThemselvesOnTheirLayerWithTheMatchLook)
{
    Component_Score score(owner.get(), "player1", 9, sf::Vector2f(10.f, 35.f), "Luckiest", 24);
    Component_Timer timer(owner.get(), 150, 9, sf::Vector2f(960.f, 35.f), "Luckiest", 50);
    const auto& layer = Quarnel::RenderManager::getInstance().getLayer(9);
    // Fatal on a mismatch, because the next two lines index the layer. The order in it is the
    // order of construction, score before timer.
    ASSERT_EQ(layer.size(), 2u);
    EXPECT_EQ(layer[0], &score);
    EXPECT_EQ(layer[1], &timer);
    const sf::Font* luckiest = &Quarnel::AssetManager::getInstance().getFont("Luckiest");
    for (const sf::Text* text : {&score.getText(), &timer.getText()})
    {
        // Compares addresses: both texts must use the asset manager's own font object, not a copy
        // of it.
        EXPECT_EQ(text->getFont(), luckiest);
        EXPECT_EQ(text->getOutlineColor(), sf::Color(24, 40, 24));
        EXPECT_FLOAT_EQ(text->getOutlineThickness(), 2.f);
        EXPECT_EQ(text->getStyle(), sf::Text::Bold);
    }
    EXPECT_EQ(score.getText().getCharacterSize(), 24u);
    EXPECT_EQ(timer.getText().getCharacterSize(), 50u);
    Quarnel::RenderManager::getInstance().clear();
}

// Each frame first shows the seconds left from before the frame, then counts it.
TEST_F(HudTest, TimerShowsTheTimeBeforeEachFrameAndJumpsOverTheLastSecond)
{
    Component_Timer timer(owner.get(), 3, 9, sf::Vector2f(), "Luckiest", 50);
    const struct
    {
        // A one-time command, not a state: the clock keeps running in later frames until it runs
        // out.
        bool start; // set the clock running before this frame
        float deltaTime;
        const char* shown;
        // The full length minus the whole seconds counted. After 1.75 s one whole second has
        // passed and 2 are left; after 2.5 s two have passed and 1 is left.
        int remaining;
        bool running;
    } frames[] = {
        {false, 1.f, "Time: 3", 3, false}, // not started yet: nothing counts
        {true, 1.f, "Time: 3", 2, true},
        {false, 0.75f, "Time: 2", 2, true},
        {false, 0.75f, "Time: 2", 1, true},
        {false, 1.5f, "Time: 1", 0, false}, // 4.0 s counted: straight to 0, stopped
        {false, 1.f, "Time: 0", 0, false},
        {false, 5.f, "Time: 0", 0, false}, // a stopped clock keeps its time
    };
    for (const auto& f : frames)
    {
        if (f.start)
            timer.setRunning(true);
        timer.update(f.deltaTime);
        EXPECT_EQ(timer.getText().getString().toAnsiString(), f.shown);
        EXPECT_EQ(timer.getRemainingTime(), f.remaining);
        EXPECT_EQ(timer.isRunning(), f.running);
    }
}

TEST_F(HudTest, MatchClockRunsOutAfterOneHundredFiftySeconds)
{
    Component_Timer timer(owner.get(), 150, 9, sf::Vector2f(), "Luckiest", 50);
    timer.setRunning(true);
    // A frame of zero length fills in the text without using up any time.
    timer.update(0.f);
    EXPECT_EQ(timer.getText().getString().toAnsiString(), "Time: 150");
    // 599 more quarters make 149.75 s: one second is left until the 600th.
    for (int frame = 1; frame < 600; ++frame)
        timer.update(0.25f);
    EXPECT_EQ(timer.getRemainingTime(), 1);
    // Quarters are exact in binary, so 600 of them add up to exactly 150 with no rounding error
    // that could shift the end by a frame.
    timer.update(0.25f);
    EXPECT_EQ(timer.getRemainingTime(), 0);
    EXPECT_FALSE(timer.isRunning());
    // The text is set before the frame is counted, so the frame that reaches 0 still shows the 1
    // from before it.
    EXPECT_EQ(timer.getText().getString().toAnsiString(), "Time: 1") << "the last time shown in a match";
}

TEST_F(HudTest, ResetRestoresTheFullLengthStopped)
{
    Component_Timer timer(owner.get(), 10, 9, sf::Vector2f(), "Luckiest", 50);
    timer.setRunning(true);
    // Had these 4.5 s survived the reset, one more second would make 5.5 s and leave 5 instead of
    // the 9 expected at the end.
    timer.update(4.5f);
    timer.reset();
    EXPECT_EQ(timer.getRemainingTime(), 10);
    EXPECT_FALSE(timer.isRunning());
    // The reset also stops the clock, so it has to be started again before the next update can
    // count.
    timer.setRunning(true);
    timer.update(1.f);
    EXPECT_EQ(timer.getRemainingTime(), 9) << "a restarted clock counts from the full length";
}

TEST_F(HudTest, TimerCentresItsTextOnTheAxesAsked)
{
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(64, 64));
    // The timer is really drawn here, so it needs a target. The small canvas does not contain x =
    // 960, which is harmless because only the text's position is checked.
    Quarnel::RenderManager::getInstance().setTarget(&canvas);
    Component_Timer timer(owner.get(), 150, 9, sf::Vector2f(960.f, 35.f), "Luckiest", 50);
    // Fills the text before it is measured. With an empty text the width would be 0 and centring
    // could not be told from not centring.
    timer.update(0.f);
    const sf::FloatRect bounds = timer.getText().getLocalBounds();
    ASSERT_GT(bounds.width, 0.f);
    const struct
    {
        bool x, y;
        sf::Vector2f at;
    } cases[] = {{false, false, {960.f, 35.f}},
                 {true, false, {960.f - bounds.width / 2.f, 35.f}},
                 {true, true, {960.f - bounds.width / 2.f, 35.f - bounds.height / 2.f}}};
    for (const auto& c : cases)
    {
        timer.setCentred(c.x, c.y);
        // The position is read after drawing. Each pass expects an offset from the original 960,
        // 35, so centring must not add up over repeated draws.
        timer.draw();
        EXPECT_EQ(timer.getText().getPosition(), c.at);
    }
    // Drops the layer's pointer to the timer before the timer is destroyed at the end of the test.
    Quarnel::RenderManager::getInstance().clear();
}

} // namespace
