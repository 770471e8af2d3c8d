#pragma once

namespace Birdivane
{

// Whether a match's field is built to be seen. An undrawn field has every body, shape,
// rule, score and clock of a drawn one, and nothing that needs a display (no texture, no
// font, no drawable): a replay is verified that way on a machine without one.
enum class FieldDrawing
{
    Drawn,
    Undrawn
};

} // namespace Birdivane
