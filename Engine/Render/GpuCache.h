#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

// GPU resources made for shared scene data, found by the data's identity. An entry whose data
// has been freed is never handed out again, even when new data reuses its address.
template <typename Source, typename Resource> class GpuCache {
public:
    // The resource for `source`, made by `make(*source)` when there is none yet.
    template <typename Make> Resource& Get(const std::shared_ptr<Source>& source, Make make)
    {
        Entry& entry = _entries[source.get()];
        if (!entry.resource || entry.source.expired()) {
            entry.source = source;
            entry.resource = make(*source);
        }
        return *entry.resource;
    }

    // Frees the resources of data that no longer exists.
    void Prune()
    {
        std::erase_if(_entries, [](const auto& item) { return item.second.source.expired(); });
    }
    // The same, and of data for which `stale(data)` says the resource is no longer wanted.
    template <typename Stale> void Prune(Stale stale)
    {
        std::erase_if(_entries, [&](const auto& item) {
            const auto source = item.second.source.lock();
            return !source || stale(*source);
        });
    }

private:
    struct Entry {
        std::weak_ptr<Source> source;
        std::unique_ptr<Resource> resource;
    };
    std::unordered_map<const Source*, Entry> _entries;
};

} // namespace engine
