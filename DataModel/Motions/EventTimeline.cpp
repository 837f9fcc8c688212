/*
 * Narrows the stored-form timeline to live scenes. The list constructor copies pointers, not
 * scenes, so the caller and the timeline share them.
 */
#include "DataModel/Motions/EventTimeline.h"

#include "Engine/Core/Errors.h"

namespace kelo {

EventTimeline::EventTimeline(int eventInfoIndex)
    : EventTimelineT<IControlInfo>(eventInfoIndex)
{
}

EventTimeline::EventTimeline(int eventInfoIndex, const std::vector<std::shared_ptr<SceneInfo>>& sceneList, bool repeat)
    : EventTimelineT<IControlInfo>(eventInfoIndex, std::vector<Scene>(sceneList.begin(), sceneList.end()), repeat)
{
}

std::shared_ptr<SceneInfo> EventTimeline::GetSceneInfo(int index) const
{
    // The base call checks the index. Its AddSceneInfo accepts any scene of the base type, so the
    // type is checked on each read; a null entry fails here too.
    auto scene = std::dynamic_pointer_cast<SceneInfo>(EventTimelineT<IControlInfo>::GetSceneInfo(index));
    if (!scene)
        throw engine::TypeError("a live timeline holds a scene that is not a live scene");
    return scene;
}

} // namespace kelo
