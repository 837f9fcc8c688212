#include "FuzzSupport.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/SceneClipboardForm.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any clipboard text is read without a crash, and scenes read from it come back the same when
// copied again: the values the reader lets through are all ones the writer keeps as they are.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = kelo::SceneClipboardForm::Read(text);
    // Other text is ignored: no scene and nothing to tell.
    fuzzing::Require(read.isScenes || (read.scenes.empty() && read.message.empty()), "other text gives no scene");
    fuzzing::Require(
        !read.isScenes || read.scenes.empty() != read.message.empty(), "a refusal says why, and only a refusal");
    if (read.scenes.empty())
        return 0;
    const auto again = kelo::SceneClipboardForm::Read(kelo::SceneClipboardForm::Write(read.scenes));
    fuzzing::Require(again.scenes.size() == read.scenes.size(), "copied again, every scene reads");
    for (std::size_t i = 0; i < read.scenes.size(); ++i) {
        const auto& a = *read.scenes[i];
        const auto& b = *again.scenes[i];
        const auto sa = kelo::QuarnControlInfo::From(a.ControlInfo);
        const auto sb = kelo::QuarnControlInfo::From(b.ControlInfo);
        fuzzing::Require(
            a.PlayTime == b.PlayTime && sa->Pose == sb->Pose && sa->Speed == sb->Speed && sa->Sound == sb->Sound,
            "copied again, a scene keeps its values");
        fuzzing::Require(static_cast<bool>(a.Texture()) == static_cast<bool>(b.Texture())
                && (!a.Texture() || *a.Texture() == *b.Texture()),
            "copied again, a scene keeps its picture");
    }
    return 0;
}
