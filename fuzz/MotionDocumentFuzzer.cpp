#include "DataModel/Motions/MotionInfo.h"
#include "DataModel/Motions/SceneInfo.h"
#include "Engine/Core/Texture2D.h"
#include "FuzzSupport.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "a.png";

// An image folder with one picture, and a picture beside the folder that no name may reach.
fs::path PrepareImages()
{
    const auto images = fuzzing::ScratchFolder() / "images";
    fs::create_directories(images);
    const engine::Texture2D picture(2, 2);
    fuzzing::Require(picture.SaveImageFile(images / kPicture).ok, "the seed picture is written");
    fuzzing::Require(picture.SaveImageFile(fuzzing::ScratchFolder() / kPicture).ok, "the outside picture is written");
    return images;
}

// The deepest nesting of containers in a text, as the JSON library's own parser sees it; -1 when
// the text is not JSON.
class NestingDepth : public nlohmann::json_sax<nlohmann::json> {
public:
    static int Of(std::string_view text)
    {
        NestingDepth counter;
        return nlohmann::json::sax_parse(text, &counter) ? counter._deepest : -1;
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Open()
    {
        _deepest = std::max(_deepest, ++_depth);
        return true;
    }
    bool Close()
    {
        --_depth;
        return true;
    }

    int _depth = 0;
    int _deepest = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::MuteLog();
    return 0;
}

// Any text is read as a motion or refused with a reason. A motion read is written back to a
// text that reads as the same motion, and its live form finds a picture only under a plain name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fs::path images = PrepareImages();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = kelo::QuarnMotionDocument::Read(text);
    const int depth = NestingDepth::Of(text);
    constexpr int kMaxDepth = kelo::QuarnMotionDocument::kMaxDepth;
    if (!read.motion) {
        fuzzing::Require(!read.message.empty(), "a refused document says why");
        const bool refusedForDepth = read.message.starts_with("nested deeper than");
        fuzzing::Require(!refusedForDepth || depth == -1 || depth > kMaxDepth,
            "only JSON nested past the limit is refused for its depth");
        return 0;
    }
    fuzzing::Require(depth >= 1 && depth <= kMaxDepth, "a motion read is JSON within the depth limit");
    const auto written = kelo::QuarnMotionDocument::Write(*read.motion);
    const auto reread = kelo::QuarnMotionDocument::Read(written);
    fuzzing::Require(reread.motion != nullptr, "a written motion reads back");
    fuzzing::Require(
        kelo::QuarnMotionDocument::Write(*reread.motion) == written, "a written motion reads back the same");

    const auto live = read.motion->ConvertToMotionInfo(images);
    for (const auto& [index, timeline] : live->EventTimelines())
        for (int i = 0; i < timeline->SceneCount(); ++i) {
            const auto scene = timeline->GetSceneInfo(i);
            fuzzing::Require(!scene->Texture() || scene->ImageFilename == kPicture,
                "a picture is found only under its plain name in the image folder");
        }
    return 0;
}
