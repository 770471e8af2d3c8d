#include "game/menu/CoursePicker.hpp"

#include "core/Game.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/panels/NoticeLayout.hpp"
#include "gui/Button.hpp"
#include "gui/Container.hpp"
#include "gui/Label.hpp"
#include "gui/Picture.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>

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
constexpr unsigned noteTextSize = 15;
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

// A small note in the picture box: why a course is refused, or that it is being read.
bgui::Label::Ptr note(const std::string& text, sf::Color colour, const sf::Font* font)
{
    const auto measure = [font](const sf::String& line) {
        float width = 0.f;
        for (sf::Uint32 character : line)
            width += font ? font->getGlyph(character, noteTextSize, false).advance : 8.f;
        return width;
    };
    sf::String wrapped;
    for (const sf::String& line : NoticeLayout::lay(text, cardWidth - 8.f, 5, measure))
        wrapped += (wrapped.isEmpty() ? "" : "\n") + line;
    auto label = bgui::Label::create(wrapped);
    label->setSize(cardWidth, static_cast<float>(CoursePicker::pictureHeight));
    label->setTextSize(noteTextSize);
    label->setHorizontalAlignment(bgui::HorizontalAlignment::Center);
    label->setVerticalAlignment(bgui::VerticalAlignment::Center);
    label->getRenderer()->setColor("TextColor", colour);
    return label;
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
        if (all[i].report.file == choice)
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
            slot == 0 ? NextMatch::randomCourse : catalog->getCourses()[slot - 1].report.file;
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
    std::string title = NextMatch::randomCourse;
    bgui::Widget::Ptr picture;
    const sf::Font* font = list->getFont().get();
    if (slot == 0)
        picture = note("any course that can be played", noteText, font);
    else
    {
        const CourseCatalog::Course& course = catalog->getCourses()[slot - 1];
        // Courses of one name would show identical cards: the file name tells them apart.
        const auto& courses = catalog->getCourses();
        const bool nameShared = std::count_if(courses.begin(), courses.end(), [&](const CourseCatalog::Course& other) {
                                    return other.report.name == course.report.name;
                                }) > 1;
        title = course.report.name + (nameShared ? "\n" + course.report.file : "") +
                (course.report.author.empty() ? "" : "\nby " + course.report.author);
        if (!course.read)
            picture = note("reading the course...", noteText, font);
        else if (!course.report.refusal.empty())
            picture = note(course.report.refusal, refusedText, font);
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
            picture = note(course.pictureTried ? "no picture" : "drawing...", noteText, font);
    }
    if (picture)
    {
        picture->setPosition(left, 0.f);
        list->add(picture, "courseNote:" + choice);
    }

    auto button = bgui::Button::create(title);
    button->setPosition(left, nameTop);
    button->setSize(cardWidth, nameHeight);
    button->setTextSize(nameTextSize);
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
    button->setTextSize(nameTextSize);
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
