/*
 * Holds a live motion's timelines in the inherited list and in a map by event type index, both
 * sharing the same objects. Adding, removing and clearing update the two together, while lookup
 * reads the map alone.
 */
#include "DataModel/Motions/MotionInfo.h"

#include "Engine/Core/Errors.h"

#include <algorithm>

namespace kelo {

MotionInfo::MotionInfo(std::string name, int robotType)
    : MotionInfoT<IControlInfo>(std::move(name), robotType)
{
}

std::shared_ptr<EventTimeline> MotionInfo::FindTimeline(int eventInfoIndex) const
{
    const auto found = _eventTimelines.find(eventInfoIndex);
    return found == _eventTimelines.end() ? nullptr : found->second;
}

std::shared_ptr<EventTimeline> MotionInfo::CreateTimeline(int eventType)
{
    auto timeline = std::make_shared<EventTimeline>(eventType);
    AddTimeline(timeline);
    return timeline;
}

void MotionInfo::AddTimeline(std::shared_ptr<EventTimeline> timeline)
{
    // Null is refused before either container is touched, so a failed call changes nothing.
    if (!timeline)
        throw engine::MissingObjectError("no timeline to add");
    // The list takes a copy of the pointer, because the map assignment below moves from it.
    _eventTimelineList.push_back(timeline);
    _eventTimelines[timeline->EventInfoIndex()] = std::move(timeline);
}

void MotionInfo::RemoveTimeline(int eventInfoIndex)
{
    const auto found = _eventTimelines.find(eventInfoIndex);
    if (found == _eventTimelines.end())
        throw engine::RangeError("no timeline with event type index " + std::to_string(eventInfoIndex));
    // The map entry supplies the pointer to search for, so it is erased last.
    const auto inList = std::find(_eventTimelineList.begin(), _eventTimelineList.end(), found->second);
    if (inList != _eventTimelineList.end())
        _eventTimelineList.erase(inList);
    _eventTimelines.erase(found);
}

void MotionInfo::Clear()
{
    _eventTimelineList.clear();
    _eventTimelines.clear();
}

} // namespace kelo
