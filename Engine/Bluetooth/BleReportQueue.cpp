/*
 * Drains by moving the list out first, so a running report may post without disturbing the loop.
 */
#include "Engine/Bluetooth/BleReportQueue.h"

#include "Engine/Core/Guarded.h"

namespace engine {

bool BleReportQueue::Drain()
{
    auto reports = std::move(_pending);
    _pending.clear();
    for (auto& report : reports)
        RunGuarded("bluetooth report", report);
    return !reports.empty();
}

} // namespace engine
