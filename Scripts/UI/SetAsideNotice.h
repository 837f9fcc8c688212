#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace kelo {

class QuarnSerializer;

// Tells on a banner that the stored motion could not be used and was moved aside, kept whole:
// the banner shows when the serializer sets it aside and stays until it is tapped away (the
// layout's part). The Motions panel lists the copy.
class SetAsideNotice : public engine::Component {
public:
    engine::Ref<QuarnSerializer> serializer;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> message;

protected:
    void Start() override;

private:
    void Tell(const std::string& notice);

    engine::Connection _setAside;
};

} // namespace kelo
