#pragma once

#include "Engine/Core/IPumpedConnection.h"

namespace engine {

// The Bluetooth side of a World as the frame sees it: reports that arrived since the last
// pump are delivered on the frame thread by Pump, in the frame's Bluetooth-pump phase or at a
// wake-up of the resting loop.
class IBluetoothSystem : public IPumpedConnection { };

} // namespace engine
