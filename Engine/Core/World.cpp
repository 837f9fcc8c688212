/*
 * Creates, runs and tears down a world's object tree. A registered component passes through
 * Refresh, which compares its flags with the state it should be in and calls Awake, OnEnable or
 * OnDisable; the phase methods then walk _components for Start, FixedUpdate and Update. Destroy
 * merely marks and queues, and FlushDestroyed frees things once _inFrame is false. Screens asked
 * for during a frame wait for EndFrame in the same way.
 */
#include "Engine/Core/World.h"

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {
// Runs one lifecycle call of a component; a failure is logged with the call and the object.
template <typename F> void RunLifecycle(const char* call, const Component& component, F&& callback)
{
    RunGuarded([&] { return std::string(call) + " of \"" + component.GetGameObject().Name() + "\""; },
        std::forward<F>(callback));
}
} // namespace

World::World() = default;

World::~World()
{
    // Run here, while the members still exist, because the OnDisable and OnDestroy calls may use
    // the world.
    Shutdown();
}

// _objects owns the object; the parent's child list or _roots only points to it. The returned
// reference survives growth of _objects, since the object has its own allocation.
GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    _objects.push_back(std::move(object));
    created._parent = parent;
    (parent ? parent->_children : _roots).push_back(&created);
    return created;
}

GameObject& World::Instantiate(const Template& source, GameObject* parent)
{
    // Awake waits until the whole tree is built and wired, as for a screen layout.
    BeginBatch();
    GameObject& root = CreateObject(source.name, parent);
    try {
        if (source.build)
            source.build(root);
    } catch (...) {
        // The batch has to be closed on this path too, or later components would wait for Awake
        // for ever. Objects built before the throw stay in the world.
        EndBatch();
        throw;
    }
    EndBatch();
    return root;
}

void World::RunAtEndOfFrame(std::function<void()> work)
{
    _endOfFrameWork.push_back(std::move(work));
    // Outside a frame nothing else may be due, so a frame is requested to get the work run.
    if (!_inFrame)
        _frames.RequestFrame();
}

void World::Destroy(GameObject& object)
{
    if (object._pendingDestroy)
        return;
    // The whole subtree is marked at once, so the phases skip its components for the rest of the
    // frame although their memory stays valid.
    MarkPending(object);
    _destroyObjects.push_back(&object);
    _frames.RequestFrame();
}

void World::Destroy(Component& component)
{
    if (component._pendingDestroy)
        return;
    component._pendingDestroy = true;
    _destroyComponents.push_back(&component);
    _frames.RequestFrame();
}

void World::MarkPending(GameObject& object)
{
    object._pendingDestroy = true;
    for (auto& component : object._components)
        component->_pendingDestroy = true;
    for (GameObject* child : object._children)
        MarkPending(*child);
}

// Walks depth first with a stack. Siblings are pushed in reverse so that the first one is popped
// first: roots A (with child A1) and B are visited as A, A1, B. An inactive object hides its whole
// subtree.
GameObject* World::Find(std::string_view name) const
{
    std::vector<GameObject*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        if (!node->_activeSelf)
            continue;
        if (node->_name == name)
            return node;
        stack.insert(stack.end(), node->_children.rbegin(), node->_children.rend());
    }
    return nullptr;
}

bool World::LoadScreen(std::string_view name)
{
    const ScreenRegistry::Builder* builder = _screens.Find(name);
    if (builder == nullptr) {
        Log::Error("unknown screen \"" + std::string(name) + "\"");
        return false;
    }
    // Only the name is kept during a frame, and a later request in that frame replaces it. True
    // therefore means the screen is known, not that it has been built.
    if (_inFrame)
        _pendingScreen = std::string(name);
    else
        LoadNow(*builder, std::string(name));
    return true;
}

