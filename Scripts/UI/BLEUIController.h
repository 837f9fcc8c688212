#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class BLEController;

// The per-screen face of the Bluetooth LE link and the device controller's way to it.
class BLEUIController : public engine::Component {
public:
    // The shared link; set by the link on its start.
    static inline engine::Ref<BLEController> bleController;
};

} // namespace kelo
