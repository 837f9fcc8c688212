/*
 * Edits chosen scenes of a timeline in bulk. Mirror, Reverse and Retime pass the caller's
 * positions through Positions, so a position outside the timeline throws before any scene changes.
 * Mirror and Retime then work scene by scene and return the positions whose result had to be
 * clamped, while Reverse rebuilds the whole scene list in a new order.
 */
#include "Quarn/Scripts/MotionTools.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/Core/Errors.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace kelo {
namespace {

constexpr int kTurntable = 0;

// Sorted, without repeats, every one inside the timeline; all of them when none is given.
std::vector<int> Positions(const EventTimeline& timeline, std::vector<int> scenes)
{
    // On an empty timeline this yields an empty list, so the callers' loops simply do nothing.
    if (scenes.empty()) {
        scenes.resize(static_cast<std::size_t>(timeline.SceneCount()));
        std::iota(scenes.begin(), scenes.end(), 0);
        return scenes;
    }
    std::sort(scenes.begin(), scenes.end());
    // A repeated position would otherwise be edited twice: mirrored back again, or scaled by the
    // factor squared.
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    // After sorting, checking the two ends covers every position between them.
    if (scenes.front() < 0 || scenes.back() >= timeline.SceneCount())
        throw engine::RangeError(
            "no scene at position " + std::to_string(scenes.front() < 0 ? scenes.front() : scenes.back()));
    return scenes;
}

} // namespace

MotionTools::Clamped MotionTools::Mirror(EventTimeline& timeline, std::vector<int> scenes)
{
    Clamped clamped;
    for (const int position : Positions(timeline, std::move(scenes))) {
        const auto scene = timeline.GetSceneInfo(position);
        // A new snapshot: the old one may be held by the undo history.
        auto mirrored
            = std::static_pointer_cast<QuarnControlInfo>(QuarnControlInfo::From(scene->ControlInfo)->Duplicate());
        float& angle = mirrored->Pose.at(kTurntable);
        // An angle of 60 becomes 120; an angle of 5 asks for 175, is held at 170 and has its
        // position reported.
        const float wanted = 180.0f - angle;
        angle = std::clamp(wanted, kMirrorLowest, kMirrorHighest);
        if (angle != wanted)
            clamped.push_back(position);
        scene->ControlInfo = std::move(mirrored);
    }
    return clamped;
}

void MotionTools::Reverse(EventTimeline& timeline, std::vector<int> scenes)
{
    const auto positions = Positions(timeline, std::move(scenes));
    std::vector<std::shared_ptr<SceneInfo>> order;
    for (int i = 0; i < timeline.SceneCount(); ++i)
        order.push_back(timeline.GetSceneInfo(i));
    // Swaps from both ends inwards: positions 1, 3, 4 exchange scenes 1 and 4, and 3 stays as the
    // middle one.
    for (std::size_t i = 0, j = positions.size(); i + 1 < j; ++i, --j)
        std::swap(order[static_cast<std::size_t>(positions[i])], order[static_cast<std::size_t>(positions[j - 1])]);
    // The shared pointers in the order list keep the scenes alive while the timeline is emptied
    // and refilled.
    timeline.RemoveAllSceneInfo();
    for (auto& scene : order)
        timeline.AddSceneInfo(std::move(scene));
}

MotionTools::Clamped MotionTools::Retime(EventTimeline& timeline, std::vector<int> scenes, float factor)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(factor >= kMinFactor && factor <= kMaxFactor))
        throw engine::RangeError("a play time factor is from 0.25 to 4, not " + std::to_string(factor));
    Clamped clamped;
    for (const int position : Positions(timeline, std::move(scenes))) {
        const auto scene = timeline.GetSceneInfo(position);
        const float wanted = scene->PlayTime * factor;
        scene->PlayTime = SceneLimits::PlayTime(wanted);
        if (scene->PlayTime != wanted)
            clamped.push_back(position);
    }
    return clamped;
}

} // namespace kelo
