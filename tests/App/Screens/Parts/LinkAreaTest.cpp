/*
 * Checks that the backend banner names the simulated robots and stays hidden over an installed
 * central that is not the simulation. Banner() builds a new banner on each call and reads it
 * without running a frame, so building alone has to settle its text and visibility.
 */
#include "App/Screens/Parts/LinkArea.h"

#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "tests/Scripts/BLE/ScriptedCentral.h"
#include "tests/Support/EngineFixture.h"

#include <optional>

namespace kelo {
namespace {

class LinkAreaTest : public testing_support::EngineFixture {
protected:
    // The banner's text, or nothing while the banner is hidden.
    std::optional<std::string> Banner()
    {
        engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu").GetGameObject();
        const engine::Text& line = LinkArea::BuildBanner(canvas, {{0.5f, 1}, {0, -16}, {520, 34}, {0.5f, 1}});
        const engine::GameObject* banner = canvas.Find("Backend Banner");
        EXPECT_EQ(line.GetGameObject().Parent(), banner);
        if (!banner->ActiveSelf())
            return std::nullopt;
        return line.GetText();
    }
};

TEST_F(LinkAreaTest, TheBannerSaysWhatTheBackendSays)
{
    {
        // This backend ends with the block, before the scripted central is installed, so the two
        // do not serve the world at once.
        BluetoothBackend::Options options;
        options.choice = "sim";
        BluetoothBackend sim(world, options);
        // Chosen on purpose: no adapter is missing.
        EXPECT_EQ(Banner(), "Simulated robots");
    }
    testing_support::ScriptedCentral real;
    const auto installation = engine::Bluetooth::Install(world, real);
    EXPECT_EQ(Banner(), std::nullopt);
}

} // namespace
} // namespace kelo
