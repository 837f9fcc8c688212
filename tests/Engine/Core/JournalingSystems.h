#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/IAudioSystem.h"
#include "Engine/Core/IBluetoothSystem.h"
#include "Engine/Core/IPhysicsSystem.h"
#include "Engine/Core/World.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// Stands in for a world's Bluetooth, physics and audio subsystems: installs itself in their
// slots and journals each call ("bluetooth", "physics", "triggers", "audio"); throws once from
// the call named by `throwAt`.
class JournalingSystems final : public engine::IBluetoothSystem,
                                public engine::IPhysicsSystem,
                                public engine::IAudioSystem {
public:
    JournalingSystems(engine::World& world, std::vector<std::string>& journal, std::string prefix = "")
        : _journal(journal)
        , _prefix(std::move(prefix))
        , _bluetooth(world.Systems().bluetooth.Install(*this))
        , _physics(world.Systems().physics.Install(*this))
        , _audio(world.Systems().audio.Install(*this))
    {
    }

    bool Pump() override
    {
        Note("bluetooth");
        return false;
    }
    void Simulate(float seconds) override
    {
        lastStep = seconds;
        Note("physics");
    }
    void DeliverTriggers() override { Note("triggers"); }
    void Update() override { Note("audio"); }

    std::string throwAt;
    float lastStep = 0;

private:
    void Note(const std::string& call)
    {
        _journal.push_back(_prefix + call);
        if (call == throwAt) {
            throwAt.clear();
            throw std::runtime_error("thrown in " + call);
        }
    }

    std::vector<std::string>& _journal;
    std::string _prefix;
    engine::Connection _bluetooth;
    engine::Connection _physics;
    engine::Connection _audio;
};

} // namespace testing_support
