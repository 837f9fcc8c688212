#include "App/Scripting/ObjectPath.h"

#include "Engine/Core/World.h"

namespace kelo {

engine::GameObject* ObjectPath::Resolve(const engine::World& world, std::string_view path, Include include)
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    for (engine::GameObject* root : world.RootObjects())
        if (engine::GameObject* found = Search(*root, head, tail, include))
            return found;
    return nullptr;
}

engine::GameObject* ObjectPath::Search(
    engine::GameObject& node, std::string_view head, std::string_view tail, Include include)
{
    if (include == Include::ActiveOnly && !node.ActiveInHierarchy())
        return nullptr;
    if (node.Name() == head) {
        engine::GameObject* found = tail.empty() ? &node : node.Find(tail);
        if (found && (include == Include::Inactive || found->ActiveInHierarchy()))
            return found;
    }
    for (engine::GameObject* child : node.Children())
        if (engine::GameObject* found = Search(*child, head, tail, include))
            return found;
    return nullptr;
}

} // namespace kelo
