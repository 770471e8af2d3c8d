#include "game/menu/CoursePicker.hpp"

#include "core/Game.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/courses/CourseReport.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/panels/NoticeLayout.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Container.hpp"
#include "gui/Label.hpp"
#include "gui/Picture.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>
#include <filesystem>

namespace Birdivane
{

namespace
{

// A card: the picture box, and below it a button with the course's name.
constexpr float cardWidth = static_cast<float>(CoursePicker::pictureWidth);
constexpr float cardGap = 20.f;
constexpr float nameTop = static_cast<float>(CoursePicker::pictureHeight) + 8.f;
constexpr float nameHeight = 70.f;
constexpr unsigned nameTextSize = 22;
// A title of three lines is set smaller so that it still fits the card.
constexpr unsigned smallNameTextSize = 18;
constexpr float titleWidth = cardWidth - 18.f;
// Notes are as large as the smaller titles, so a reason reads as well as a name.
constexpr unsigned noteTextSize = smallNameTextSize;
constexpr float noteWidth = cardWidth - 8.f;
// The most lines a refusal's rule takes; its place has one more below.
constexpr std::size_t ruleLines = 3;
constexpr float pageButtonWidth = 44.f;
// The chosen card's rim.
const sf::Color chosenRim(255, 213, 79);
const sf::Color refusedText(255, 171, 145);
const sf::Color noteText(245, 236, 208);

// The look of the cards: the player-count tiles' look when the panel has it.
std::shared_ptr<bgui::Renderer> cardLook(bool chosen)
{
    auto tile = Quarnel::Game::getInstance().gui.get<bgui::Button>("button1");
    auto look = tile ? tile->getRenderer()->clone() : bgui::Renderer::create();
    look->setNumber("RoundedBorderRadius", 14.f);
    if (chosen)
    {
        look->setColor("BorderColor", chosenRim);
        look->setColor("BorderColorHover", chosenRim);
        look->setBorders("Borders", bgui::Borders(7.f));
    }
    else
        look->setBorders("Borders", bgui::Borders(3.f));
    return look;
}

// A text size grown by the chosen text size.
unsigned grown(unsigned size)
{
    return ReadingAids::current().scaled(size);
}

// The notes' size at the chosen text size.
unsigned noteSize()
{
    return grown(noteTextSize);
}

// How far apart the lines of a text are at a size (a rough guess without a font).
float lineSpacing(const sf::Font* font, unsigned size)
{
    return font ? font->getLineSpacing(size) : 1.2f * static_cast<float>(size);
}

// How many lines of a title at a size the name button holds inside its rim.
std::size_t titleLines(const sf::Font* font, unsigned size)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>((nameHeight - 6.f) / lineSpacing(font, size)));
}

// How wide a piece of text is drawn in the font at a size (a rough guess without a font).
NoticeLayout::Measure measureIn(const sf::Font* font, unsigned size)
{
    return [font, size](const sf::String& line) {
        float width = 0.f;
        for (sf::Uint32 character : line)
            width += font ? font->getGlyph(character, size, false).advance : 0.6f * static_cast<float>(size);
        return width;
    };
}

sf::String joined(const std::vector<sf::String>& lines)
{
    sf::String text;
    for (const sf::String& line : lines)
        text += (text.isEmpty() ? "" : "\n") + line;
    return text;
}

// How many lines of a note the picture box holds.
std::size_t noteLines(const sf::Font* font)
{
    const float spacing = lineSpacing(font, noteSize());
    return std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<float>(CoursePicker::pictureHeight) / spacing));
}

// A note in the picture box: why a course is refused, or that it is being read.
bgui::Label::Ptr noteOfLines(const std::vector<sf::String>& lines, sf::Color colour)
{
    auto label = bgui::Label::create(joined(lines));
    label->setSize(cardWidth, static_cast<float>(CoursePicker::pictureHeight));
    label->setTextSize(noteSize());
    label->setHorizontalAlignment(bgui::HorizontalAlignment::Center);
    label->setVerticalAlignment(bgui::VerticalAlignment::Center);
    label->getRenderer()->setColor("TextColor", colour);
    return label;
}

bgui::Label::Ptr note(const std::string& text, sf::Color colour, const sf::Font* font)
{
    return noteOfLines(NoticeLayout::lay(text, noteWidth, noteLines(font), measureIn(font, noteSize()),
                                         NoticeLayout::LongWords::Cut),
                       colour);
}

