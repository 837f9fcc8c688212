/*
 * Exercises a picture class from raw pixel layout up to file-backed, lazily decoded pictures.
 * Small test pictures come from Pattern, either painted straight into a texture or packed into PNG
 * bytes by CraftedPng, so a wrong row, channel or format shows up as a pixel mismatch. Failure
 * tests copy the texture first and compare afterwards, since a refused load or size has to leave
 * it untouched. The later tests follow a picture from undecoded to decoded and back to released
 * pixels, and check which operations move its version number.
 */
#include "Engine/Core/Texture2D.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/PngCodec.h"
#include "tests/Engine/Core/CraftedPng.h"
#include "tests/Engine/Core/FilePictures.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;
using testing_support::CraftedPng;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Every pixel different, alpha included.
Color32 Pattern(int x, int y)
{
    // Example: Pattern(2, 1) is {90, 70, 2, 246}. The casts wrap modulo 256, so red climbs only up
    // to x = 6 (250), and x = 7 gives 290 - 256 = 34.
    return {std::uint8_t(10 + x * 40), std::uint8_t(20 + y * 50), std::uint8_t(x * y), std::uint8_t(255 - x - 7 * y)};
}

Texture2D Patterned(int width, int height, TextureFormat format)
{
    Texture2D texture(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Pattern(x, y));
    return texture;
}

// Here Pattern's y counts rows from the top of the file, while Patterned counts them from the
// bottom. The decoded picture is therefore Patterned upside down, so compare it with another
// decoded picture and not with Patterned.
Bytes CraftedRgb(int width, int height)
{
    return CraftedPng::Make(width, height, false, Pattern);
}

} // namespace

TEST(Texture2D, PixelsAreStoredBottomRowFirst)
{
    Texture2D texture(3, 2, TextureFormat::RGB24);
    texture.SetPixel(1, 0, {1, 2, 3, 0});
    texture.SetPixel(0, 1, {4, 5, 6, 0});

    const auto pixels = texture.Pixels();
    ASSERT_EQ(pixels.size(), 18u);
    // At three bytes per pixel and no row padding, a row takes 9 bytes. Pixel (1, 0) therefore
    // starts at byte 3 and pixel (0, 1), one row up, at byte 9.
    EXPECT_EQ((Bytes {pixels[3], pixels[4], pixels[5]}), (Bytes {1, 2, 3}));
    EXPECT_EQ((Bytes {pixels[9], pixels[10], pixels[11]}), (Bytes {4, 5, 6}));
    // RGB24 has no alpha to keep.
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32 {1, 2, 3, 255}));
}

