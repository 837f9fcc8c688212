#include "App/Scripting/ObjectPath.h"

#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

using Include = ObjectPath::Include;

// Two strips of cards, a hidden card between them, and a name that holds a '#'. The first
// card's badge is hidden.
class ObjectPathTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        auto& first = world.CreateObject("Strip");
        Card(first, "a").Find("Badge")->SetActive(false);
        Card(first, "b");
        world.CreateObject("Card", &first).SetActive(false);
        auto& second = world.CreateObject("Strip");
        Card(second, "c");
        world.CreateObject("Tag#x");
    }
    engine::GameObject& Card(engine::GameObject& strip, const std::string& text)
    {
        auto& card = world.CreateObject("Card", &strip);
        world.CreateObject(text, &world.CreateObject("Label", &card));
        world.CreateObject(text + " badge", &world.CreateObject("Badge", &card));
        return card;
    }
    // What the object found holds: a card its label's text, a label or badge its text, else
    // its own name.
    std::string Found(const char* path, Include include) const
    {
        const engine::GameObject* object = ObjectPath::Resolve(world, path, include);
        if (!object)
            return "none";
        if (const engine::GameObject* label = object->Find("Label"))
            object = label;
        return object->Children().empty() ? object->Name() : object->Children().front()->Name();
    }
};

TEST_F(ObjectPathTest, ANumberAfterTheFirstNameCountsMatchesDepthFirst)
{
    struct Case {
        const char* path;
        Include include;
        const char* found;
    } cases[] = {
        {"Card", Include::ActiveOnly, "a"},
        {"Card#1", Include::ActiveOnly, "a"},
        {"Card#2", Include::ActiveOnly, "b"},
        // The hidden card counts only when hidden ones are looked at.
        {"Card#3", Include::ActiveOnly, "c"},
        {"Card#3", Include::Inactive, "Card"},
        {"Card#4", Include::ActiveOnly, "none"},
        {"Card#2/Label", Include::ActiveOnly, "b"},
        // The count is of cards, not of cards with an active badge.
        {"Card#1/Badge", Include::ActiveOnly, "none"},
        {"Card#1/Badge", Include::Inactive, "a badge"},
        {"Card#2/Badge", Include::ActiveOnly, "b badge"},
        // Without a count, the first card whose badge is there.
        {"Card/Badge", Include::ActiveOnly, "b badge"},
        {"Strip#2/Card", Include::ActiveOnly, "c"},
        // Not a count: the name is taken whole.
        {"Tag#x", Include::ActiveOnly, "Tag#x"},
        {"Card#0", Include::ActiveOnly, "none"},
        {"Card#x", Include::ActiveOnly, "none"},
        {"Card#", Include::ActiveOnly, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.path, c.include), c.found) << c.path;
}

} // namespace
} // namespace kelo
