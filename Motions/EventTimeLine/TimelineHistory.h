#pragma once

#include "Motions/EventTimeLine/TimelineSnapshot.h"

#include <optional>
#include <vector>

namespace kelo {

// The undo and redo steps of one timeline's edits. Each step is the timeline before and after
// one completed edit; an edit that changed nothing is no step.
class TimelineHistory {
public:
    // Forgets every step; `current` is the state edits start from.
    void Reset(TimelineSnapshot current);
    // Records the edit that led from the last recorded state to `current`. False when nothing
    // changed.
    bool Record(TimelineSnapshot current);

    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }
    // The state to restore, or none when there is no step.
    std::optional<TimelineSnapshot> Undo();
    std::optional<TimelineSnapshot> Redo();
    int UndoCount() const { return static_cast<int>(_undo.size()); }

private:
    struct Step {
        TimelineSnapshot before;
        TimelineSnapshot after;
    };

    TimelineSnapshot _current;
    std::vector<Step> _undo;
    std::vector<Step> _redo;
};

} // namespace kelo
