#pragma once

#include "DataModel/Motions/EventTimelineT.h"
#include "DataModel/Motions/SceneInfo.h"

#include <memory>
#include <vector>

namespace kelo {

// A timeline of a live motion. Its scene list holds live SceneInfo objects only.
class EventTimeline : public EventTimelineT<IControlInfo> {
public:
    explicit EventTimeline(int eventInfoIndex);
    EventTimeline(int eventInfoIndex, const std::vector<std::shared_ptr<SceneInfo>>& sceneList, bool repeat);

    // The scene at `index` as a live scene. Throws RangeError for an index outside the list and
    // TypeError for an element that is not a live scene.
    std::shared_ptr<SceneInfo> GetSceneInfo(int index) const;
    int SceneCount() const { return static_cast<int>(SceneList().size()); }
};

} // namespace kelo
