#include "game/drivers/MatchRun.hpp"

#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/MatchBuilder.hpp"
#include "game/match/MatchChecksum.hpp"
#include "game/match/Player.hpp"
#include "game/match/SeatScores.hpp"
#include "physics/PhysicsManager.hpp"

namespace Birdivane
{

MatchRun::MatchRun(FieldDrawing drawing) : drawing(drawing)
{
}

MatchRun::~MatchRun() = default;

std::string MatchRun::build(const Plan& given)
{
    clear();
    plan = given;
    phases.restart();
    steps.restart();
    // Every random number of the match comes from this one seed, kept in its record.
    Quarnel::Component_GoalAreaMovement::sharedEngine().seed(plan.seed);
    const std::string refusal =
        MatchBuilder::build(plan.folder, plan.course, plan.seats, plan.names, plan.options, field, drawing);
    if (!refusal.empty())
        return refusal;
    for (const auto& player : field.players)
        if (player->movement)
            player->movement->setControls(&controls);
    // Sounds need an audio device; an undrawn match is stepped unheard.
    Quarnel::PhysicsManager::getInstance().setHeard(drawing == FieldDrawing::Drawn);
    if (watch.built)
        watch.built();
    return "";
}

void MatchRun::startComputers(unsigned seed, const std::function<bool(unsigned seat)>& here)
{
    computers.start(field.players, hands.maker, [this] { return copyField(); }, hands.stepLength,
                    hands.seeded ? hands.seed : seed, here);
}

void MatchRun::handToComputer(std::size_t index, unsigned seed)
{
    computers.takeOver(field.players, index, SeatChoice::ComputerNormal, hands.maker, [this] { return copyField(); },
                       hands.stepLength, seed);
}

MatchSteps::Outcome MatchRun::step(float deltaTime, MatchSteps::Listeners listeners)
{
    if (hands.awake && !computers.getComputers().empty())
        listeners.beforeControls = [this] {
            computers.tick(field.players, Quarnel::GameObjectManager::getInstance().getObject("goalZone").get());
        };
    if (watch.moved)
        listeners.moved = [this, deltaTime](int remaining) { watch.moved(remaining, deltaTime); };
    const MatchSteps::Outcome outcome = steps.advance(deltaTime, listeners);
    if (outcome == MatchSteps::Outcome::TimeUp)
        return outcome;
    if (beforeWorld)
        beforeWorld();
    // The world steps here and nowhere else: a step of the match is always followed by
    // one of the world, as it was played, at any speed it is watched at.
    Quarnel::PhysicsManager::getInstance().step(deltaTime);
    return outcome;
}

bool MatchRun::pause(bool paused)
{
    if (!steps.pause(paused))
        return false;
    if (watch.paused)
        watch.paused(paused);
    return true;
}

std::uint64_t MatchRun::checksum() const
{
    return MatchChecksum::of(field);
}

std::array<int, MatchRecord::maxSeats> MatchRun::scores() const
{
    return SeatScores::of(field);
}

std::unique_ptr<FieldCopy> MatchRun::copyField() const
{
    FieldCopy::Source source;
    source.shapes = Quarnel::PhysicsManager::getInstance().getShapes();
    source.updated = field.objects;
    for (const auto& player : field.players)
        source.balls.push_back(player->gameObject);
    source.goalZone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
    return std::make_unique<FieldCopy>(source, hands.stepLength);
}

void MatchRun::clear()
{
    // The computers let go of their seats before the objects they copied go.
    computers.clear();
    controls.stopPlaying();
    hold.clear();
    if (field.timer)
        field.timer->reset();
    field = MatchField();
    // Drawables and shapes are listed without ownership: unlist them before the
    // objects that own them go.
    if (drawing == FieldDrawing::Drawn)
        Quarnel::RenderManager::getInstance().clear();
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    physics.clearShapes();
    physics.setHeard(true);
    Quarnel::GameObjectManager::getInstance().clear();
}

} // namespace Birdivane
