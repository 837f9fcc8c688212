/*
 * Works out card selections and card orders as plain vectors of pointers; Set alone changes the
 * cards. The static rules take the present selection or order and return a new one, and the caller
 * stores a new group through Set. Strip order means ascending sibling index throughout.
 */
#include "Motions/EventTimeLine/CardGroup.h"

#include "Motions/Scene/SceneController.h"

#include <algorithm>

namespace kelo {
namespace {

SceneController* CardController(engine::GameObject* card)
{
    return card ? card->GetComponentInChildren<SceneController>(true) : nullptr;
}

} // namespace

CardGroup::Cards CardGroup::Selected(const engine::GameObject& strip, engine::GameObject* anchor) const
{
    Cards cards;
    for (const auto& member : _members)
        if (engine::GameObject* card = member.Get(); card && card->Parent() == &strip)
            cards.push_back(card);
    if (cards.empty() && anchor)
        cards.push_back(anchor);
    SortInStripOrder(cards);
    return cards;
}

void CardGroup::Set(const Cards& cards)
{
    // Unmarking comes first, so a card in both the old and the new group ends up marked. Old
    // members may be gone and are skipped; the cards passed in must be live and have a
    // SceneController.
    for (const auto& member : _members)
        if (auto* controller = CardController(member.Get()))
            controller->SetInGroup(false);
    _members.assign(cards.begin(), cards.end());
    for (engine::GameObject* card : cards)
        CardController(card)->SetInGroup(true);
}

std::optional<CardGroup::Cards> CardGroup::AfterClick(const engine::GameObject& strip, Cards selected,
    engine::GameObject* anchor, engine::GameObject& card, engine::KeyModifiers modifiers)
{
    if (selected.empty() || (modifiers.shift && !anchor))
        return std::nullopt;
    if (modifiers.shift) {
        // With the anchor at 4 and a click at 1, the range is [1, 5): cards 1 to 4, already in
        // strip order. It replaces the earlier selection.
        const auto& cards = strip.Children();
        const int from = anchor->SiblingIndex();
        const int to = card.SiblingIndex();
        selected.assign(cards.begin() + std::min(from, to), cards.begin() + std::max(from, to) + 1);
    } else if (const auto found = std::find(selected.begin(), selected.end(), &card); found != selected.end()) {
        selected.erase(found);
    } else {
        selected.push_back(&card);
        SortInStripOrder(selected);
    }
    return selected;
}

CardGroup::Cards CardGroup::GroupOf(const Cards& selected, const engine::GameObject* anchor)
{
    return selected.size() == 1 && selected.front() == anchor ? Cards() : selected;
}

std::optional<CardGroup::Cards> CardGroup::DropOrder(
    const Cards& strip, const Cards& carried, engine::GameObject& target, bool after)
{
    if (Contains(carried, &target))
        return std::nullopt;
    Cards order;
    for (engine::GameObject* card : strip)
        if (!Contains(carried, card))
            order.push_back(card);
    // Strip A B C D with A and C carried leaves B D. Dropped before D this gives B A C D, after D
    // it gives B D A C. The target must be on the strip, or the place would lie past the end.
    const auto place = std::find(order.begin(), order.end(), &target) + (after ? 1 : 0);
    order.insert(place, carried.begin(), carried.end());
    return order;
}

bool CardGroup::Contains(const Cards& cards, const engine::GameObject* card)
{
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void CardGroup::SortInStripOrder(Cards& cards)
{
    std::sort(cards.begin(), cards.end(),
        [](const engine::GameObject* a, const engine::GameObject* b) { return a->SiblingIndex() < b->SiblingIndex(); });
}

} // namespace kelo
