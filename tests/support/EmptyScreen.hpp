#pragma once

#include "core/GameState.hpp"

// A screen that does nothing: stands in for the screens a test's match switches to (the
// menu, the victory screen, the standings between a tour's courses).
class EmptyScreen : public Quarnel::GameState
{
public:
    void init() override {}
    void update(float) override {}
    void draw() override {}
    void exit() override {}
};
