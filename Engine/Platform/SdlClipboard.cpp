#include "Engine/Platform/SdlClipboard.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

namespace engine {

std::string SdlClipboard::GetText() const
{
    // SDL hands out a copy it allocated, empty (not null) when it has no text.
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("clipboard: not copied: ") + SDL_GetError());
}

} // namespace engine
