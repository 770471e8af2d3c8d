#pragma once

#include <functional>
#include <memory>
#include <string>

namespace bgui
{
class Container;
}

namespace Birdivane
{

class CourseCatalog;

// The course choice of the play panel: one card per course (its picture drawn from the
// map, its name and author; a course the game refuses shows why instead of a picture)
// and a "Random" card, in a row with page buttons when they do not all fit. The cards
// fill the panel's "courseList" widget and are rebuilt whenever the catalog learns more.
class CoursePicker
{
public:
    // Called with a course file, or the random choice, when its card is pressed.
    using ChooseHandler = std::function<void(const std::string& choice)>;

    // The name of the widget the cards go in, and its cards' names.
    static const std::string listName;
    static std::string cardName(const std::string& choice);

    // The box a course's picture fits in.
    static constexpr unsigned pictureWidth = 176;
    static constexpr unsigned pictureHeight = 99;

    // Finds the list in the GUI root and fills it; without a list the panel has no
    // course choice and the first course stays chosen.
    void build(const CourseCatalog& catalog, const std::string& choice, ChooseHandler onChoose);

    // Fills the list again (the catalog changed, or the choice did).
    void refresh(const std::string& choice);

    // Whether the panel has a course list.
    bool hasList() const { return list != nullptr; }

private:
    void addCard(std::size_t slot, const std::string& choice, float left);
    void addPageButton(const std::string& name, const std::string& text, float left, int step);

    const CourseCatalog* catalog = nullptr;
    ChooseHandler onChoose;
    std::shared_ptr<bgui::Container> list;
    std::string chosen;
    std::size_t firstShown = 0;
};

} // namespace Birdivane
