/*
 * Keeps Bullet's objects in step with the components by way of dirty sets. A change report mostly
 * just inserts keys; the next Step first lets Sync rebuild what is marked, then copies object
 * poses in, advances the Bullet world and copies simulated poses out. Rebuilds read the components
 * as they are at that moment, so repeated reports between two steps cost one rebuild.
 * KinematicChanged, which can switch a body in place, and PlaceJoint, which builds chains early,
 * do not wait. DeliverTriggers belongs after Step, because it reads the contacts that step left in
 * the dispatcher.
 */
#include "Engine/Physics/Bullet/PhysicsScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using namespace physics;

namespace {

constexpr float kGravity = -9.81f;
constexpr int kFallbackIterations = 100;

// The topmost live ArticulationBody on or above `object`.
const ArticulationBody* ChainRootOf(const GameObject& object)
{
    const ArticulationBody* root = nullptr;
    // The walk goes on to the top of the hierarchy after a match, so the last match wins and
    // objects without a body in between do not end it. From link2 below link1 below base, root
    // becomes link2, then link1, then base.
    for (const GameObject* node = &object; node != nullptr; node = node->Parent())
        if (const auto* body = node->GetComponent<ArticulationBody>(); body && body->IsActiveAndEnabled())
            root = body;
    return root;
}

template <typename F> void ForEachObject(const GameObject& object, F&& visit)
{
    visit(object);
    for (const GameObject* child : object.Children())
        ForEachObject(*child, visit);
}

} // namespace

template <typename T> T* PhysicsScene::Resolve(Key key) const
{
    // The cast also gives null when the id now leads to something that is not a T, so callers need
    // just one null test.
    return dynamic_cast<T*>(_registry->Resolve(key.id));
}

// Each Bullet part is handed raw pointers to parts built before it. Members are initialised in the
// order the header declares them and destroyed in reverse, so the world goes before the solver,
// broadphase and dispatcher it uses. Reordering the declarations would break both.
PhysicsScene::PhysicsScene(std::shared_ptr<const ObjectRegistry> registry)
    : _registry(std::move(registry))
    , _configuration(std::make_unique<btDefaultCollisionConfiguration>())
    , _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get()))
    , _broadphase(std::make_unique<btDbvtBroadphase>())
    , _lcp(std::make_unique<btDantzigSolver>())
    , _solver(std::make_unique<btMultiBodyMLCPConstraintSolver>(_lcp.get()))
    , _world(std::make_unique<btMultiBodyDynamicsWorld>(
          _dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get()))
{
    _world->setGravity(btVector3(0, kGravity, 0));
    // The exact solver holds joint limits against the drives; split impulses would let a
    // driven joint creep past its limit.
    _world->getSolverInfo().m_splitImpulse = 0;
    // The exact solver gives up on most steps that hold resting contacts (blocks on a desk) and
    // falls back to iterating: at Bullet's 10 iterations the driven joints then lag far behind
    // their drives (an arm crawled at a sixth of its speed); at 100 they follow them.
    _world->getSolverInfo().m_numIterations = kFallbackIterations;
}

PhysicsScene::~PhysicsScene()
{
    // Bullet objects leave the world before the world goes.
    _chains.clear();
    _triggers.clear();
    _statics.clear();
    _bodies.clear();
}

Vec3 PhysicsScene::Gravity() const
{
    return FromBullet(_world->getGravity());
}

void PhysicsScene::SetGravity(Vec3 gravity)
{
    _world->setGravity(ToBullet(gravity));
}

void PhysicsScene::MarkOwner(const GameObject* bodyObject)
{
    if (bodyObject == nullptr)
        return;
    // A link is never rebuilt alone: the mark goes to the root of its chain, since that is the key
    // chains are stored under. A static collider has no owner, and the null test above ends the
    // call.
    if (const auto* rigidbody = bodyObject->GetComponent<Rigidbody>(); rigidbody && rigidbody->IsActiveAndEnabled())
        _dirtyBodies.insert(_keys.Of(rigidbody->Id()));
    else if (const ArticulationBody* root = ChainRootOf(*bodyObject))
        _dirtyChains.insert(_keys.Of(root->Id()));
}

