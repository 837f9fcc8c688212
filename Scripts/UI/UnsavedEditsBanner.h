#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace kelo {

class QuarnSerializer;

// Shows, while the serializer's writes fail or saving is off, why and how many edits are not
// on disk: "Not saved: the disk is full. 28 edits are waiting." It stays until a write
// succeeds: the user cannot wave away edits that are not kept.
class UnsavedEditsBanner : public engine::Component {
public:
    engine::Ref<QuarnSerializer> serializer;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> message;

    // The banner's text for a cause and a number of waiting edits.
    static std::string Wording(const std::string& cause, int waitingEdits);

protected:
    void Start() override;

private:
    void Show();

    engine::Connection _changed;
};

} // namespace kelo
