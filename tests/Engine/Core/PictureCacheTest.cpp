#include "Engine/Core/PictureCache.h"
#include "Engine/Core/Texture2D.h"
#include "tests/Engine/Core/FilePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::PictureCache;
using engine::Texture2D;
using Picture = std::shared_ptr<Texture2D>;

// Which of `pictures` are kept, as their indices, the longest unused first.
std::vector<int> KeptIndices(const PictureCache& cache, const std::vector<Picture>& pictures)
{
    std::vector<int> indices;
    for (const auto& kept : cache.Kept())
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (kept == pictures[i])
                indices.push_back(static_cast<int>(i));
    return indices;
}

class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest()
    {
        for (int i = 0; i < 5; ++i)
            pictures.push_back(files.Make(i));
    }
    // Uses each picture and reads it, as a drawn card does (reading is no edit).
    void Show(PictureCache& cache, const std::vector<int>& indices)
    {
        for (int i : indices) {
            cache.Use(pictures[i]);
            (void)std::as_const(*pictures[i]).Pixels();
        }
    }

    testing_support::FilePictures files;
    std::vector<Picture> pictures;
};

TEST_F(PictureCacheTest, KeepsTheLastUsedWithinItsCapacityAndGivesBackTheOldestFirst)
{
    const struct {
        const char* name;
        std::vector<int> shown;
        std::vector<int> kept; // the longest unused first
    } cases[] = {
        {"fewer than the capacity", {0, 1}, {0, 1}},
        {"one more gives back the first", {0, 1, 2, 3}, {1, 2, 3}},
        {"a use makes it the newest", {0, 1, 2, 0, 3}, {2, 0, 3}},
        {"shown twice in a row is one entry", {4, 4, 4}, {4}},
        {"far more than the capacity", {0, 1, 2, 3, 4}, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureCache cache(3);
        for (const auto& picture : pictures)
            picture->ReleasePixels();
        Show(cache, c.shown);
        EXPECT_EQ(KeptIndices(cache, pictures), c.kept);
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
            EXPECT_EQ(pictures[i]->IsDecoded(), kept) << "picture " << i;
        }
    }
}

TEST_F(PictureCacheTest, APictureGivenBackIsDecodedAgainWhenShownAgain)
{
    PictureCache cache(1);
    Show(cache, {0, 1});
    ASSERT_FALSE(pictures[0]->IsDecoded());
    Show(cache, {0});
    EXPECT_TRUE(pictures[0]->IsDecoded());
    EXPECT_EQ(pictures[0]->GetPixel(3, 2), testing_support::FilePictures::ColorOf(0));
    EXPECT_FALSE(pictures[1]->IsDecoded());
}

TEST_F(PictureCacheTest, CardsShowingOneFileShareOneDecodedPicture)
{
    // Scenes read from one file hold the same picture: however many show it, it is one entry.
    const Picture shared = pictures[2];
    PictureCache cache(2);
    Show(cache, {2, 2, 2, 2, 3});
    EXPECT_EQ(KeptIndices(cache, pictures), (std::vector<int> {2, 3}));
    EXPECT_TRUE(shared->IsDecoded());
}

TEST_F(PictureCacheTest, KeepsOnlyPicturesThatCanBeReadAgainAndLetsGoneOnesGo)
{
    PictureCache cache(2);
    // Recorded in this run, or edited: nothing could read it again, so it takes no place.
    auto recorded = std::make_shared<Texture2D>(2, 2);
    cache.Use(recorded);
    auto edited = files.Make(7);
    cache.Use(edited);
    edited->SetPixel(0, 0, {1, 1, 1, 255});
    Show(cache, {0});
    EXPECT_EQ(KeptIndices(cache, pictures), (std::vector<int> {0}));
    EXPECT_EQ(cache.Kept().size(), 1u) << "the edited picture left the cache";
    EXPECT_TRUE(recorded->IsDecoded());
    EXPECT_TRUE(edited->IsDecoded());
    // A picture nobody holds any more is not kept alive.
    auto passing = files.Make(8);
    cache.Use(passing);
    const std::weak_ptr<Texture2D> watched = passing;
    passing.reset();
    EXPECT_TRUE(watched.expired());
    Show(cache, {1});
    EXPECT_EQ(KeptIndices(cache, pictures), (std::vector<int> {0, 1}));
}

} // namespace
