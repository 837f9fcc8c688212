#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Text;
}

namespace kelo {

class QuarnSerializer;

// Tells once, on a banner, that edits are no longer saved and why: the banner shows when the
// serializer switches saving off and stays until it is tapped away (the layout's part).
class SavingOffNotice : public engine::Component {
public:
    engine::Ref<QuarnSerializer> serializer;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> message;

    bool HasTold() const { return _told; }

protected:
    void Start() override;
    void Update() override;

private:
    bool _told = false;
};

} // namespace kelo
