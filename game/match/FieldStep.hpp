#pragma once

namespace Birdivane
{

// One fixed step of a match's field, in the one order that the played match and a
// computer's foreseen copy share, so the two cannot drift apart:
// 1. every updated object's components in the screen's order (bodies move, the controls
//    aim, charge and fire, the car drives);
// 2. balls the water sent back are solid again once they overlap nothing
//    (BallRules::releaseWhenClear);
// 3. the physics step resolves contacts. The played match's physics step is the game
//    loop's own, run right after the screen's update, so the screen passes nothing here.
template <class MoveObjects, class ReleaseBalls, class StepPhysics>
void stepField(MoveObjects&& moveObjects, ReleaseBalls&& releaseBalls, StepPhysics&& stepPhysics)
{
    moveObjects();
    releaseBalls();
    stepPhysics();
}

} // namespace Birdivane