// Everything whose colliders may change hands when a body on `object` comes or goes.
void PhysicsScene::MarkAround(const GameObject& object)
{
    // Whether a collider is static or part of a body depends on the bodies above it, so one body
    // coming or going can change the answer for everything below. Marking too many is harmless: a
    // rebuild that finds nothing to build just leaves no entry.
    ForEachObject(object, [&](const GameObject& node) {
        _dirtyStatics.insert(_keys.Of(node.Id()));
        for (const Collider* collider : node.GetComponents<Collider>())
            _dirtyTriggers.insert(_keys.Of(collider->Id()));
    });
    // The search starts at the parent because the callers mark the object's own body themselves.
    // The next body above gains the colliders when this one goes and loses them when it comes.
    if (object.Parent() != nullptr)
        MarkOwner(BodyObjectOf(*object.Parent()));
}

void PhysicsScene::ColliderChanged(const Collider& collider)
{
    const GameObject& object = collider.GetGameObject();
    // Both sets are marked because the trigger flag may just have flipped. Each rebuild removes
    // the old Bullet object first and builds a new one only if the collider is now of its kind.
    _dirtyStatics.insert(_keys.Of(object.Id()));
    _dirtyTriggers.insert(_keys.Of(collider.Id()));
    MarkOwner(BodyObjectOf(object));
}

void PhysicsScene::RigidbodyChanged(const Rigidbody& rigidbody)
{
    _dirtyBodies.insert(_keys.Of(rigidbody.Id()));
    MarkAround(rigidbody.GetGameObject());
}

void PhysicsScene::KinematicChanged(const Rigidbody& rigidbody)
{
    const auto found = _bodies.find(_keys.Of(rigidbody.Id()));
    // A body that exists and stays its own can switch in place. One missing from the map was
    // carried, disabled or not built yet, and needs the longer way.
    if (found != _bodies.end() && !IsCarried(rigidbody)) {
        found->second->SetKinematic(rigidbody.IsKinematic());
        return;
    }
    // Taken up by a link, or let go by the one that carried it (it has left that link's
    // hierarchy already): both sides are rebuilt.
    RigidbodyChanged(rigidbody);
    MarkChainsHolding(rigidbody.GetGameObject().Id());
}

void PhysicsScene::MarkChainsHolding(ObjectId object)
{
    // Chains are searched by the shapes they were last built from, not by the hierarchy, because a
    // released payload no longer has the link above it.
    for (const auto& [key, chain] : _chains)
        for (const ShapeSet* shapes : chain->Shapes())
            if (std::find(shapes->objects.begin(), shapes->objects.end(), object) != shapes->objects.end())
                _dirtyChains.insert(key);
}

void PhysicsScene::ArticulationChanged(const ArticulationBody& body)
{
    // Three chains may be concerned: one rooted at this body, the one that held it at the last
    // build, and the one it falls under now. When a link is enabled below a live root, its own key
    // builds nothing, as it is no root, while the root's key rebuilds the chain with the link in
    // it.
    _dirtyChains.insert(_keys.Of(body.Id()));
    if (const auto found = _links.find(_keys.Of(body.Id())); found != _links.end())
        _dirtyChains.insert(found->second.first);
    if (const ArticulationBody* root = ChainRootOf(body.GetGameObject()))
        _dirtyChains.insert(_keys.Of(root->Id()));
    MarkAround(body.GetGameObject());
}

void PhysicsScene::PlaceJoint(const ArticulationBody& body, float radians)
{
    // Only the chains are built early: the other bodies still start from their transforms at
    // the next step.
    if (!_dirtyChains.empty()) {
        // The set is emptied before the loop, so a mark made during a rebuild lands in the fresh
        // set and waits for the next pass instead of disturbing this iteration.
        for (Key key : std::exchange(_dirtyChains, {}))
            RebuildChain(key);
        // If the chains were all that was dirty, the next Sync returns at once, so the object sets
        // must be refreshed here or DeliverTriggers would work with old ones.
        CollectPresentObjects();
    }
    // This lookup has to follow the rebuild, which rewrites the link indices.
    const auto link = _links.find(_keys.Of(body.Id()));
    if (link == _links.end())
        return;
    if (const auto chain = _chains.find(link->second.first); chain != _chains.end())
        chain->second->PlaceJoint(link->second.second, radians);
}

