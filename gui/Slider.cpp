/*
 * Turns mouse positions and keys into a value and draws that value as a thumb on a track. Mouse,
 * key and limit changes all go through setValue, which snaps, clamps, stores and then emits
 * onValueChange. Drawing works the other way, from value to ratio to thumb centre. The longer side
 * of the widget decides the direction, and the thumb size follows from the shorter side, so
 * resizing changes both.
 */
#include "gui/Slider.hpp"

#include "gui/RoundedRectangle.hpp"

#include <algorithm>
#include <cmath>

namespace bgui
{

Slider::Ptr Slider::create(float minimum, float maximum)
{
    auto slider = Ptr(new Slider());
    slider->setSize(200, 16);
    // The setters adjust each other's limit, so the order matters for odd ranges: for 20 to 30 the
    // default maximum 10 first rises to 20, then goes to 30.
    slider->setMinimum(minimum);
    slider->setMaximum(maximum);
    return slider;
}

void Slider::setMinimum(float minimum)
{
    if (!std::isfinite(minimum))
        return;
    m_minimum = minimum;
    // The limits are put in order before setValue, whose std::clamp needs the minimum not to
    // exceed the maximum.
    m_maximum = std::max(m_maximum, minimum);
    // Steps count from the minimum, so moving it can move the value and emit: with step 3 and
    // value 6, a minimum of 1 gives 7.
    setValue(m_value);
}

void Slider::setMaximum(float maximum)
{
    if (!std::isfinite(maximum))
        return;
    m_maximum = maximum;
    m_minimum = std::min(m_minimum, maximum);
    setValue(m_value);
}

void Slider::setStep(float step)
{
    if (!std::isfinite(step) || step < 0.f)
        return;
    m_step = step;
    setValue(m_value);
}

void Slider::setValue(float value)
{
    if (!std::isfinite(value))
        return;
    // Snapping comes before clamping, so the maximum may be off the steps: from 0 to 10 in steps
    // of 4, 10 snaps to 12 and is clamped to 10. In steps of 3, 10 ends at 9.
    if (m_step > 0.f)
        value = m_minimum + std::round((value - m_minimum) / m_step) * m_step;
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    // Stored before emitting, so handlers that call getValue see the new value.
    m_value = value;
    onValueChange.emit();
}

bool Slider::isVertical() const
{
    const sf::Vector2f size = getSize();
    return size.y > size.x;
}

float Slider::getThumbDiameter() const
{
    const sf::Vector2f size = getSize();
    // The thumb is 1.6 times as wide as the track is thick: 16 gives 25.6, rounded to 26.
    return std::round((isVertical() ? size.x : size.y) * 1.6f);
}

float Slider::getValueRatio() const
{
    return m_maximum > m_minimum ? (m_value - m_minimum) / (m_maximum - m_minimum) : 0.f;
}

sf::Vector2f Slider::getThumbReach() const
{
    const sf::Vector2f size = getSize();
    const float thumb = getThumbDiameter();
    // The thumb overhangs the track by half its size at the ends and across.
    const float alongMargin = thumb / 2.f;
    // For a slider of 200 by 16 the thumb is 26, so the margins are 13 along and 5 across, and the
    // mouse area runs from -13 to 213 and from -5 to 21.
    const float acrossMargin = std::max(0.f, (thumb - (isVertical() ? size.x : size.y)) / 2.f);
    return isVertical() ? sf::Vector2f(acrossMargin, alongMargin) : sf::Vector2f(alongMargin, acrossMargin);
}

bool Slider::isMouseOnWidget(sf::Vector2f localPosition) const
{
    const sf::Vector2f size = getSize();
    const sf::Vector2f margin = getThumbReach();
    return localPosition.x >= -margin.x && localPosition.y >= -margin.y && localPosition.x < size.x + margin.x &&
           localPosition.y < size.y + margin.y;
}

sf::FloatRect Slider::getFocusArea() const
{
    const sf::Vector2f size = getSize();
    const sf::Vector2f margin = getThumbReach();
    return {-margin.x, -margin.y, size.x + 2.f * margin.x, size.y + 2.f * margin.y};
}

float Slider::getFocusCornerRadius() const
{
    const sf::FloatRect area = getFocusArea();
    return std::min(area.width, area.height) / 2.f;
}

float Slider::getKeyStep() const
{
    // Twenty presses cross the whole range, whatever it is.
    constexpr float pressesAcross = 20.f;
    const float share = (m_maximum - m_minimum) / pressesAcross;
    if (m_step <= 0.f)
        return share;
    // At least one step, even when the range is empty; 0 to 100 in steps of 3 gives 5 / 3, rounded
    // up to 2 steps, so 6.
    return std::max(1.f, std::ceil(share / m_step)) * m_step;
}

bool Slider::takeFocusKey(FocusKey key)
{
    // A key along the track counts as taken even at the end of the range, where the value stays
    // put.
    const bool vertical = isVertical();
    const FocusKey up = vertical ? FocusKey::Up : FocusKey::Right;
    const FocusKey down = vertical ? FocusKey::Down : FocusKey::Left;
    if (key == up)
        setValue(m_value + getKeyStep());
    else if (key == down)
        setValue(m_value - getKeyStep());
    else
        return false;
    return true;
}

void Slider::setValueFromPoint(sf::Vector2f localPosition)
{
    const sf::Vector2f size = getSize();
    float ratio = 0.f;
    // Vertical positions are flipped because y grows downwards: y 25 on a height of 100 gives
    // 0.75.
    if (isVertical())
        ratio = size.y > 0.f ? 1.f - localPosition.y / size.y : 0.f;
    else
        ratio = size.x > 0.f ? localPosition.x / size.x : 0.f;
    ratio = std::clamp(ratio, 0.f, 1.f);
    setValue(m_minimum + ratio * (m_maximum - m_minimum));
}

void Slider::mousePressed(sf::Vector2f localPosition)
{
    Widget::mousePressed(localPosition);
    setValueFromPoint(localPosition);
}

void Slider::mouseMoved(sf::Vector2f localPosition)
{
    if (m_mouseDown)
        setValueFromPoint(localPosition);
}

void Slider::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const Renderer& look = *getRenderer();
    // A held slider keeps its lit look even when the mouse drifts off it.
    const Renderer::State state = m_mouseDown ? Renderer::State::Down : getInteractionState();
    const sf::Vector2f size = getSize();
    const bool vertical = isVertical();
    const float thickness = vertical ? size.x : size.y;
    const float ratio = getValueRatio();
    const sf::Vector2f centre = vertical ? sf::Vector2f(size.x / 2.f, size.y * (1.f - ratio))
                                         : sf::Vector2f(size.x * ratio, size.y / 2.f);
    const sf::Color border = look.getStateColor("BorderColor", state, sf::Color(60, 60, 60));

