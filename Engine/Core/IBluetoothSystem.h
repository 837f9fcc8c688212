#pragma once

namespace engine {

// The Bluetooth side of a World as the frame sees it: reports that arrived since the last
// frame are delivered on the frame thread by Pump, in the frame's Bluetooth-pump phase.
class IBluetoothSystem {
public:
    virtual ~IBluetoothSystem() = default;
    virtual void Pump() = 0;
};

} // namespace engine
