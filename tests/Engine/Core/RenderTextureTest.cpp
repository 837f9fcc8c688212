/*
 * Checks that a render texture accepts only pictures of its own size and format, counts the ones
 * it stores, and hands the latest back through ReadPixels.
 */
#include "Engine/Core/RenderTexture.h"
#include "Engine/Core/Errors.h"

#include <gtest/gtest.h>

using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;

TEST(RenderTexture, RejectsInvalidSizesAndSampleCounts)
{
    EXPECT_THROW(RenderTexture(0, 10), engine::RangeError);
    EXPECT_THROW(RenderTexture(10, -1), engine::RangeError);
    // The size is valid here, so the sample count of 3 alone has to cause the throw.
    EXPECT_THROW(RenderTexture(10, 10, 3), engine::RangeError);
    EXPECT_EQ(RenderTexture(10, 10, 4).AntiAliasing(), 4);
}

TEST(RenderTexture, ReadsBackTheLatestStoredPicture)
{
    RenderTexture target(3, 2);
    Texture2D picture(3, 2, TextureFormat::RGB24);
    picture.SetPixel(2, 1, {10, 20, 30, 255});
    target.StoreContents(picture);

    // Starts with another size and format, so the checks below pass only if ReadPixels reshapes
    // its destination.
    Texture2D copy(1, 1, TextureFormat::RGBA32);
    target.ReadPixels(copy);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Format(), TextureFormat::RGB24);
    EXPECT_EQ(copy.GetPixel(2, 1), (engine::Color32 {10, 20, 30, 255}));
    EXPECT_EQ(target.RenderCount(), 1);
}

TEST(RenderTexture, RefusesPicturesOfAnotherShape)
{
    RenderTexture target(3, 2);
    EXPECT_THROW(target.StoreContents(Texture2D(2, 3, TextureFormat::RGB24)), engine::RangeError);
    EXPECT_THROW(target.StoreContents(Texture2D(3, 2, TextureFormat::RGBA32)), engine::RangeError);
    // A refused picture must not count as a render.
    EXPECT_EQ(target.RenderCount(), 0);
}