    sf::VertexArray shapes(sf::Triangles);
    // All shapes share one array and are drawn in the order they are appended: track, selected
    // part, then the thumb on top.
    RoundedRectangle::append(shapes, {0.f, 0.f, size.x, size.y}, thickness / 2.f, look.getBorders("Borders", Borders()),
                             look.getStateColor("TrackColor", state, sf::Color(200, 200, 200)), border);

    if (look.hasColor("SelectedTrackColor"))
    {
        // The part from the minimum to the value, so the level reads at a glance.
        const sf::FloatRect selected = vertical ? sf::FloatRect(0.f, centre.y, size.x, size.y - centre.y)
                                                : sf::FloatRect(0.f, 0.f, centre.x, size.y);
        RoundedRectangle::append(shapes, selected, thickness / 2.f, Borders(),
                                 look.getStateColor("SelectedTrackColor", state, sf::Color::Transparent), border);
    }

    const float diameter = getThumbDiameter();
    const sf::FloatRect thumb(std::round(centre.x - diameter / 2.f), std::round(centre.y - diameter / 2.f), diameter, diameter);
    RoundedRectangle::append(shapes, thumb, diameter / 2.f, Borders(std::max(2.f, std::round(diameter / 12.f))),
                             look.getStateColor("ThumbColor", state, sf::Color(245, 245, 245)), border);
    target.draw(shapes, states);
}

}
