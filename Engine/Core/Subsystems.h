#pragma once

#include "Engine/Core/SubsystemSlot.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class IAudioSystem;
class IBluetoothSystem;
class IClipboard;
class IFileChooser;
class IPhysicsSystem;
class IRenderSystem;
class IUrlLauncher;
class DataPaths;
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
    // Where this run keeps its files (the data and config folders).
    SubsystemSlot<DataPaths> dataPaths;

    // The slot of a shared object of the app's own that the engine knows nothing of (its
    // Bluetooth link), one per type; made on first use.
    template <typename T> SubsystemSlot<T>& Shared()
    {
        std::shared_ptr<void>& slot = _shared[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<SubsystemSlot<T>>();
        return *static_cast<SubsystemSlot<T>*>(slot.get());
    }
    // What that slot holds; null while nothing is installed.
    template <typename T> T* SharedOrNull() const
    {
        const auto slot = _shared.find(std::type_index(typeid(T)));
        return slot != _shared.end() ? static_cast<const SubsystemSlot<T>*>(slot->second.get())->Get() : nullptr;
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _shared;
};

} // namespace engine
