#pragma once
// Placeholder root until the widget toolkit lands.
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>
namespace bgui
{
class Gui
{
public:
    void setTarget(sf::RenderTarget& target) { this->target = &target; }
    bool handleEvent(const sf::Event&) { return false; }
    void draw() {}
    void removeAllWidgets() {}
private:
    sf::RenderTarget* target = nullptr;
};
}
