#include "Engine/UI/ScrollViewPictures.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/ScrollRect.h"
#include "tests/Engine/Core/FilePictures.h"
#include "tests/Engine/UI/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using engine::RectTransform;
using Picture = std::shared_ptr<engine::Texture2D>;

// A 300 wide viewport at x 100 over ten 100 wide cards, each with a picture of its own file;
// pictures are kept within half a viewport (150) beyond either edge.
class ScrollViewPicturesTest : public testing_support::UiFixture {
protected:
    ScrollViewPicturesTest()
    {
        scroll.viewport = RectTransform::Of(root);
        scroll.content = RectTransform::Of(content);
        window.scroll = scroll;
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& card = MakeObject("Card", content, {{0, 0}, {0, 1}, {0, 0}, {i * 100.0f, 0}, {100, 0}});
            engine::GameObject& face = MakeObject("Face", card, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
            pictures.push_back(files.Make(i));
            face.AddComponent<engine::RawImage>().texture = pictures.back();
        }
    }

    // The frame ends (the window looks again), then the cards in sight are drawn.
    void ScrollTo(float left)
    {
        RectTransform::Of(content).SetAnchoredPosition({left, 0});
        Step();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const float x = RectTransform::Of(*content.Children()[i]).ScreenRect().x;
            if (x < 400 && x + 100 > 100)
                (void)std::as_const(*pictures[i]).Pixels();
        }
    }
    std::set<int> Kept() const
    {
        std::set<int> kept;
        for (const auto& picture : window.Cache().Kept())
            kept.insert(static_cast<int>(std::find(pictures.begin(), pictures.end(), picture) - pictures.begin()));
        return kept;
    }
    std::set<int> Decoded() const
    {
        std::set<int> decoded;
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
            if (pictures[static_cast<std::size_t>(i)]->IsDecoded())
                decoded.insert(i);
        return decoded;
    }

    testing_support::FilePictures files;
    engine::GameObject& root = MakeObject("Scroll", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 100}});
    engine::ScrollRect& scroll = root.AddComponent<engine::ScrollRect>();
    engine::ScrollViewPictures& window = root.AddComponent<engine::ScrollViewPictures>();
    engine::GameObject& content = MakeObject("Content", root, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {1000, 0}});
    std::vector<Picture> pictures;
};

TEST_F(ScrollViewPicturesTest, KeepsThePicturesInAndNearSightAndGivesBackThoseScrolledFarAway)
{
    window.SetCapacity(6);
    const struct {
        const char* name;
        float left; // content's left edge from the viewport's, canvas units
        std::set<int> kept;
        std::set<int> decoded; // after the cards in sight were drawn
    } steps[] = {
        {"at the start: three in sight, two ahead", 0, {0, 1, 2, 3, 4}, {0, 1, 2}},
        {"one card on: the next comes near", -100, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3}},
        // Seven are near, one more than the cache holds: those in sight come last and stay.
        {"far along: the oldest given back", -500, {4, 5, 6, 7, 8, 9}, {5, 6, 7}},
        {"at the end", -700, {4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9}},
        {"back at the start: read again", 0, {0, 1, 2, 3, 4, 9}, {0, 1, 2, 9}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ScrollTo(step.left);
        EXPECT_EQ(Kept(), step.kept);
        EXPECT_EQ(Decoded(), step.decoded);
    }
}

} // namespace
