#pragma once

#include <functional>
#include <vector>

namespace engine {

// Reports gathered while the backend works, handed out in order when it is pumped. A report
// posted while the queue is being drained waits for the next drain.
class BleReportQueue {
public:
    void Post(std::function<void()> report) { _pending.push_back(std::move(report)); }
    // True when it handed out at least one report.
    bool Drain();
    void Clear() { _pending.clear(); }

private:
    std::vector<std::function<void()>> _pending;
};

} // namespace engine
