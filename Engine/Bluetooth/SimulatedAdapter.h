#pragma once

#include "Engine/Bluetooth/IBluetoothAdapter.h"

namespace engine {

// The simulator's radio: on at start, switched off and on by the app or a test.
class SimulatedAdapter final : public IBluetoothAdapter {
public:
    bool IsEnabled() const override { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

private:
    bool _enabled = true;
};

} // namespace engine