// Why a course is refused, the rule first and on most of the lines, then on one line
// the file name alone where it is the course's own (the card's title names the course)
// and the line; the banner has the rest.
bgui::Label::Ptr refusalNote(const CourseReport& report, const sf::Font* font)
{
    const CourseRefusal& refusal = report.refused;
    const NoticeLayout::Measure measure = measureIn(font, noteSize());
    const std::size_t lines = noteLines(font);
    std::vector<sf::String> laid = NoticeLayout::lay(refusal.rule, noteWidth, std::min(ruleLines, std::max<std::size_t>(1, lines - 1)),
                                                     measure, NoticeLayout::LongWords::Cut);
    const std::string fileName =
        refusal.file == report.file ? std::filesystem::path(refusal.file).filename().string() : refusal.file;
    // The line alone when the file and line do not fit: the title names the course.
    std::string place = refusal.where(fileName);
    if (measure(sf::String::fromUtf8(place.begin(), place.end())) > noteWidth && refusal.line > 0)
        place = fillIn(tr("line {number}"), "number", std::to_string(refusal.line));
    const std::vector<sf::String> placeLine = NoticeLayout::lay(place, noteWidth, 1, measure, NoticeLayout::LongWords::Cut);
    if (laid.size() < lines && !placeLine.empty())
        laid.push_back(placeLine.front());
    return noteOfLines(laid, refusedText);
}

// A card's title: the course's name, wrapped between words; the file name when another
// course shares the name; "by" the author. Each part is cut with "..." where it does not
// fit, and a title that does not fit at the chosen text size is set smaller, down to the
// normal size's smaller titles, so no title leaves its card.
struct CardTitle
{
    sf::String text;
    unsigned size = nameTextSize;
};

// Where a course came from, as its card says it: nothing for the game's own.
std::string originLine(const std::string& origin)
{
    if (origin.empty())
        return "";
    if (origin == CourseCatalog::ownFolderOrigin)
        return tr("your own course");
    return fillIn(tr("sent by {host}"), "host", origin);
}

CardTitle cardTitle(const CourseReport& report, bool nameShared, const sf::Font* font, const std::string& origin)
{
    std::vector<std::string> extras;
    if (nameShared)
        extras.push_back(report.file);
    if (!origin.empty())
        extras.push_back(originLine(origin));
    if (!report.author.empty())
        extras.push_back(fillIn(tr("by {author}"), "author", report.author));
    CardTitle title;
    std::vector<unsigned> sizes{grown(nameTextSize), grown(smallNameTextSize)};
    if (sizes.front() != nameTextSize)
        sizes.insert(sizes.end(), {nameTextSize, smallNameTextSize});
    for (unsigned size : sizes)
    {
        const std::size_t lines = titleLines(font, size);
        const NoticeLayout::Measure measure = measureIn(font, size);
        const std::size_t nameLines = lines > extras.size() ? lines - extras.size() : 1;
        // One line more than there is room for tells whether the name had to be cut.
        std::vector<sf::String> laid = NoticeLayout::lay(report.name, titleWidth, nameLines + 1, measure);
        const bool nameFits = laid.size() <= nameLines;
        if (!nameFits)
            laid = NoticeLayout::lay(report.name, titleWidth, nameLines, measure);
        for (const std::string& extra : extras)
            laid.push_back(NoticeLayout::lay(extra, titleWidth, 1, measure).front());
        title = {joined(laid), size};
        if (nameFits)
            break;
    }
    return title;
}

} // namespace

const std::string CoursePicker::listName = "courseList";

std::string CoursePicker::cardName(const std::string& choice)
{
    return "course:" + choice;
}

void CoursePicker::build(const CourseCatalog& courses, const std::string& choice, ChooseHandler handler)
{
    catalog = &courses;
    onChoose = std::move(handler);
    list = Quarnel::Game::getInstance().gui.get<bgui::Container>(listName);
    firstShown = 0;
    // Start on the page that shows the chosen course.
    const auto& all = courses.getCourses();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (courses.choiceOf(all[i]) == choice)
            firstShown = i;
    refresh(choice);
}

