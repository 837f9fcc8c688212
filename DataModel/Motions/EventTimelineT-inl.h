/*
 * Keeps an ordered list of shared scenes together with an event type and a repeat flag, and
 * converts it from and to a live EventTimeline. Both conversions go scene by scene in list order
 * and carry the type and flag over unchanged. Edits find a scene by pointer, not by its content.
 */
#pragma once

// The members of EventTimelineT, for the units that instantiate it with a snapshot type.

#include "DataModel/Motions/EventTimeline.h"
#include "DataModel/Motions/EventTimelineT.h"
#include "DataModel/Motions/PictureLibrary.h"
#include "Engine/Core/Errors.h"

#include <algorithm>
#include <string>

namespace kelo {

template <typename T>
EventTimelineT<T>::EventTimelineT(int eventType)
    : _eventType(eventType)
{
}

template <typename T>
EventTimelineT<T>::EventTimelineT(int eventType, std::vector<Scene> sceneList, bool repeat)
    : _eventType(eventType)
    , _sceneList(std::move(sceneList))
    , _repeat(repeat)
{
}

template <typename T>
EventTimelineT<T>::EventTimelineT(const EventTimeline& timeline)
    : _eventType(timeline.EventInfoIndex())
    , _repeat(timeline.Repeat())
{
    // GetSceneInfo checks each element, so one that is not a live scene throws and no timeline is
    // built.
    _sceneList.reserve(timeline.SceneList().size());
    for (int i = 0; i < static_cast<int>(timeline.SceneList().size()); ++i)
        _sceneList.push_back(std::make_shared<SceneInfoT<T>>(*timeline.GetSceneInfo(i)));
}

// Drops the first entry with this pointer; a scene that is not in the list is ignored.
template <typename T> void EventTimelineT<T>::RemoveSceneInfo(const Scene& scene)
{
    const auto found = std::find(_sceneList.begin(), _sceneList.end(), scene);
    if (found != _sceneList.end())
        _sceneList.erase(found);
}

template <typename T> void EventTimelineT<T>::MoveSceneInfo(const Scene& scene, int index)
{
    const auto found = std::find(_sceneList.begin(), _sceneList.end(), scene);
    if (found == _sceneList.end())
        throw engine::MissingObjectError("the scene to move is not in the timeline");
    const int count = static_cast<int>(_sceneList.size());
    // The index names a gap in the list as it stands before the move, so the count itself is valid
    // and means the end.
    if (index < 0 || index > count)
        throw engine::RangeError("scene index " + std::to_string(index) + " is outside 0.." + std::to_string(count));
    const int position = static_cast<int>(found - _sceneList.begin());
    // Keeps the scene alive through the erase, which also changes the element `scene` may refer
    // to.
    Scene moved = *found;
    _sceneList.erase(found);
    // Erasing shifts later gaps down by one. With A B C D, moving A to 3 inserts at 2 and gives B
    // C A D; moving D to 1 gives A D B C.
    _sceneList.insert(_sceneList.begin() + (position < index ? index - 1 : index), std::move(moved));
}

template <typename T> auto EventTimelineT<T>::GetSceneInfo(int index) const -> const Scene&
{
    if (index < 0 || index >= static_cast<int>(_sceneList.size()))
        throw engine::RangeError("scene index " + std::to_string(index) + " is outside a timeline of "
            + std::to_string(_sceneList.size()) + " scenes");
    // The reference points into the list, so copy the pointer before adding or removing scenes.
    return _sceneList[static_cast<std::size_t>(index)];
}

template <typename T>
std::shared_ptr<EventTimeline> EventTimelineT<T>::ConvertToEventTimeline(const std::filesystem::path& path) const
{
    // This library lasts for one call; use the other overload to share one between timelines.
    PictureLibrary pictures(path);
    return ConvertToEventTimeline(pictures);
}

template <typename T>
std::shared_ptr<EventTimeline> EventTimelineT<T>::ConvertToEventTimeline(PictureLibrary& pictures) const
{
    std::vector<std::shared_ptr<SceneInfo>> scenes;
    scenes.reserve(_sceneList.size());
    for (const auto& scene : _sceneList)
        scenes.push_back(scene->ConvertToSceneInfo(pictures));
    return std::make_shared<EventTimeline>(_eventType, scenes, _repeat);
}

} // namespace kelo
