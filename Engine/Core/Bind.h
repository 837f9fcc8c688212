#pragma once

#include "Engine/Core/Ref.h"

#include <concepts>
#include <functional>
#include <utility>

namespace engine {

// A handler that calls `member` on the target of `target`, with `bound` followed by the
// event's own arguments, while the target lives; once it is destroyed the handler does nothing.
template <typename T, typename Member, typename... Bound>
auto Bind(Ref<T> target, Member member, Bound... bound)
{
    return [target, member, bound...](auto&&... args) {
        if (T* live = target.Get())
            std::invoke(member, *live, bound..., std::forward<decltype(args)>(args)...);
    };
}

template <typename T, typename Member, typename... Bound>
    requires std::derived_from<T, Object>
auto Bind(T& target, Member member, Bound... bound)
{
    return Bind(Ref<T>(target), member, std::move(bound)...);
}

} // namespace engine
