/*
 * Turns a path from a script into an object by walking the world depth first from its roots. The
 * first name may match at any depth, and the remainder is then looked up below that match. One
 * skip counter is shared by the whole walk across the roots, which is how "#N" picks the N-th
 * match.
 */
#include "App/Scripting/ObjectPath.h"

#include "Engine/Core/World.h"

#include <charconv>
#include <optional>

namespace kelo {
namespace {

// "Name#3" is the third "Name"; none for a name whose '#' is not followed by a count, which is
// taken whole.
std::optional<int> TakeOrdinal(std::string_view& name)
{
    // Takes the last '#', so "A#1#2" is the second object named "A#1".
    const auto hash = name.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == name.size())
        return std::nullopt;
    int ordinal = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + hash + 1, end, ordinal);
    // "Card#2x" and "Card#0" fail here and leave the name untouched, '#' included.
    if (error != std::errc() || stop != end || ordinal < 1)
        return std::nullopt;
    name = name.substr(0, hash);
    return ordinal;
}

} // namespace

engine::GameObject* ObjectPath::Resolve(const engine::World& world, std::string_view path, Include include)
{
    const auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    const std::optional<int> ordinal = TakeOrdinal(head);
    // Counted, the N-th object of that name is the one, whatever lies below it.
    int skip = ordinal ? *ordinal - 1 : 0;
    const std::string_view below = ordinal ? std::string_view {} : tail;
    engine::GameObject* found = nullptr;
    for (engine::GameObject* root : world.RootObjects())
        if ((found = Search(*root, head, below, include, skip)))
            break;
    if (!found || below == tail)
        return found;
    // The counted object is already settled, so a tail it lacks gives null and later objects of
    // that name aren't tried.
    found = found->Find(tail);
    return found && (include == Include::Inactive || found->ActiveInHierarchy()) ? found : nullptr;
}

engine::GameObject* ObjectPath::Search(
    engine::GameObject& node, std::string_view head, std::string_view tail, Include include, int& skip)
{
    // An inactive node hides its whole subtree, so the walk stops here.
    if (include == Include::ActiveOnly && !node.ActiveInHierarchy())
        return nullptr;
    if (node.Name() == head) {
        engine::GameObject* found = tail.empty() ? &node : node.Find(tail);
        // The countdown comes last in the condition, so a node that fails an earlier test uses up
        // no count. For "Card#2" skip starts at 1: the first match lowers it to 0, the second is
        // returned.
        if (found && (include == Include::Inactive || found->ActiveInHierarchy()) && skip-- == 0)
            return found;
    }
    for (engine::GameObject* child : node.Children())
        if (engine::GameObject* found = Search(*child, head, tail, include, skip))
            return found;
    return nullptr;
}

} // namespace kelo