SimulatedBody* PhysicsScene::BodyOf(const Rigidbody& rigidbody)
{
    // After a change that needs a rebuild, this still gives the old body until the next Sync.
    const auto found = _bodies.find(_keys.Of(rigidbody.Id()));
    return found == _bodies.end() ? nullptr : found->second.get();
}

MultiBodyChain::JointState PhysicsScene::JointOf(const ArticulationBody& body) const
{
    const auto link = _links.find(_keys.Of(body.Id()));
    if (link == _links.end())
        return {};
    const auto chain = _chains.find(link->second.first);
    return chain == _chains.end() ? MultiBodyChain::JointState {} : chain->second->Joint(link->second.second);
}

void PhysicsScene::RebuildBody(Key key)
{
    Vec3 velocity(0), angularVelocity(0);
    const Rigidbody* rigidbody = Resolve<Rigidbody>(key);
    if (auto found = _bodies.find(key); found != _bodies.end()) {
        // The velocity is read before the old body is erased, so a moving body keeps its motion
        // through a change of mass. With no old body, the component's stored velocities are the
        // start, which is how a velocity set before the first step takes effect.
        velocity = FromBullet(found->second->Body().getLinearVelocity());
        angularVelocity = FromBullet(found->second->Body().getAngularVelocity());
        _bodies.erase(found);
    } else if (rigidbody != nullptr) {
        velocity = rigidbody->_velocity;
        angularVelocity = rigidbody->_angularVelocity;
    }
    if (rigidbody != nullptr && rigidbody->IsActiveAndEnabled() && !IsCarried(*rigidbody))
        _bodies[key] = std::make_unique<SimulatedBody>(*_world, *_registry, *rigidbody, velocity, angularVelocity);
}

void PhysicsScene::RebuildStatic(Key key)
{
    // Erasing comes before the tests, so an object that was destroyed, deactivated or taken over
    // by a body simply ends up without a static one.
    _statics.erase(key);
    const GameObject* object = Resolve<GameObject>(key);
    if (object == nullptr || !object->ActiveInHierarchy() || BodyObjectOf(*object) != nullptr)
        return;
    std::vector<Collider*> colliders;
    for (Collider* collider : object->GetComponents<Collider>())
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger())
            colliders.push_back(collider);
    if (!colliders.empty())
        _statics[key] = std::make_unique<StaticBody>(*_world, *_registry, *object, colliders, false, ObjectId {});
}

void PhysicsScene::RebuildTrigger(Key key)
{
    // Triggers are keyed by collider, unlike statics, which gather all solid colliders of an
    // object: two triggers on one object make two Bullet objects.
    _triggers.erase(key);
    Collider* collider = Resolve<Collider>(key);
    if (collider == nullptr || !collider->IsActiveAndEnabled() || !collider->IsTrigger())
        return;
    const GameObject& object = collider->GetGameObject();
    const GameObject* body = BodyObjectOf(object);
    _triggers[key] = std::make_unique<StaticBody>(
        *_world, *_registry, object, std::vector<Collider*> {collider}, true, body ? body->Id() : ObjectId {});
}

void PhysicsScene::RebuildChain(Key key)
{
    std::unordered_map<ObjectId, MultiBodyChain::JointState> kept;
    if (auto found = _chains.find(key); found != _chains.end()) {
        // Joint states are saved by body id rather than by index, since the new chain may hold
        // other links in another order.
        kept = found->second->JointStates();
        // The new chain takes its links' poses as joint zero and then reapplies the kept
        // positions: from posed links they would turn twice.
        found->second->ReturnToZero();
        // The link entries go while the old chain still exists, because the list of its bodies is
        // read from it.
        for (ObjectId body : found->second->Bodies())
            _links.erase(_keys.Of(body));
        _chains.erase(found);
    }
    const ArticulationBody* root = Resolve<ArticulationBody>(key);
    if (root == nullptr || !root->IsActiveAndEnabled() || !root->IsRoot())
        return;
    auto chain = std::make_unique<MultiBodyChain>(*_world, *_registry, *root, kept);
    const auto& bodies = chain->Bodies();
    // The stored index is the position in Bodies(), which PlaceJoint and JointOf later hand back
    // to the same chain.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        _links[_keys.Of(bodies[i])] = {key, i};
    _chains[key] = std::move(chain);
}

