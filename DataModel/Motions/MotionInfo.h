#pragma once

#include "DataModel/Motions/EventTimeline.h"
#include "DataModel/Motions/MotionInfoT.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

// A live motion. Every timeline added is in the inherited list and in the dictionary by its
// event type index; the dictionary keeps the one added last for an index.
class MotionInfo : public MotionInfoT<IControlInfo> {
public:
    using Timelines = std::map<int, std::shared_ptr<EventTimeline>>;

    MotionInfo(std::string name, int robotType);

    // Renaming keeps the timelines and pictures.
    void SetName(std::string name) { _name = std::move(name); }

    const Timelines& EventTimelines() const { return _eventTimelines; }
    // The timeline kept under this index, or null.
    std::shared_ptr<EventTimeline> FindTimeline(int eventInfoIndex) const;

    std::shared_ptr<EventTimeline> CreateTimeline(int eventType);
    void AddTimeline(std::shared_ptr<EventTimeline> timeline);
    // Throws RangeError when no timeline is kept under the index.
    void RemoveTimeline(int eventInfoIndex);
    void Clear();

private:
    Timelines _eventTimelines;
};

} // namespace kelo
