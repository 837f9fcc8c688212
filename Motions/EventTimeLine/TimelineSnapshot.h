#pragma once

#include "DataModel/Motions/EventTimeline.h"
#include "DataModel/Motions/SceneInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo {

// Everything an edit of the strip can change in a timeline: its order, its repeat switch and
// each scene's play time, snapshot and picture under its file name. Scenes are kept by
// identity, so a scene brought back is the very object (and picture) it was.
class TimelineSnapshot {
public:
    static TimelineSnapshot Of(const EventTimeline& timeline);

    // Puts the timeline and its scenes back as they were when taken.
    void Restore(EventTimeline& timeline) const;

    bool Repeat() const { return _repeat; }
    friend bool operator==(const TimelineSnapshot&, const TimelineSnapshot&) = default;

private:
    struct SceneState {
        std::shared_ptr<SceneInfo> scene;
        float playTime = 0;
        std::shared_ptr<IControlInfo> controlInfo;
        SceneInfo::Picture picture;
        std::string imageFilename;
        friend bool operator==(const SceneState&, const SceneState&) = default;
    };

    bool _repeat = false;
    std::vector<SceneState> _scenes;
};

} // namespace kelo
