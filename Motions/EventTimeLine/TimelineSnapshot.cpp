/*
 * Copies a timeline's editable state into a value and writes it back. The scenes themselves are
 * shared with the live timeline, so their changeable fields are stored beside each pointer and put
 * back before the scene is added again in its old order.
 */
#include "Motions/EventTimeLine/TimelineSnapshot.h"

namespace kelo {

TimelineSnapshot TimelineSnapshot::Of(const EventTimeline& timeline)
{
    TimelineSnapshot snapshot;
    snapshot._repeat = timeline.Repeat();
    for (int i = 0; i < timeline.SceneCount(); ++i) {
        auto scene = timeline.GetSceneInfo(i);
        snapshot._scenes.push_back(
            {scene, scene->PlayTime, scene->ControlInfo, scene->Texture(), scene->ImageFilename});
    }
    return snapshot;
}

void TimelineSnapshot::Restore(EventTimeline& timeline) const
{
    timeline.SetRepeat(_repeat);
    // No scene is lost here, as the snapshot holds a shared pointer to each.
    timeline.RemoveAllSceneInfo();
    for (const auto& state : _scenes) {
        auto& scene = *state.scene;
        scene.PlayTime = state.playTime;
        // A re-recorded scene takes its old picture back; one left untouched keeps knowing
        // that its file is written.
        if (scene.ControlInfo != state.controlInfo || scene.Texture() != state.picture
            || scene.ImageFilename != state.imageFilename) {
            scene.SetSceneInfo(state.controlInfo, state.playTime, state.picture);
            // Assigned after SetSceneInfo, so the stored name is the one that remains.
            scene.ImageFilename = state.imageFilename;
        }
        timeline.AddSceneInfo(state.scene);
    }
}

} // namespace kelo
