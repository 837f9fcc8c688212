#include "Scripts/UI/HandedOverMotions.h"

#include "Engine/Core/DataPaths.h"
#include "Engine/Core/HandOverMessage.h"
#include "Engine/Core/InstanceChannel.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Scripts/UI/MotionLibraryPanel.h"

#include <utility>

namespace kelo {

void HandedOverMotions::Start()
{
    if (_imported.empty())
        Dismiss();
}

void HandedOverMotions::Awake()
{
    // From creation on: the channel is pumped at the start of the screen's first frame, before
    // its components start.
    if (engine::InstanceChannel* channel = GetWorld().Systems().instances.Get())
        _handedOver = channel->OnHandOver().Subscribe([this](const engine::HandOverMessage& message) {
            _pending.insert(_pending.end(), message.files.begin(), message.files.end());
        });
}

void HandedOverMotions::Update()
{
    // Not in the screen's first frame: its motion is loaded then, and an Open before that would
    // be undone by the load.
    if (!std::exchange(_settled, true))
        return;
    for (const auto& file : std::exchange(_pending, {}))
        Receive(file);
}

void HandedOverMotions::Receive(const std::filesystem::path& file)
{
    // The Control screen's panel imports as its own Import does, and opens the motion at once.
    for (MotionLibraryPanel* panel : GetWorld().FindComponents<MotionLibraryPanel>()) {
        const std::string before = panel->SelectedFolder();
        panel->ImportFrom(file);
        if (panel->SelectedFolder() != before)
            panel->OpenSelected();
        return;
    }
    MotionLibrary library(engine::DataPaths::Of(GetWorld()).DataFolder());
    const auto imported = MotionExchange::Import(library, file);
    _imported = imported ? imported.folder : std::string();
    std::string text;
    if (imported) {
        const auto entries = library.List();
        std::string name = imported.folder;
        for (const auto& entry : entries)
            if (entry.folder == imported.folder)
                name = entry.name;
        text = "Imported \"" + name + "\" from " + file.filename().string();
    } else {
        text = "Not imported: " + imported.message;
    }
    engine::Log::Info("motions: " + text);
    if (engine::Text* label = message.Get())
        label->SetText(text);
    if (engine::GameObject* shown = notice.Get())
        shown->SetActive(true);
    if (engine::GameObject* button = openButton.Get())
        button->SetActive(imported.ok);
}

void HandedOverMotions::OpenImported()
{
    if (_imported.empty())
        return;
    if (engine::Settings* store = GetWorld().Systems().settings.Get())
        MotionLibrary::SetLastOpened(*store, _imported);
    Dismiss();
    GetWorld().LoadScreen(kOpenScreen);
}

void HandedOverMotions::Dismiss()
{
    if (engine::GameObject* shown = notice.Get())
        shown->SetActive(false);
}

} // namespace kelo
