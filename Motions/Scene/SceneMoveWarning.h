#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

#include <optional>

namespace kelo {

// The too-short mark of one card: shown while the scene's play time is shorter than the time
// its move needs, and, while the card is selected, a line saying how long that is. The scene
// itself is left as it is.
class SceneMoveWarning : public engine::Component {
public:
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::Text> needText;

    // The seconds the card's scene needs to arrive, or none; shown against its play time as it
    // is now, the line while the card is selected.
    void ShowNeed(std::optional<float> seconds);
    bool TooShort() const { return _tooShort; }

protected:
    void Start() override;

private:
    void ShowLine();

    bool _tooShort = false;
    std::optional<float> _shownNeed;
    engine::Connection _selection;
};

} // namespace kelo
