#include "App/Scripting/ObjectPath.h"

#include "Engine/Core/World.h"

#include <charconv>

namespace kelo {
namespace {

// "Name#3" is the third "Name"; a name whose '#' is not followed by a count is taken whole.
int TakeOrdinal(std::string_view& name)
{
    const auto hash = name.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == name.size())
        return 1;
    int ordinal = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + hash + 1, end, ordinal);
    if (error != std::errc() || stop != end || ordinal < 1)
        return 1;
    name = name.substr(0, hash);
    return ordinal;
}

} // namespace

engine::GameObject* ObjectPath::Resolve(const engine::World& world, std::string_view path, Include include)
{
    const auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    int skip = TakeOrdinal(head);
    for (engine::GameObject* root : world.RootObjects())
        if (engine::GameObject* found = Search(*root, head, tail, include, skip))
            return found;
    return nullptr;
}

engine::GameObject* ObjectPath::Search(
    engine::GameObject& node, std::string_view head, std::string_view tail, Include include, int& skip)
{
    if (include == Include::ActiveOnly && !node.ActiveInHierarchy())
        return nullptr;
    if (node.Name() == head) {
        engine::GameObject* found = tail.empty() ? &node : node.Find(tail);
        if (found && (include == Include::Inactive || found->ActiveInHierarchy()) && --skip == 0)
            return found;
    }
    for (engine::GameObject* child : node.Children())
        if (engine::GameObject* found = Search(*child, head, tail, include, skip))
            return found;
    return nullptr;
}

} // namespace kelo
