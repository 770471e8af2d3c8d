#include "game/panels/NoticeLayout.hpp"

namespace Birdivane
{

namespace
{

const sf::String ellipsis = "...";

std::size_t lastSpace(const sf::String& text)
{
    for (std::size_t at = text.getSize(); at > 0; --at)
        if (text[at - 1] == ' ')
            return at - 1;
    return sf::String::InvalidPos;
}

// Fills lines word by word and stops once one more line than wanted is full, so a
// message of any length costs no more than the lines that can show.
class LineFiller
{
public:
    LineFiller(float maxWidth, std::size_t maxLines, const NoticeLayout::Measure& measure,
               NoticeLayout::LongWords longWords)
        : maxWidth(maxWidth), maxLines(maxLines), measure(measure), longWords(longWords)
    {
    }

    bool full() const { return lines.size() > maxLines; }

    // Adds the words of one piece of text, starting on a new line.
    void addParagraph(const sf::String& text)
    {
        current.clear();
        std::size_t start = 0;
        while (start < text.getSize() && !full())
        {
            std::size_t end = text.find(" ", start);
            if (end == sf::String::InvalidPos)
                end = text.getSize();
            if (end > start)
                addWord(text.substring(start, end - start));
            start = end + 1;
        }
        finishLine();
    }

    // The lines, the last cut short with "..." when some did not fit.
    std::vector<sf::String> take()
    {
        if (!full())
            return std::move(lines);
        lines.resize(maxLines);
        sf::String& last = lines.back();
        const bool endsCut = last.getSize() >= ellipsis.getSize() &&
                             last.substring(last.getSize() - ellipsis.getSize()) == ellipsis;
        if (longWords == NoticeLayout::LongWords::Cut && endsCut)
            return std::move(lines);
        while (!last.isEmpty() && (measure(last + ellipsis) > maxWidth || last[last.getSize() - 1] == ' '))
        {
            // Whole words go first when words are kept whole.
            const std::size_t space = lastSpace(last);
            if (longWords == NoticeLayout::LongWords::Cut && space != sf::String::InvalidPos &&
                last[last.getSize() - 1] != ' ')
                last.erase(space + 1, last.getSize() - space - 1);
            else
                last.erase(last.getSize() - 1);
        }
        last += ellipsis;
        return std::move(lines);
    }

private:
    void addWord(const sf::String& word)
    {
        const sf::String joined = current.isEmpty() ? word : current + " " + word;
        if (measure(joined) <= maxWidth)
        {
            current = joined;
            return;
        }
        finishLine();
        if (measure(word) <= maxWidth)
        {
            current = word;
            return;
        }
        if (longWords == NoticeLayout::LongWords::Cut)
        {
            // A line of its own, ending in "..." where it is full (at least one character).
            for (sf::Uint32 character : word)
            {
                const sf::String longer = current + sf::String(character);
                if (!current.isEmpty() && measure(longer + ellipsis) > maxWidth)
                    break;
                current = longer;
            }
            current += ellipsis;
            finishLine();
            return;
        }
        // Too long for any line: cut it where each line is full (at least one character).
        for (sf::Uint32 character : word)
        {
            if (full())
                return;
            const sf::String longer = current + sf::String(character);
            if (!current.isEmpty() && measure(longer) > maxWidth)
            {
                finishLine();
                current = sf::String(character);
            }
            else
                current = longer;
        }
    }

    void finishLine()
    {
        if (!current.isEmpty())
            lines.push_back(current);
        current.clear();
    }

    float maxWidth;
    std::size_t maxLines;
    const NoticeLayout::Measure& measure;
    NoticeLayout::LongWords longWords;
    std::vector<sf::String> lines;
    sf::String current;
};

// Control characters (tabs, carriage returns, bytes of a broken file name) become spaces.
sf::String printable(const sf::String& text)
{
    sf::String clean = text;
    for (std::size_t i = 0; i < clean.getSize(); ++i)
        if (clean[i] < 0x20 || clean[i] == 0x7F)
            clean[i] = ' ';
    return clean;
}

} // namespace

std::vector<sf::String> NoticeLayout::lay(const std::string& message, float maxWidth, std::size_t maxLines,
                                          const Measure& measure, LongWords longWords)
{
    LineFiller filler(maxWidth, maxLines > 0 ? maxLines : 1, measure, longWords);
    const sf::String all = sf::String::fromUtf8(message.begin(), message.end());
    std::size_t start = 0;
    while (start < all.getSize() && !filler.full())
    {
        std::size_t end = all.find("\n", start);
        if (end == sf::String::InvalidPos)
            end = all.getSize();
        const sf::String paragraph = printable(all.substring(start, end - start));
        const std::size_t place = placeLength(paragraph);
        if (place > 0)
        {
            filler.addParagraph(paragraph.substring(0, place));
            // The fault follows the ": " after the place.
            filler.addParagraph(paragraph.substring(place + 2));
        }
        else
            filler.addParagraph(paragraph);
        start = end + 1;
    }
    return filler.take();
}

std::size_t NoticeLayout::placeLength(const sf::String& message)
{
    const std::size_t colon = message.find(": ");
    if (colon == sf::String::InvalidPos || colon == 0)
        return 0;
    const sf::String first = message.substring(0, colon);
    if (first.find(" ") != sf::String::InvalidPos)
        return 0;
    const bool looksLikeFile = first.find(".") != sf::String::InvalidPos || first.find("/") != sf::String::InvalidPos;
    return looksLikeFile ? colon : 0;
}

} // namespace Birdivane