void World::LoadNow(const ScreenRegistry::Builder& builder, std::string name)
{
    for (GameObject* root : std::vector<GameObject*>(_roots))
        if (!root->_survivesLoads)
            Destroy(*root);
    // The old screen is gone before the builder runs, so its OnDestroy calls come before any Awake
    // of the new one and still see the old _activeScreen.
    FlushDestroyed();
    _activeScreen = std::move(name);
    BeginBatch();
    RunGuarded("screen layout " + _activeScreen, [&] { builder(*this); });
    EndBatch();
}

void World::Register(Component& component)
{
    _components.push_back(&component);
    // The index must know the component before Refresh, which may report it as live straight away.
    _index.Created(component);
    Refresh(component);
}

void World::Refresh(Component& component)
{
    // A component created, enabled or disabled changes what is shown or starts next frame.
    _frames.RequestFrame();
    // Components not yet awake are queued by id, not by pointer, as they may be destroyed before
    // the batch ends. The set keeps each id in the queue once, in the order first seen.
    if (_batchDepth > 0 && !component._awoken) {
        if (_deferredAwakeSet.insert(component.Id()).second)
            _deferredAwake.push_back(component.Id());
        return;
    }
    const bool activeInHierarchy = component._gameObject->ActiveInHierarchy();
    if (!component._awoken && activeInHierarchy && !component._pendingDestroy) {
        // Set before the callback, so a Refresh made from inside Awake does not call it a second
        // time.
        component._awoken = true;
        RunLifecycle("Awake", component, [&] { component.Awake(); });
    }
    // Worked out after Awake, which may have disabled its own component; such a component gets no
    // OnEnable.
    const bool shouldBeLive = component._awoken && component.IsActiveAndEnabled();
    if (shouldBeLive && !component._live) {
        component._live = true;
        _index.WentLive(component);
        RunLifecycle("OnEnable", component, [&] { component.OnEnable(); });
    } else if (!shouldBeLive && component._live) {
        component._live = false;
        _index.StoppedLive(component);
        RunLifecycle("OnDisable", component, [&] { component.OnDisable(); });
    }
}

void World::RefreshSubtree(GameObject& object)
{
    // Copies: a lifecycle callback may add components or children.
    const auto components = object.GetComponents<Component>();
    for (Component* component : components)
        Refresh(*component);
    const auto children = object._children;
    for (GameObject* child : children)
        RefreshSubtree(*child);
}

void World::EndBatch()
{
    if (--_batchDepth > 0)
        return;
    // Only the outermost batch gets here. The queue is taken out first because an Awake may open a
    // batch of its own and fill it again.
    const auto deferred = std::exchange(_deferredAwake, {});
    _deferredAwakeSet.clear();
    for (ObjectId id : deferred)
        if (auto* component = dynamic_cast<Component*>(_registry->Resolve(id)))
            Refresh(*component);
}

void World::StartPhase()
{
    // Components created by a Start are started in the same phase.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i];
        if (component == nullptr || component->_started || !component->_live || component->_pendingDestroy)
            continue;
        component->_started = true;
        RunLifecycle("Start", *component, [&] { component->Start(); });
    }
}

void World::FixedUpdatePhase()
{
    // The count is fixed up front, so components added by a callback wait for a later pass.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_started && component->_live && !component->_pendingDestroy)
            RunLifecycle("FixedUpdate", *component, [&] { component->FixedUpdate(); });
    }
}

void World::UpdatePhase()
{
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        // Flags are checked just before each call, so a component disabled or destroyed by an
        // earlier Update is skipped in this same pass.
        if (component != nullptr && component->_started && component->_live && !component->_pendingDestroy)
            RunLifecycle("Update", *component, [&] { component->Update(); });
    }
}

void World::EndOfFrameWork()
{
    // Work queued by this work runs in the same pass.
    while (!_endOfFrameWork.empty()) {
        // The list is swapped out because running items may append to it. An item must not queue
        // itself again unconditionally, or the loop never ends.
        auto work = std::exchange(_endOfFrameWork, {});
        for (auto& item : work)
            RunGuarded("end-of-frame work", item);
    }
    _endOfFrame.Raise();
}

