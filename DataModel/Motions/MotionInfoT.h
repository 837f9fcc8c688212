#pragma once

#include "DataModel/Motions/EventTimelineT.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelo {

class MotionInfo;

// The stored form of a motion: its name, robot type and timelines in insertion order. The live
// MotionInfo derives from MotionInfoT<IControlInfo>.
template <typename T> class MotionInfoT {
public:
    using Timeline = std::shared_ptr<EventTimelineT<T>>;

    MotionInfoT(std::string name, int robotType);
    // A motion read from a document, with its timelines in list order.
    MotionInfoT(std::string name, int robotType, std::vector<Timeline> eventTimelineList);
    // Live to stored form: one stored timeline per entry of the live dictionary, in its order.
    // Throws TypeError, producing nothing, when a snapshot is not a T.
    explicit MotionInfoT(const MotionInfo& motionInfo);
    virtual ~MotionInfoT() = default;
    MotionInfoT(const MotionInfoT&) = delete;
    MotionInfoT& operator=(const MotionInfoT&) = delete;

    const std::string& Name() const { return _name; }
    int RobotType() const { return _robotType; }
    const std::vector<Timeline>& EventTimelineList() const { return _eventTimelineList; }

    // What keeps the editor from showing and playing this motion, one line each; empty when
    // it can. Everything that opens a motion for editing, or accepts one as openable (a stored
    // form read for a copy too), asks this.
    std::vector<std::string> EditorProblems() const;

    // Stored to live form; the pictures are looked up in the folder `path`, each file decoded
    // once for all the scenes that name it, within the pixel budget of PictureLibrary.
    virtual std::shared_ptr<MotionInfo> ConvertToMotionInfo(const std::filesystem::path& path) const;

protected:
    std::string _name;
    int _robotType = 0;
    std::vector<Timeline> _eventTimelineList;
};

extern template class MotionInfoT<IControlInfo>;

} // namespace kelo
