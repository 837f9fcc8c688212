#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BLEController.h"
#include "tests/Engine/Bluetooth/FakeBluezFixture.h"

#include <algorithm>

namespace {

// The link on the real BlueZ backend, against the fake bluetoothd.
class BLEControllerBluezTest : public testing_support::FakeBluezFixture {
protected:
    void TearDown() override { world.Shutdown(); }

    // Frames of 1/60 s until `done`, the bus given a moment between them; at most 5 s.
    bool StepUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            runner.RunFrames(1, 1.0 / 60);
            return done();
        });
    }
    // The log lines from the `from`-th on that contain `text`.
    std::vector<std::string> LinesWith(const std::string& text, std::size_t from = 0) const
    {
        const std::vector<std::string> lines = log.Lines();
        std::vector<std::string> found;
        std::copy_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(),
            std::back_inserter(found), [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return found;
    }

    engine::World world;
    engine::FrameRunner runner {world};
};

TEST_F(BLEControllerBluezTest, BluetoothdThatComesBackIsUsedAgainAndTheLogSaysItCameBack)
{
    StartFake();
    StartCentral();
    const engine::Bluetooth::Installation installation = engine::Bluetooth::Install(world, *central);
    const kelo::BLEController* link = &world.CreateObject("BLE").AddComponent<kelo::BLEController>();
    ASSERT_TRUE(StepUntil([&] { return link->IsBTEnabled(); }));

    fake.reset();
    ASSERT_TRUE(StepUntil([&] { return !link->IsAdapterOn(); }));
    EXPECT_EQ(LinesWith("org.bluez"), std::vector<std::string> {"[bluez] org.bluez went away"});

    // Its objects may reach us before its name does; the link must not take that for gone.
    const std::size_t back = log.Lines().size();
    StartFake();
    EXPECT_TRUE(StepUntil([&] { return link->IsBTEnabled(); }));
    EXPECT_EQ(LinesWith("org.bluez", back), std::vector<std::string> {"[bluez] org.bluez came back"});
    EXPECT_EQ(LinesWith(kelo::BLEController::PollLine("BLE INITIALIZED"), back).size(), 1u);
}

} // namespace
