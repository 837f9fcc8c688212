/*
 * Keeps one process-wide map from resource name to embedded bytes, which static registrars fill
 * and Load searches; it stores views only, so the registered names and bytes must outlive it.
 */
#include "Engine/Core/PackagedResources.h"

#include <map>

namespace engine {
namespace {

// Function-local, so it exists whichever registrar's static initialisation runs first.
std::map<std::string_view, std::string_view, std::less<>>& Registry()
{
    static std::map<std::string_view, std::string_view, std::less<>> registry;
    return registry;
}

} // namespace

std::optional<std::string_view> PackagedResources::Load(std::string_view name)
{
    const auto& registry = Registry();
    const auto found = registry.find(name);
    if (found == registry.end())
        return std::nullopt;
    return found->second;
}

PackagedResources::Registrar::Registrar(std::initializer_list<Entry> entries)
{
    // A name registered twice keeps the later bytes.
    for (const auto& entry : entries)
        Registry().insert_or_assign(entry.name, entry.bytes);
}

} // namespace engine
