#pragma once

#include "Engine/Core/ComponentIndex.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/FrameSchedule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectRegistry.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/ScreenRegistry.h"
#include "Engine/Core/Subsystems.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

// Owns every game object of the running app, their components' lifecycles, the routines,
// the screens, the slots of its subsystems and the hooks of the frame phases. FrameRunner
// drives it one frame at a time.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    // Takes effect at the end of the frame (outside a frame, at the next FlushDestroyed).
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    // The first active object with this name, searched depth first from the roots.
    GameObject* Find(std::string_view name) const;
    // Every component of this type, live or not, in creation order (a scan of all of them).
    template <typename T> std::vector<T*> FindComponents() const;
    // The live ones (enabled on an active object) in creation order, without a scan.
    template <typename T> std::vector<T*> LiveComponents() const { return _index.Live<T>(); }

    // The live objects of this world by id; ids of another world never resolve here.
    const ObjectRegistry& Objects() const { return *_registry; }
    // The same registry, for what keeps ids and may outlive this world (its slots then read empty).
    std::shared_ptr<const ObjectRegistry> SharedObjects() const { return _registry; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    Subsystems& Systems() { return _systems; }
    const Subsystems& Systems() const { return _systems; }
    // Frame requests and the connections pumped between frames (see FrameRunner).
    FrameSchedule& Frames() { return _frames; }
    const FrameSchedule& Frames() const { return _frames; }

    ScreenRegistry& Screens() { return _screens; }
    // Replaces the current screen: at the end of the frame when called inside one, else at
    // once. Objects marked to survive loads are kept. False for an unknown name.
    bool LoadScreen(std::string_view name);
    const std::string& ActiveScreen() const { return _activeScreen; }

    // Hooks of the frame phases, in frame order (see FrameRunner).
    EventSink<> InputPhase() { return _input; }
    EventSink<> UIDispatchPhase() { return _uiDispatch; }
    EventSink<> EndOfFramePhase() { return _endOfFrame; }
    EventSink<> RenderPhase() { return _render; }
    // One-shot work for the end of this frame (before the end-of-frame hooks); between frames,
    // for the end of the next one, which it asks for.
    void RunAtEndOfFrame(std::function<void()> work);

    // Destroys everything, survivors included, running their OnDisable/OnDestroy.
    void Shutdown();
    // Completes pending destructions now; does nothing inside a frame (they wait for its end).
    void FlushDestroyed();

private:
    friend class FrameRunner;
    friend class GameObject;
    friend class Component;

    // Lifecycle
    void Register(Component& component);
    void Refresh(Component& component);
    void RefreshSubtree(GameObject& object);
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();
    void MarkPending(GameObject& object);
    void TearDown(Component& component);
    void TearDownSubtree(GameObject& object, std::unordered_set<GameObject*>& doomed);
    void DropTornDown();
    void RemoveFromParents(const std::vector<GameObject*>& objects, const std::unordered_set<GameObject*>& doomed);

    // Phases, called by FrameRunner
    void StartPhase();
    void FixedUpdatePhase();
    void UpdatePhase();
    void RoutinePhase() { _routines.ResumeDue(); }
    void EndOfFrameWork();
    void EndFrame();
    void LoadNow(const ScreenRegistry::Builder& builder, std::string name);

    // First, so that it outlives everything registered in it.
    std::shared_ptr<ObjectRegistry> _registry = std::make_shared<ObjectRegistry>();
    Time _time;
    RoutineScheduler _routines {_time, *_registry};
    FrameSchedule _frames {_time};
    ScreenRegistry _screens;
    std::string _activeScreen;
    std::optional<std::string> _pendingScreen;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components; // creation order
    std::unordered_set<Component*> _tornDown; // still in _components until the flush ends
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::vector<ObjectId> _deferredAwake;
    std::unordered_set<ObjectId> _deferredAwakeSet;
    mutable ComponentIndex _index; // learns each type on first use
    int _batchDepth = 0;
    bool _inFrame = false;

    Subsystems _systems;
    Event<> _input {"input"};
    Event<> _uiDispatch {"UI dispatch"};
    Event<> _endOfFrame {"end of frame"};
    Event<> _render {"render"};
    std::vector<std::function<void()>> _endOfFrameWork;
};

template <typename T> std::vector<T*> World::FindComponents() const
{
    std::vector<T*> found;
    for (Component* component : _components)
        if (auto* match = dynamic_cast<T*>(component))
            found.push_back(match);
    return found;
}

} // namespace engine
