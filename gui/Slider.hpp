#pragma once

#include "gui/Signal.hpp"
#include "gui/Widget.hpp"

namespace bgui
{

// A value between a minimum and a maximum, chosen by dragging a round thumb along a
// track. A press on the track or the thumb moves the value to that point at once; the
// value follows the mouse while the button is held. Wider than high means horizontal
// (minimum on the left), otherwise vertical (minimum at the bottom).
//
// Renderer keys: TrackColor, SelectedTrackColor, ThumbColor (each with ...Hover),
// BorderColor, Borders, Opacity.
class Slider : public Widget
{
public:
    using Ptr = std::shared_ptr<Slider>;

    // A slider over minimum..maximum with step 1, at the minimum.
    static Ptr create(float minimum = 0.f, float maximum = 10.f);

    // "Slider", as widget files name this kind.
    const char* getWidgetType() const override { return "Slider"; }

    // Sets the lowest value; the maximum and the value follow when they fall below it.
    void setMinimum(float minimum);

    // The lowest value.
    float getMinimum() const { return m_minimum; }

    // Sets the highest value; the minimum and the value follow when they lie above it.
    void setMaximum(float maximum);

    // The highest value.
    float getMaximum() const { return m_maximum; }

    // Sets the step values snap to, counted from the minimum; 0 allows any value.
    // Negative or non-finite steps are ignored.
    void setStep(float step);

    // The step values snap to.
    float getStep() const { return m_step; }

    // Sets the value, snapped to the step and clamped to minimum..maximum. Non-finite
    // values are ignored.
    void setValue(float value);

    // The current value.
    float getValue() const { return m_value; }

    // Handlers called whenever the value changes, by the mouse or by code.
    Signal onValueChange;

    // How far one key press moves the value: a twentieth of the range, rounded up to
    // whole steps (5 for 0 to 100 in steps of 1).
    float getKeyStep() const;

    // The track and the thumb, which reaches past the track, take the mouse.
    bool isMouseOnWidget(sf::Vector2f localPosition) const override;

    // Sliders take the focus.
    bool isFocusable() const override { return true; }

    // Left and right (up and down on a vertical slider) move the value by the key step;
    // the other directions are left to the focus.
    bool takeFocusKey(FocusKey key) override;

    // The track and the reach of the thumb past it.
    sf::FloatRect getFocusArea() const override;

    // The focus ring is a pill, like the track.
    float getFocusCornerRadius() const override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    void mousePressed(sf::Vector2f localPosition) override;
    void mouseMoved(sf::Vector2f localPosition) override;

private:
    bool isVertical() const;
    float getThumbDiameter() const;
    sf::Vector2f getThumbReach() const;
    float getValueRatio() const;
    void setValueFromPoint(sf::Vector2f localPosition);

    float m_minimum = 0.f;
    float m_maximum = 10.f;
    float m_step = 1.f;
    float m_value = 0.f;
};

}
