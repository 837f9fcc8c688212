#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/KeyModifiers.h"

#include <optional>
#include <vector>

namespace kelo {

// The strip's group: the cards selected beside the anchor (the card whose toggle is on), and the
// rules by which clicks and drops change the selection and the cards' order. Every card of the
// group is told so through its SceneController, which marks it.
class CardGroup {
public:
    using Cards = std::vector<engine::GameObject*>;

    bool Empty() const { return _members.empty(); }
    // The group's cards still on `strip`, else the anchor alone, in strip order; none without either.
    Cards Selected(const engine::GameObject& strip, engine::GameObject* anchor) const;
    // Marks these cards as the group (none: no group) and unmarks the ones before.
    void Set(const Cards& cards);

    // The selection after a Shift+click on `card` (the cards from the anchor to it) or a
    // Ctrl+click (it joins or leaves `selected`), in strip order; empty when nothing is left.
    // Nullopt when there is nothing to extend: the card is then selected as a tap would.
    static std::optional<Cards> AfterClick(const engine::GameObject& strip, Cards selected, engine::GameObject* anchor,
        engine::GameObject& card, engine::KeyModifiers modifiers);
    // The group that stands for the selected cards: none when they are the anchor alone.
    static Cards GroupOf(const Cards& selected, const engine::GameObject* anchor);
    // The strip's cards after `carried` is dropped on `target`, before it or after it: the
    // carried cards gathered in strip order at the place one card would take among those that
    // stay. Nullopt when `target` is one of the carried.
    static std::optional<Cards> DropOrder(
        const Cards& strip, const Cards& carried, engine::GameObject& target, bool after);

    static bool Contains(const Cards& cards, const engine::GameObject* card);
    static void SortInStripOrder(Cards& cards);

private:
    // More than one card, or a card other than the anchor.
    std::vector<engine::Ref<engine::GameObject>> _members;
};

} // namespace kelo
