#pragma once

#include "Engine/Core/SubsystemSlot.h"

namespace engine {

class IAudioSystem;
class IBluetoothSystem;
class IClipboard;
class IFileChooser;
class IPhysicsSystem;
class IRenderSystem;
class IUrlLauncher;
class InstanceChannel;
class Settings;

// The subsystems of one World, each in a slot of its own. The app's entry point (or a test)
// installs them; components reach them through their World, and the frame runs the ones
// with frame work in their named phases (see FrameRunner).
struct Subsystems {
    SubsystemSlot<IBluetoothSystem> bluetooth;
    SubsystemSlot<IPhysicsSystem> physics;
    SubsystemSlot<IAudioSystem> audio;
    // The user's stored settings ("Last Connected Device", "HighScore").
    SubsystemSlot<Settings> settings;
    SubsystemSlot<IUrlLauncher> launcher;
    // The desktop's file dialog; empty without one (tests, kelo), where typed paths serve.
    SubsystemSlot<IFileChooser> fileChooser;
    // Empty headless (no window, nothing renders).
    SubsystemSlot<IRenderSystem> render;
    // The desktop's clipboard; empty headless (text fields then copy and paste nothing).
    SubsystemSlot<IClipboard> clipboard;
    // Where later starts of the app on the same data folder hand their arguments over (the
    // frame schedule pumps it).
    SubsystemSlot<InstanceChannel> instances;
};

} // namespace engine
