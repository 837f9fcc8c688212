/*
 * Spawns each effect template as the child of a table, then steps the world one frame at a time
 * until the table has no children left. On the way it measures how far the particles spread and
 * keeps the largest width, which must match the metres given for the scale used. The number of
 * frames stepped is compared with the lifetime the burst reports. All cases run in one world, so
 * each destroys its table before the next begins.
 */
#include "App/Screens/Parts/EffectTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/ParticleBurst.h"
#include "Engine/Core/World.h"
#include "tests/Support/EngineFixture.h"

#include <glm/geometric.hpp>

#include <functional>

namespace kelo {
namespace {

struct EffectCase {
    const char* name;
    std::function<engine::Template()> make;
    // The two numbers belong together: a brick explosion spans 10 units at scale 1, so 0.01 gives
    // 0.10 m and 0.02 gives 0.20 m.
    float localScale;
    float metresAcross;
};

class EffectTemplatesTest : public testing_support::EngineFixture {
protected:
    // The width of the particle cloud in world units: twice the farthest particle edge from
    // the cloud's centre (it may drift as a whole).
    static float Across(const engine::GameObject& root)
    {
        engine::Vec3 centre(0);
        for (const engine::GameObject* particle : root.Children())
            centre += particle->GetTransform().Position();
        // Without children this divides by zero, but the result is then never read and the width
        // comes out as 0.
        centre /= static_cast<float>(root.ChildCount());
        float radius = 0;
        for (const engine::GameObject* particle : root.Children()) {
            const engine::Transform& t = particle->GetTransform();
            // Half the particle's width is added to reach its edge: 0.04 from the centre with a
            // width of 0.02 gives a radius of 0.05, so 0.10 across.
            radius = std::max(radius, glm::distance(t.Position(), centre) + t.LossyScale().x / 2);
        }
        return 2 * radius;
    }
};

TEST_F(EffectTemplatesTest, EachIsAsWideAsItsScaleSaysThenRemovesItself)
{
    const EffectCase cases[] = {
        {"brick explosion", EffectTemplates::BrickExplosion, 0.01f, 0.10f},
        {"brick explosion twice the scale", EffectTemplates::BrickExplosion, 0.02f, 0.20f},
        {"puff", EffectTemplates::Puff, 0.001f, 0.03f},
        {"bomb explosion", EffectTemplates::BombExplosion, 0.1f, 0.30f},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& table = world.CreateObject("Table");
        table.GetTransform().SetPosition({0.2f, 0.75f, -0.1f});
        engine::GameObject& effect = world.Instantiate(c.make(), &table);
        effect.GetTransform().SetLocalPosition({0.05f, 0.02f, 0.03f});
        effect.GetTransform().SetLocalScale(engine::Vec3(c.localScale));
        const auto* burst = effect.GetComponent<engine::ParticleBurst>();
        ASSERT_NE(burst, nullptr);
        const float lifetime = burst->GetSettings().lifetime;
        EXPECT_GT(lifetime, 0.2f);
        EXPECT_LT(lifetime, 2.0f) << "a short effect";

        Step();
        ASSERT_GT(effect.ChildCount(), 5u);
        EXPECT_NE(effect.Children().front()->GetComponent<engine::MeshRenderer>(), nullptr);
        // Starts small at the spot it was placed, grows to its full width, then shrinks.
        const engine::Vec3 spot = table.GetTransform().TransformPoint({0.05f, 0.02f, 0.03f});
        EXPECT_LT(Across(effect), c.metresAcross * 0.5f);
        EXPECT_LT(glm::distance(effect.Children().front()->GetTransform().Position(), spot), c.metresAcross);
        float widest = 0;
        // Counts the Step already made above.
        int frames = 1;
        // The effect may be gone after any Step, so it is measured only after the table is seen to
        // still have a child. The cap of 600 ends the loop if the effect never leaves.
        while (world.Find("Table")->ChildCount() > 0 && frames < 600) {
            widest = std::max(widest, Across(effect));
            Step();
            ++frames;
        }
        EXPECT_NEAR(widest, c.metresAcross, c.metresAcross * 0.05f);
        EXPECT_EQ(table.ChildCount(), 0u) << "removed itself, particles and all";
        EXPECT_NEAR(frames * kFrame, lifetime, 2 * kFrame);
        world.Destroy(table);
        Step();
    }
    EXPECT_TRUE(world.FindComponents<engine::MeshRenderer>().empty());
}

} // namespace
} // namespace kelo