void PhysicsScene::CollectPresentObjects()
{
    // These sets hold objects, not colliders, to match the pairs of the tracker. They are refilled
    // from what was really built, so a disabled or destroyed collider drops out.
    _triggerObjects.clear();
    _solidObjects.clear();
    const auto addSolid = [&](const ShapeSet& shapes) {
        for (ObjectId id : shapes.objects)
            _solidObjects.insert(_keys.Of(id));
    };
    for (const auto& [key, trigger] : _triggers)
        _triggerObjects.insert(_keys.Of(trigger->Shapes().objects.front()));
    for (const auto& [key, body] : _bodies)
        addSolid(body->Shapes());
    for (const auto& [key, body] : _statics)
        addSolid(body->Shapes());
    for (const auto& [key, chain] : _chains)
        for (const ShapeSet* shapes : chain->Shapes())
            addSolid(*shapes);
}

void PhysicsScene::Sync()
{
    if (_dirtyBodies.empty() && _dirtyStatics.empty() && _dirtyTriggers.empty() && _dirtyChains.empty())
        return;
    // Which body owns a collider is decided from the components, not from the maps, so no pass
    // needs the results of another for that.
    for (Key key : std::exchange(_dirtyChains, {}))
        RebuildChain(key);
    for (Key key : std::exchange(_dirtyBodies, {}))
        RebuildBody(key);
    for (Key key : std::exchange(_dirtyStatics, {}))
        RebuildStatic(key);
    for (Key key : std::exchange(_dirtyTriggers, {}))
        RebuildTrigger(key);
    CollectPresentObjects();
}

void PhysicsScene::Step(float seconds)
{
    // Sync must run first: the loops below visit the maps it updates, and a new body has to be in
    // the world before the simulation advances.
    Sync();
    for (auto& [key, chain] : _chains)
        chain->BeforeStep(seconds);
    for (auto& [key, body] : _bodies)
        body->BeforeStep();
    for (auto& [key, body] : _statics)
        body->BeforeStep();
    for (auto& [key, trigger] : _triggers)
        trigger->BeforeStep();
    // A variable step of exactly `seconds`: the fixed step is the frame runner's.
    _world->stepSimulation(seconds, 0);
    for (auto& [key, chain] : _chains)
        chain->AfterStep();
    for (auto& [key, body] : _bodies)
        body->AfterStep();
}

void PhysicsScene::DeliverTriggers()
{
    // The tracker is brought up to date before any callback runs, and the changes are held in a
    // local, so what a callback does to the scene cannot alter this round.
    const auto changes = _tracker.Update(TriggerTracker::Touching(*_dispatcher, _keys), _triggerObjects, _solidObjects);
    const auto deliver = [this](const TriggerTracker::Pair& pair, bool enter) {
        // Pairs are resolved only when their turn comes, because a callback for an earlier pair
        // may have removed either object.
        GameObject* trigger = Resolve<GameObject>(pair.first);
        GameObject* other = Resolve<GameObject>(pair.second);
        if (trigger == nullptr || other == nullptr || !trigger->ActiveInHierarchy())
            return;
        const ObjectId otherId = other->Id();
        for (Component* component : trigger->GetComponents<Component>()) {
            // A callback may destroy or deactivate either object.
            GameObject* target = dynamic_cast<GameObject*>(_registry->Resolve(otherId));
            if (target == nullptr || !component->IsActiveAndEnabled())
                continue;
            RunGuarded(enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
                if (enter)
                    component->OnTriggerEnter(*target);
                else
                    component->OnTriggerExit(*target);
            });
        }
    };
    // Exits go first, so an object that passes from one trigger to another in a single step is
    // reported gone before it is reported arrived.
    for (const auto& pair : changes.exits)
        deliver(pair, false);
    for (const auto& pair : changes.enters)
        deliver(pair, true);
}

} // namespace engine
