#pragma once

#include "DataModel/Motions/MotionInfo.h"
#include "tools/kelo/BleSession.h"

namespace kelo::cli {

struct RobotPlayOptions {
    BleOptions ble;
    std::string address;
    int cycles = 2;
};

// Plays timeline 0 of `motion` on a robot in real time, as the app does: the motion player's
// snapshots go through QuarnController and the device controller to the link. Prints the
// dry run's lines; Ctrl-C stops it and disconnects.
void PlayOnRobot(CommandContext& context, const MotionInfo& motion, const RobotPlayOptions& options);

} // namespace kelo::cli
