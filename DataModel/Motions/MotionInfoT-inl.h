#pragma once

// The members of MotionInfoT, for the units that instantiate it with a snapshot type.

#include "DataModel/Motions/MotionInfo.h"
#include "DataModel/Motions/MotionInfoT.h"
#include "DataModel/Motions/PictureLibrary.h"

#include <algorithm>

namespace kelo {

template <typename T>
MotionInfoT<T>::MotionInfoT(std::string name, int robotType)
    : _name(std::move(name))
    , _robotType(robotType)
{
}

template <typename T>
MotionInfoT<T>::MotionInfoT(std::string name, int robotType, std::vector<Timeline> eventTimelineList)
    : _name(std::move(name))
    , _robotType(robotType)
    , _eventTimelineList(std::move(eventTimelineList))
{
}

template <typename T>
MotionInfoT<T>::MotionInfoT(const MotionInfo& motionInfo)
    : _name(motionInfo.Name())
    , _robotType(motionInfo.RobotType())
{
    for (const auto& [index, timeline] : motionInfo.EventTimelines())
        _eventTimelineList.push_back(std::make_shared<EventTimelineT<T>>(*timeline));
}

template <typename T> std::vector<std::string> MotionInfoT<T>::EditorProblems() const
{
    std::vector<std::string> problems;
    const bool hasTimelineZero = std::any_of(_eventTimelineList.begin(), _eventTimelineList.end(),
        [](const Timeline& timeline) { return timeline->EventInfoIndex() == 0; });
    if (!hasTimelineZero)
        problems.emplace_back("it has no timeline 0, the one the editor shows and plays");
    return problems;
}

template <typename T>
std::shared_ptr<MotionInfo> MotionInfoT<T>::ConvertToMotionInfo(const std::filesystem::path& path) const
{
    auto motion = std::make_shared<MotionInfo>(_name, _robotType);
    // One library for the whole motion: a picture named by many scenes is decoded once, and
    // the pixel budget holds for the motion, not for each timeline.
    PictureLibrary pictures(path);
    for (const auto& timeline : _eventTimelineList)
        motion->AddTimeline(timeline->ConvertToEventTimeline(pictures));
    return motion;
}

} // namespace kelo
