#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace kelo {

class EventTimelineController;
class MotionController;

// Copy, cut and paste of the strip's selected scenes through the desktop's clipboard (the
// world's clipboard slot), as the scene clipboard text, so scenes go from one motion into
// another. Paste puts them after the anchor, or at the end, as one edit; clipboard text that is
// not scenes is left alone. What it did, or why not, shows on the status line for a few
// seconds, and not while a motion plays (the elapsed time shows there).
class SceneClipboard : public engine::Component {
public:
    static constexpr double kStatusSeconds = 4;

    engine::Ref<EventTimelineController> editor;
    engine::Ref<MotionController> motion;
    engine::Ref<engine::Text> statusText;

    void Copy();
    void Cut();
    void Paste();

protected:
    void Update() override;

private:
    // Puts the selected scenes on the clipboard; false, having said why, when it cannot.
    bool CopySelection(const std::string& done);
    void Say(const std::string& text);

    double _clearAt = 0;
};

} // namespace kelo