void World::EndFrame()
{
    FlushDestroyed();
    // Taking the request out clears it, so it is served once. The builder is looked up again
    // because only the name was stored.
    if (auto name = std::exchange(_pendingScreen, std::nullopt))
        if (const auto* builder = _screens.Find(*name))
            LoadNow(*builder, *name);
}

void World::TearDown(Component& component)
{
    // A live component gets OnDisable before OnDestroy; one that never awoke gets neither.
    if (component._live) {
        component._live = false;
        _index.StoppedLive(component);
        RunLifecycle("OnDisable", component, [&] { component.OnDisable(); });
    }
    if (component._awoken)
        RunLifecycle("OnDestroy", component, [&] { component.OnDestroy(); });
    // Stopped after the callbacks, so routines started by OnDisable or OnDestroy end as well.
    _routines.StopAll(component.Id());
    _index.Destroyed(component);
    // Dropped from _components in one pass once the flush is done.
    _tornDown.insert(&component);
}

void World::TearDownSubtree(GameObject& object, std::unordered_set<GameObject*>& doomed)
{
    doomed.insert(&object);
    for (Component* component : object.GetComponents<Component>())
        TearDown(*component);
    for (GameObject* child : std::vector<GameObject*>(object._children))
        TearDownSubtree(*child, doomed);
}

void World::RemoveFromParents(const std::vector<GameObject*>& objects, const std::unordered_set<GameObject*>& doomed)
{
    // One pass over each sibling list, not one per object: unloading stays linear.
    std::unordered_set<std::vector<GameObject*>*> lists;
    for (GameObject* object : objects) {
        // The list is fetched before _parent is cleared, since the parent decides which list holds
        // the object. Destroying 100 children of one parent still gives a single list to sweep.
        lists.insert(&object->Siblings());
        object->_parent = nullptr;
    }
    for (std::vector<GameObject*>* siblings : lists)
        std::erase_if(*siblings, [&](GameObject* sibling) { return doomed.count(sibling) > 0; });
}

void World::FlushDestroyed()
{
    // Components are walked by index during a frame; they are only removed between frames.
    if (_inFrame)
        return;
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Component*> alone;
        for (Component* component : std::exchange(_destroyComponents, {})) {
            if (component->_gameObject->_pendingDestroy)
                continue; // goes with its object
            TearDown(*component);
            alone.push_back(component);
        }
        // Torn-down components leave _components before any is freed, so a new component at a
        // reused address is never taken for one of them.
        DropTornDown();
        // Erasing the owning pointer frees the component, so this comes after every use of it.
        for (Component* component : alone)
            std::erase_if(component->_gameObject->_components, [&](const auto& c) { return c.get() == component; });
        // Taken only now, so objects destroyed by the component callbacks above go in this round.
        const auto objects = std::exchange(_destroyObjects, {});
        std::unordered_set<GameObject*> doomed;
        for (GameObject* object : objects)
            TearDownSubtree(*object, doomed);
        DropTornDown();
        // Must run before _objects is swept, as both the sibling lists and the pointers compared
        // belong to objects freed there.
        RemoveFromParents(objects, doomed);
        // Objects destroyed by these OnDestroy calls wait for the next round of the loop.
        std::erase_if(_objects, [&](const auto& o) { return doomed.count(o.get()) > 0; });
    }
}

void World::DropTornDown()
{
    if (_tornDown.empty())
        return;
    // One sweep drops the whole set and keeps the others in creation order, the order in which the
    // phases run them.
    std::erase_if(_components, [&](Component* component) { return _tornDown.count(component) > 0; });
    _tornDown.clear();
}

void World::Shutdown()
{
    // Takes every root, including those that survive screen loads.
    for (GameObject* root : std::vector<GameObject*>(_roots))
        Destroy(*root);
    FlushDestroyed();
    _pendingScreen.reset();
    _activeScreen.clear();
}

} // namespace engine
