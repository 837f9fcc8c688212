/*
 * Refreshes a label from a stored text source: the first frame writes it unless the event already
 * did, and later writes come from the event.
 */
#include "Scripts/Controls/LiveText.h"

#include "Engine/Core/Bind.h"
#include "Engine/UI/Text.h"

namespace kelo {

void LiveText::Follow(engine::EventSink<> changed, std::function<std::string()> source)
{
    _source = std::move(source);
    _changed = changed.Subscribe(engine::Bind(*this, &LiveText::Show));
}

void LiveText::Update()
{
    if (!_shown)
        Show();
}

void LiveText::Show()
{
    // Set even without a label or source, so Update tries once only.
    _shown = true;
    engine::Text* label = GetComponent<engine::Text>();
    if (label != nullptr && _source)
        label->SetText(_source());
}

} // namespace kelo
