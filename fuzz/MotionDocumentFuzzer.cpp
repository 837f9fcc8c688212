#include "DataModel/Motions/MotionInfo.h"
#include "DataModel/Motions/SceneInfo.h"
#include "Engine/Core/Texture2D.h"
#include "FuzzSupport.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <cstddef>
#include <cstdint>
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
    if (!read.motion) {
        fuzzing::Require(!read.message.empty(), "a refused document says why");
        return 0;
    }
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
