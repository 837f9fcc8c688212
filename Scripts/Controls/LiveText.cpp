/*
 * Copies the source's string into the label, which keeps its text without a source.
 */
#include "Scripts/Controls/LiveText.h"

#include "Engine/UI/Text.h"

namespace kelo {

void LiveText::Update()
{
    if (!source)
        return;
    if (engine::Text* label = GetComponent<engine::Text>())
        label->SetText(source());
}

} // namespace kelo