TEST(Texture2D, RejectsBadCoordinatesAndSizesBeforeChanging)
{
    Texture2D texture = Patterned(3, 2, TextureFormat::RGBA32);
    const Texture2D before = texture;
    for (auto [x, y] : std::vector<std::pair<int, int>> {{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_THROW(texture.GetPixel(x, y), engine::RangeError) << x << "," << y;
        EXPECT_THROW(texture.SetPixel(x, y, {}), engine::RangeError) << x << "," << y;
    }
    EXPECT_THROW(texture.Reinitialize(0, 5), engine::RangeError);
    EXPECT_THROW(texture.Reinitialize(4, -1, TextureFormat::RGB24), engine::RangeError);
    EXPECT_EQ(texture, before);
}

TEST(Texture2D, ReinitializeChangesSizeAndFormatAndClears)
{
    Texture2D texture = Patterned(3, 2, TextureFormat::RGBA32);
    texture.Reinitialize(5, 4, TextureFormat::RGB24);
    EXPECT_EQ(texture, Texture2D(5, 4, TextureFormat::RGB24));
    EXPECT_EQ(texture.Pixels().size(), 60u);
    EXPECT_EQ(texture.GetPixel(4, 3), (Color32 {0, 0, 0, 255}));
}

// The name serves twice: GoogleTest appends it to the test's name, so it must be unique in the
// suite and made of letters, digits or underscores, and PrintTo shows it in failure output in
// place of a raw byte dump.
struct RoundTripCase {
    const char* name;
    int width;
    int height;
    TextureFormat format;

    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class Texture2DRoundTrip : public ::testing::TestWithParam<RoundTripCase> { };

TEST_P(Texture2DRoundTrip, DecodesWhatItEncoded)
{
    const auto& param = GetParam();
    const Texture2D original = Patterned(param.width, param.height, param.format);
    const auto png = original.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    // Starts in the opposite format, so the load must take the format from the file and cannot
    // pass by keeping what was there.
    Texture2D loaded(1, 1, param.format == TextureFormat::RGB24 ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded, original);
}

INSTANTIATE_TEST_SUITE_P(Cases, Texture2DRoundTrip,
    ::testing::Values(RoundTripCase {"Rgb3x2", 3, 2, TextureFormat::RGB24},
        RoundTripCase {"Rgba3x2", 3, 2, TextureFormat::RGBA32}, RoundTripCase {"Rgb1x1", 1, 1, TextureFormat::RGB24},
        RoundTripCase {"Rgba5x7", 5, 7, TextureFormat::RGBA32}),
    [](const auto& info) { return std::string(info.param.name); });

// Together with the round trip this pins the encoder's orientation too.
TEST(Texture2D, FirstPngRowBecomesTheTopRow)
{
    for (bool alpha : {false, true}) {
        Texture2D texture(1, 1);
        ASSERT_TRUE(texture.LoadImage(CraftedPng::Make(3, 2, alpha, Pattern))) << alpha;

        EXPECT_EQ(texture.Format(), alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
        ASSERT_EQ(texture.Width(), 3);
        ASSERT_EQ(texture.Height(), 2);
        // Gives the colour the file holds at a row counted from the top. With two rows, texture
        // row 0 is file row 1, so the bottom-left pixel is Pattern(0, 1) = {10, 70, 0, 248}, with
        // alpha 255 when the file carries none.
        const auto expect = [&](int x, int rowFromTop) {
            auto c = Pattern(x, rowFromTop);
            c.a = alpha ? c.a : 255;
            return c;
        };
        EXPECT_EQ(texture.GetPixel(0, 0), expect(0, 1)) << "bottom-left";
        EXPECT_EQ(texture.GetPixel(2, 1), expect(2, 0)) << "top-right";
    }
}

TEST(Texture2D, LoadsPicturesUpToTheSideLimit)
{
    for (auto [w, h] : std::vector<std::pair<int, int>> {{4096, 1}, {1, 4096}}) {
        Texture2D texture(1, 1);
        EXPECT_TRUE(texture.LoadImage(CraftedRgb(w, h))) << w << "x" << h;
        EXPECT_EQ(texture.Width() * texture.Height(), 4096);
    }
}

// The bytes come from a function rather than a buffer, so a file is built when its test runs and
// not while the cases are being registered.
struct MalformedCase {
    const char* name;
    std::function<Bytes()> bytes;

    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class Texture2DMalformed : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(Texture2DMalformed, FailsAndLeavesTheTextureAsItWas)
{
    Texture2D texture = Patterned(2, 2, TextureFormat::RGBA32);
    const Texture2D before = texture;
    EXPECT_FALSE(texture.LoadImage(GetParam().bytes()));
    EXPECT_EQ(texture, before);
}

// Declares a size the data does not match, since the contents remain those of a 3x2 picture. At
// 70000 x 70000 the pixel count is 4.9 billion, more than 32 bits hold, so a 32-bit product could
// not be relied on to refuse it.
Bytes Patched(std::uint32_t width, std::uint32_t height)
{
    auto png = CraftedRgb(3, 2);
    CraftedPng::PatchSize(png, width, height);
    return png;
}

// The size must not exceed the file's length, or resize would pad with zeros. A cut at 20 keeps
// the 8 signature bytes, the first chunk's length and type, and the width, but loses the height.
Bytes Truncated(Bytes png, std::size_t size)
{
    png.resize(size);
    return png;
}

INSTANTIATE_TEST_SUITE_P(Cases, Texture2DMalformed,
    ::testing::Values(MalformedCase {"Empty", [] { return Bytes {}; }},
        MalformedCase {"TruncatedHeader", [] { return Truncated(CraftedRgb(3, 2), 20); }},
        MalformedCase {"Garbage",
            [] {
                Bytes bytes(512);
                std::mt19937 random(7);
                for (auto& b : bytes)
                    b = static_cast<std::uint8_t>(random());
                return bytes;
            }},
        MalformedCase {"TruncatedData",
            [] {
                const auto png = CraftedRgb(64, 64);
                return Truncated(png, png.size() / 2);
            }},
        MalformedCase {"DeclaredTooWide", [] { return Patched(5000, 10); }},
        MalformedCase {"DeclaredHuge", [] { return Patched(70000, 70000); }},
        // Complete, valid files that are merely too large.
        MalformedCase {"ValidButTooWide", [] { return CraftedRgb(4097, 1); }},
        MalformedCase {"ValidButTooTall", [] { return CraftedRgb(1, 4097); }},
        MalformedCase {"BufferOver16MiB",
            [] {
                auto png = CraftedRgb(3, 2);
                png.resize(Texture2D::kMaxLoadBytes + 1);
                return png;
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Found by fuzzing: libpng allocates a chunk's declared length before reading it, so 41 bytes
// claiming a 1.3 GB chunk made it allocate 1.3 GB. Such a file is refused before libpng sees it.
TEST(Texture2D, RefusesAChunkLongerThanTheFileBeforeDecoding)
{
    auto png = CraftedRgb(3, 2);
    // A chunk begins with its length, four bytes with the highest first, followed by its
    // four-letter type. The first four bytes here read as the 1347440199 in the message expected
    // below.
    const std::uint8_t hugeChunk[] = {0x50, 0x50, 0x4E, 0x47, 'e', 'X', 'I', 'f'};
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, contents 13 and
    // checksum 4. The header has to stay first, so the bad chunk goes in at offset 33.
    const std::size_t afterHeader = 8 + 25;
    png.insert(png.begin() + afterHeader, std::begin(hugeChunk), std::end(hugeChunk));
    Texture2D texture = Patterned(2, 2, TextureFormat::RGBA32);
    const auto result = engine::PngCodec::Decode(png, texture);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("chunk eXIf of 1347440199 bytes runs past the end of the file"), std::string::npos)
        << result.message;
    EXPECT_EQ(texture, Patterned(2, 2, TextureFormat::RGBA32));
}

TEST(Texture2D, SurvivesRandomlyCorruptedFiles)
{
    const auto valid = Patterned(16, 12, TextureFormat::RGBA32).EncodeToPNG();
    std::mt19937 random(1234);
    for (int i = 0; i < 500; ++i) {
        auto bytes = valid;
        // One to eight flips are made. The value XORed in is 1 to 255 and never 0, so each flip
        // alters its byte, though two flips on the same byte can cancel out.
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        // Every other file gets valid checksums, so libpng decodes the corrupted data itself.
        if (i % 2 == 1)
            CraftedPng::FixChunkCrcs(bytes);

        Texture2D texture = Patterned(2, 2, TextureFormat::RGB24);
        const Texture2D before = texture;
        // Either result is acceptable, because some changes leave a readable file. A success must
        // yield a size within the limit and a buffer to match, and a failure must leave the old
        // texture.
        if (texture.LoadImage(bytes)) {
            EXPECT_LE(texture.Width(), Texture2D::kMaxLoadSide);
            EXPECT_EQ(
                texture.Pixels().size(), std::size_t(texture.Width() * texture.Height() * texture.BytesPerPixel()));
        } else {
            EXPECT_EQ(texture, before) << "iteration " << i;
        }
    }
}

TEST(Texture2D, SavesAndLoadsFiles)
{
    testing_support::TempDir dir;
    const Texture2D original = Patterned(4, 3, TextureFormat::RGB24);
    const auto saved = original.SaveImageFile(dir / "scene.png");
    ASSERT_TRUE(saved.ok) << saved.message;

    Texture2D loaded(240, 200);
    const auto result = loaded.LoadImageFile(dir / "scene.png");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(loaded, original);

    const auto missing = loaded.LoadImageFile(dir / "missing.png");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("missing.png"), std::string::npos);
    EXPECT_EQ(loaded, original);
}

TEST(Texture2D, ADeferredPictureIsDecodedAtItsFirstReadAsALoadedOneWouldBe)
{
    const Bytes png = CraftedRgb(3, 2);
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(png));
    // Each entry is a read through a const reference that has to trigger decoding by itself. The
    // loop makes a new deferred picture per entry, because the first read would leave it decoded
    // for the next.
    const struct {
        const char* name;
        std::function<void(const Texture2D&)> read;
    } reads[] = {
        {"the pixels", [](const Texture2D& t) { (void)t.Pixels(); }},
        {"a pixel", [](const Texture2D& t) { (void)t.GetPixel(2, 1); }},
        {"the format", [](const Texture2D& t) { (void)t.Format(); }},
        {"a comparison", [&](const Texture2D& t) { (void)(t == loaded); }},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        const auto deferred = Texture2D::Deferred(png);
        ASSERT_TRUE(deferred);
        // The size is the header's; the bytes save as they were read.
        EXPECT_EQ(deferred->Width(), 3);
        EXPECT_EQ(deferred->Height(), 2);
        EXPECT_EQ(deferred->EncodeToPNG(), png);
        const Texture2D copy = *deferred;
        const auto version = deferred->Version();
        // Asking for the size, the encoded bytes, a copy and the version must not have decoded
        // anything.
        EXPECT_FALSE(deferred->IsDecoded());
        r.read(*deferred);
        EXPECT_TRUE(deferred->IsDecoded());
        EXPECT_EQ(deferred->Version(), version) << "decoding is no edit";
        EXPECT_EQ(*deferred, loaded);
        EXPECT_FALSE(deferred->IsUndecodable());
        EXPECT_FALSE(copy.IsDecoded());
        EXPECT_EQ(copy, loaded) << "a copy decodes from the same bytes";
    }
    // An edit starts from the decoded pixels.
    const auto edited = Texture2D::Deferred(png);
    edited->SetPixel(0, 0, {1, 2, 3, 255});
    // This neighbour was never written, so its colour shows that SetPixel decoded first instead of
    // editing a blank picture.
    EXPECT_EQ(edited->GetPixel(1, 0), loaded.GetPixel(1, 0));
    EXPECT_EQ(edited->GetPixel(0, 0), (Color32 {1, 2, 3, 255}));
    // Not a PNG, or past the side limit: no picture. A good header over broken data reads black.
    EXPECT_FALSE(Texture2D::Deferred(Bytes {1, 2, 3}));
    EXPECT_FALSE(Texture2D::Deferred(CraftedRgb(Texture2D::kMaxLoadSide + 1, 1)));
    Bytes broken = png;
    // A PNG ends with a 12-byte end chunk, so cutting 20 bytes also takes 8 from the chunk before
    // it. The header stays whole, which is why a picture with a size and format is still returned.
    broken.resize(broken.size() - 20);
    const auto black = Texture2D::Deferred(broken);
    ASSERT_TRUE(black);
    EXPECT_TRUE(black->IsUndecodable());
    EXPECT_EQ(black->Format(), TextureFormat::RGB24);
    EXPECT_EQ(black->GetPixel(2, 1), (Color32 {0, 0, 0, 255}));
}

TEST(Texture2D, EveryEditChangesTheVersionReadsAndFailedLoadsDoNot)
{
    const Texture2D source(2, 2);
    const struct {
        const char* name;
        std::function<void(Texture2D&)> edit;
        bool changes;
    } cases[] = {
        {"set a pixel",
            [](Texture2D& t) {
                t.SetPixel(1, 1, {1, 2, 3, 4});
            },
            true},
        {"reinitialize", [](Texture2D& t) { t.Reinitialize(3, 3); }, true},
        {"write through the pixels", [](Texture2D& t) { t.Pixels()[0] = 9; }, true},
        {"load a picture", [](Texture2D& t) { EXPECT_TRUE(t.LoadImage(Texture2D(1, 1).EncodeToPNG())); }, true},
        {"fail to load", [](Texture2D& t) { EXPECT_FALSE(t.LoadImage(std::string_view("not a png"))); }, false},
        {"read",
            [](Texture2D& t) {
                std::as_const(t).Pixels();
                t.GetPixel(0, 0);
                (void)t.EncodeToPNG();
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture = source;
        const auto before = texture.Version();
        c.edit(texture);
        EXPECT_EQ(texture.Version() != before, c.changes);
    }
    // A copy shows the same picture under the same version; a separate edit never repeats one.
    Texture2D a(1, 1), b(1, 1);
    // Same size and same blank content, yet different versions: an equal version means the same
    // picture, but a different one does not prove that the pixels differ.
    EXPECT_NE(a.Version(), b.Version());
    b = a;
    EXPECT_EQ(a.Version(), b.Version());
    EXPECT_EQ(a, b);
}

TEST(Texture2D, APictureReadFromAHeldFileGivesItsPixelsBackAndReadsThemAgain)
{
    testing_support::FilePictures files;
    const auto path = files.Write(3, 5, 2);
    // Read once before the loop, since later cases remove or replace the file. The first argument
    // of Write selects the colour that ColorOf returns; the others are width and height.
    const auto fileBytes = [&] {
        const auto read = engine::PictureFile::Open(path, Texture2D::kMaxLoadBytes).file->Read();
        return Bytes(read.bytes.begin(), read.bytes.end());
    }();
    // What happens to the file after it was opened: the app renames new files over old ones
    // and deletes those no scene names, but never writes into one.
    const struct {
        const char* name;
        std::function<void()> change;
    } afterOpening[] = {
        {"left as it is", [] {}},
        {"removed", [&] { std::filesystem::remove(path); }},
        {"replaced by another picture", [&] { std::filesystem::rename(files.Write(9), path); }},
    };
    for (const auto& c : afterOpening) {
        SCOPED_TRACE(c.name);
        files.Write(3, 5, 2);
        // The picture keeps the file open. On POSIX systems, removing or renaming over a path
        // leaves an already open file readable, so the changes must not affect what it decodes.
        const auto picture = testing_support::FilePictures::Open(path);
        ASSERT_TRUE(picture);
        c.change();
        EXPECT_EQ(picture->Width(), 5);
        EXPECT_FALSE(picture->IsDecoded());
        EXPECT_FALSE(picture->ReleasePixels()) << "nothing decoded to give back";
        EXPECT_EQ(picture->GetPixel(4, 1), testing_support::FilePictures::ColorOf(3));
        const auto version = picture->Version();
        EXPECT_TRUE(picture->ReleasePixels());
        EXPECT_FALSE(picture->IsDecoded());
        EXPECT_EQ(picture->Version(), version) << "giving pixels back is no edit";
        EXPECT_EQ(picture->EncodeToPNG(), fileBytes) << "saves as the file's own bytes";
        EXPECT_EQ(picture->GetPixel(0, 0), testing_support::FilePictures::ColorOf(3)) << "read again";
        EXPECT_TRUE(picture->IsDecoded());
    }
}

TEST(Texture2D, AnEditedOrInMemoryPictureKeepsItsPixels)
{
    testing_support::FilePictures files;
    const Color32 edit {1, 2, 3, 255};
    // Pictures whose pixels must stay: an edit exists nowhere but in memory, and the last two have
    // no file to be read from again. Each maker leaves its picture decoded, so a refusal cannot
    // come from having nothing to release.
    const struct {
        const char* name;
        std::function<std::shared_ptr<Texture2D>()> make;
    } pictures[] = {
        {"edited after reading its file",
            [&] {
                auto picture = files.Make(1);
                picture->SetPixel(0, 0, edit);
                return picture;
            }},
        {"written through its pixels",
            [&] {
                auto picture = files.Make(2);
                auto pixels = picture->Pixels();
                pixels[0] = edit.r;
                pixels[1] = edit.g;
                pixels[2] = edit.b;
                return picture;
            }},
        {"deferred from bytes in memory",
            [&] {
                auto picture = Texture2D::Deferred(CraftedRgb(3, 2));
                (void)picture->Pixels();
                return picture;
            }},
        {"made in memory", [&] { return std::make_shared<Texture2D>(Patterned(3, 2, TextureFormat::RGB24)); }},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const auto picture = p.make();
        const auto before = *picture;
        EXPECT_FALSE(picture->CanReleasePixels());
        EXPECT_FALSE(picture->ReleasePixels());
        EXPECT_TRUE(picture->IsDecoded());
        EXPECT_EQ(*picture, before);
    }
}

TEST(Texture2D, AHeldFileThatIsNoPictureOrIsCutShortReadsAsBrokenData)
{
    testing_support::FilePictures files;
    const auto notPng = files.Folder() / "notes.png";
    std::ofstream(notPng) << "not a picture";
    EXPECT_FALSE(Texture2D::Deferred(engine::PictureFile::Open(notPng, Texture2D::kMaxLoadBytes).file));
    EXPECT_FALSE(Texture2D::Deferred(nullptr));

    // Cut short in place by another program after it was opened: black at the header's size.
    const auto path = files.Write(4, 6, 6);
    const auto picture = testing_support::FilePictures::Open(path);
    // Unlike a rename, this changes the very file the picture holds open. 40 bytes still cover the
    // 33 of signature and header chunk, so only 7 bytes of what follows remain.
    std::filesystem::resize_file(path, 40);
    EXPECT_TRUE(picture->IsUndecodable());
    EXPECT_EQ(picture->GetPixel(5, 5), (Color32 {0, 0, 0, 255}));
}

TEST(Texture2D, PixelsGivenBackFreeTheirMemory)
{
    // 768 KB of pixels: what the heap holds in use afterwards shows whether they were freed
    // or only emptied (an emptied vector keeps its storage).
    testing_support::FilePictures files;
    const auto picture = testing_support::FilePictures::Open(files.Write(1, 512, 512));
    const auto inUse = [] { return static_cast<long long>(mallinfo2().uordblks); };
    const long long before = inUse();
    (void)std::as_const(*picture).Pixels();
    const long long decoded = inUse();
    ASSERT_TRUE(picture->ReleasePixels());
    const long long released = inUse();
    if (decoded == before)
        GTEST_SKIP() << "this allocator reports no heap figures";
    // 512 * 512 pixels of 3 bytes are 786,432 bytes. The 700,000 bound sits just under that, and
    // the 100,000 one leaves room for small allocations but not for retained pixel storage.
    EXPECT_GT(decoded - before, 700'000);
    EXPECT_LT(released - before, 100'000);
}
