#include "Scripts/Controls/ThumbnailFit.h"

#include "Engine/Core/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "tests/Engine/UI/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelo {
namespace {

// A 120 high picture at the left of a card of changing width, 6 in from its edges.
class ThumbnailFitTest : public testing_support::UiFixture {
protected:
    engine::GameObject& card = MakeObject("Card", canvas.GetGameObject(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {450, 160}});
    engine::GameObject& picture = MakeObject("Picture", card, {{0, 1}, {0, 1}, {0, 1}, {6, -6}, {0, 120}});
    engine::RawImage& image = picture.AddComponent<engine::RawImage>();
    ThumbnailFit& fit = picture.AddComponent<ThumbnailFit>();
};

TEST_F(ThumbnailFitTest, ThePictureKeepsItsAspectAndANarrowCardShowsItsMiddle)
{
    fit.margin = 6;
    image.texture = std::make_shared<engine::Texture2D>(240, 200, engine::TextureFormat::RGB24);
    const struct {
        float cardWidth;
        float width;
        float shownPart;
    } cases[] = {
        {450, 144, 1}, // 120 x 1.2: the whole picture
        {156, 144, 1}, // just wide enough
        {150, 138, 138.0f / 144}, // narrower: the middle of the picture, undistorted
        {10, 0, 0}, // no room at all
    };
    for (const auto& c : cases) {
        engine::RectTransform::Of(card).SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, c.cardWidth);
        fit.Fit();
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(picture).Width(), c.width) << c.cardWidth;
        EXPECT_FLOAT_EQ(image.uvRect.width, c.shownPart) << c.cardWidth;
        EXPECT_FLOAT_EQ(image.uvRect.x, (1 - c.shownPart) / 2) << c.cardWidth;
        EXPECT_FLOAT_EQ(image.uvRect.height, 1) << c.cardWidth;
    }
}

} // namespace
} // namespace kelo
