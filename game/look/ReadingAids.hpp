#pragma once

namespace Birdivane
{

// How large the game's texts are drawn: the sizes the screens were laid out with, or
// larger for players who sit far away or read with difficulty.
enum class TextSize
{
    Normal,
    Large,
    Larger
};

// What helps a player read the game, chosen in Options and kept with the settings: the
// callouts that show every event sound as words where it happened, and the text size.
struct ReadingAids
{
    bool callouts = true;
    TextSize textSize = TextSize::Normal;

    // How much larger than laid out every text is drawn.
    float textScale() const
    {
        switch (textSize)
        {
        case TextSize::Large:
            return 1.2f;
        case TextSize::Larger:
            return 1.4f;
        default:
            return 1.f;
        }
    }

    // A character size laid out for normal text, at the chosen size.
    unsigned scaled(unsigned characterSize) const
    {
        return static_cast<unsigned>(static_cast<float>(characterSize) * textScale() + 0.5f);
    }

    // The aids in force (the settings write them, the screens read them).
    static ReadingAids& current()
    {
        static ReadingAids aids;
        return aids;
    }
};

} // namespace Birdivane
