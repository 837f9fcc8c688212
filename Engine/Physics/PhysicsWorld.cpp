#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/World.h"
#include "Engine/Physics/Bullet/PhysicsScene.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Until the World holds its subsystems itself, each PhysicsWorld registers here for its life.
std::vector<std::pair<const World*, PhysicsWorld*>>& Installed()
{
    static std::vector<std::pair<const World*, PhysicsWorld*>> installed;
    return installed;
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : _scene(std::make_unique<PhysicsScene>())
{
    Installed().emplace_back(&world, this);
    _stepHook = world.PhysicsStepPhase().Subscribe([this](float seconds) { Step(seconds); });
}

PhysicsWorld::~PhysicsWorld()
{
    _stepHook.Reset();
    std::erase_if(Installed(), [this](const auto& entry) { return entry.second == this; });
}

PhysicsWorld* PhysicsWorld::Of(const World& world)
{
    for (const auto& [owner, physics] : Installed())
        if (owner == &world)
            return physics;
    return nullptr;
}

Vec3 PhysicsWorld::Gravity() const
{
    return _scene->Gravity();
}

void PhysicsWorld::SetGravity(Vec3 gravity)
{
    _scene->SetGravity(gravity);
}

void PhysicsWorld::Step(float seconds)
{
    _scene->Step(seconds);
}

} // namespace engine
