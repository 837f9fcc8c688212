/*
 * Keeps two stacks of before-and-after steps around the last recorded state. Undo moves a step to
 * the redo stack and yields its earlier state; Redo moves it back and yields the later one. A new
 * edit empties the redo stack.
 */
#include "Motions/EventTimeLine/TimelineHistory.h"

namespace kelo {

void TimelineHistory::Reset(TimelineSnapshot current)
{
    _current = std::move(current);
    _undo.clear();
    _redo.clear();
}

bool TimelineHistory::Record(TimelineSnapshot current)
{
    if (current == _current)
        return false;
    // Moves the old state out of _current, which the next line refills.
    _undo.push_back({std::move(_current), current});
    _current = std::move(current);
    _redo.clear();
    return true;
}

std::optional<TimelineSnapshot> TimelineHistory::Undo()
{
    if (_undo.empty())
        return std::nullopt;
    Step step = std::move(_undo.back());
    _undo.pop_back();
    _current = step.before;
    _redo.push_back(std::move(step));
    return _current;
}

std::optional<TimelineSnapshot> TimelineHistory::Redo()
{
    if (_redo.empty())
        return std::nullopt;
    Step step = std::move(_redo.back());
    _redo.pop_back();
    _current = step.after;
    _undo.push_back(std::move(step));
    return _current;
}

} // namespace kelo