void CoursePicker::refresh(const std::string& choice)
{
    if (!list || !catalog)
        return;
    chosen = choice;
    list->removeAllWidgets();

    // Slot 0 is "Random", then every course; a page shows as many as fit across.
    const std::size_t slots = catalog->getCourses().size() + 1;
    const float width = list->getSize().x;
    std::size_t perPage = static_cast<std::size_t>(std::max(1.f, (width + cardGap) / (cardWidth + cardGap)));
    float left = 0.f;
    if (slots > perPage)
    {
        const float inner = width - 2.f * (pageButtonWidth + cardGap);
        perPage = static_cast<std::size_t>(std::max(1.f, (inner + cardGap) / (cardWidth + cardGap)));
        left = pageButtonWidth + cardGap;
    }
    firstShown = std::min(firstShown, slots - std::min(slots, perPage));
    const std::size_t shown = std::min(perPage, slots - firstShown);
    // The cards sit centred in the space between the page buttons.
    const float used = static_cast<float>(shown) * (cardWidth + cardGap) - cardGap;
    const float spare = width - 2.f * left - used;
    for (std::size_t i = 0; i < shown; ++i)
    {
        const std::size_t slot = firstShown + i;
        const std::string slotChoice =
            slot == 0 ? NextMatch::randomCourse : catalog->choiceOf(catalog->getCourses()[slot - 1]);
        addCard(slot, slotChoice, left + spare / 2.f + static_cast<float>(i) * (cardWidth + cardGap));
    }
    if (slots > perPage)
    {
        if (firstShown > 0)
            addPageButton("coursesBack", "<", 0.f, -static_cast<int>(perPage));
        if (firstShown + shown < slots)
            addPageButton("coursesOn", ">", width - pageButtonWidth, static_cast<int>(perPage));
    }
}

void CoursePicker::addCard(std::size_t slot, const std::string& choice, float left)
{
    sf::String title = shown(tr(NextMatch::randomCourse));
    unsigned titleSize = grown(nameTextSize);
    bgui::Widget::Ptr picture;
    const sf::Font* font = list->getFont().get();
    if (slot == 0)
        picture = note(tr("any course that can be played"), noteText, font);
    else
    {
        const CourseCatalog::Course& course = catalog->getCourses()[slot - 1];
        // Courses of one name would show identical cards: the file name tells them apart.
        const auto& courses = catalog->getCourses();
        const bool nameShared = std::count_if(courses.begin(), courses.end(), [&](const CourseCatalog::Course& other) {
                                    return other.report.name == course.report.name;
                                }) > 1;
        const CardTitle laid = cardTitle(course.report, nameShared, font, course.origin);
        title = laid.text;
        titleSize = laid.size;
        if (!course.read)
            picture = note(tr("reading the course..."), noteText, font);
        else if (!course.report.refusal.empty())
            picture = refusalNote(course.report, font);
        else if (course.picture)
        {
            auto image = bgui::Picture::create(course.picture);
            const sf::Vector2u size = course.picture->getSize();
            image->setSize(static_cast<float>(size.x), static_cast<float>(size.y));
            image->setPosition(left + (cardWidth - static_cast<float>(size.x)) / 2.f,
                               (static_cast<float>(pictureHeight) - static_cast<float>(size.y)) / 2.f);
            list->add(image, "coursePicture:" + choice);
        }
        else
            picture = note(course.pictureTried ? tr("no picture") : tr("drawing..."), noteText, font);
    }
    if (picture)
    {
        picture->setPosition(left, 0.f);
        list->add(picture, "courseNote:" + choice);
    }

    auto button = bgui::Button::create(title);
    button->setPosition(left, nameTop);
    button->setSize(cardWidth, nameHeight);
    button->setTextSize(titleSize);
    button->setRenderer(cardLook(choice == chosen));
    button->onPress.connect(&playMenuClick);
    ChooseHandler handler = onChoose;
    button->onPress.connect([handler, choice] { handler(choice); });
    list->add(button, cardName(choice));
}

void CoursePicker::addPageButton(const std::string& name, const std::string& text, float left, int step)
{
    auto button = bgui::Button::create(text);
    button->setPosition(left, nameTop);
    button->setSize(pageButtonWidth, nameHeight);
    button->setTextSize(grown(nameTextSize));
    button->setRenderer(cardLook(false));
    button->onPress.connect(&playMenuClick);
    button->onPress.connect([this, step] {
        const long moved = static_cast<long>(firstShown) + step;
        firstShown = static_cast<std::size_t>(std::max(0L, moved));
        refresh(chosen);
    });
    list->add(button, name);
}

} // namespace Birdivane
