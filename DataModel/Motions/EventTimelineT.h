#pragma once

#include "DataModel/Motions/SceneInfoT.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace kelo {

class EventTimeline;
class PictureLibrary;

// The stored form of a timeline: its event type index, its scenes in playing order and the
// repeat flag. The live EventTimeline derives from EventTimelineT<IControlInfo>.
template <typename T> class EventTimelineT {
public:
    using Scene = std::shared_ptr<SceneInfoT<T>>;

    EventTimelineT() = default;
    explicit EventTimelineT(int eventType);
    EventTimelineT(int eventType, std::vector<Scene> sceneList, bool repeat);
    // Live to stored form, scene by scene.
    explicit EventTimelineT(const EventTimeline& timeline);
    virtual ~EventTimelineT() = default;
    EventTimelineT(const EventTimelineT&) = delete;
    EventTimelineT& operator=(const EventTimelineT&) = delete;

    int EventInfoIndex() const { return _eventType; }
    const std::vector<Scene>& SceneList() const { return _sceneList; }
    bool Repeat() const { return _repeat; }
    void SetRepeat(bool repeat) { _repeat = repeat; }

    void AddSceneInfo(Scene scene) { _sceneList.push_back(std::move(scene)); }
    // Removes the first occurrence of this very scene; a scene not in the list is ignored.
    void RemoveSceneInfo(const Scene& scene);
    // Puts the scene in front of the one now at `index` (the list's length means the end).
    // Throws MissingObjectError for a scene not in the list, RangeError for an index outside it.
    void MoveSceneInfo(const Scene& scene, int index);
    void RemoveAllSceneInfo() { _sceneList.clear(); }
    // Throws RangeError for an index outside the list.
    const Scene& GetSceneInfo(int index) const;

    // Stored to live form; the pictures are looked up in the folder `path`.
    std::shared_ptr<EventTimeline> ConvertToEventTimeline(const std::filesystem::path& path) const;
    // The same, with the pictures from the library of the motion being read.
    std::shared_ptr<EventTimeline> ConvertToEventTimeline(PictureLibrary& pictures) const;

private:
    int _eventType = 0;
    std::vector<Scene> _sceneList;
    bool _repeat = false;
};

extern template class EventTimelineT<IControlInfo>;

} // namespace kelo
