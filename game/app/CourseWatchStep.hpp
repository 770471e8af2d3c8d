#pragma once

namespace Quarnel
{
class Game;
} // namespace Quarnel

namespace Birdivane
{

// A quick play's frame step: watches the map maker's map (NextMatch's quick play) and, once
// a new save has settled, plays it again: the running match is rebuilt on it, and from the
// menu or the victory screen a match starts on it. A refused map is told on the menu's
// banner, from where Play or the next save tries again. Does nothing without a quick play.
void watchQuickPlay(Quarnel::Game& game);

} // namespace Birdivane
