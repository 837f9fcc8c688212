/*
 * Fuzzes the reading, writing and saving of motion documents, using real files in the scratch
 * folder. Each input becomes the document of a motion folder prepared once, is read back through
 * the folder reader, and is measured on its own by a separate JSON parse. That measured depth is
 * what the reader's refusals and acceptances are checked against. A motion that loads then goes
 * through two round trips: its stored form through text in memory, and its live form through a
 * second folder on disk that is emptied for each input.
 */
#include "DataModel/Motions/EventTimeline.h"
#include "DataModel/Motions/MotionInfo.h"
#include "DataModel/Motions/SceneInfo.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Texture2D.h"
#include "FuzzSupport.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::QuarnMotionDocument;
using kelo::QuarnMotionFolder;

// The image folder's picture and the one outside share this name, so a scene holding a texture
// under any other name has reached it by a path.
constexpr const char* kPicture = "a.png";

// A motion folder whose image folder holds one picture, and a picture beside the folder that no
// name may reach.
fs::path PrepareFolder()
{
    const auto folder = fuzzing::ScratchFolder() / "motion";
    fs::create_directories(QuarnMotionFolder::ImagesFolder(folder));
    engine::Texture2D picture(2, 2);
    picture.SetPixel(1, 0, engine::Color32 {200, 100, 50, 255});
    fuzzing::Require(picture.SaveImageFile(QuarnMotionFolder::ImagesFolder(folder) / kPicture).ok,
        "the folder's picture is written");
    // This copy has the same pixels as the inner one, so comparing pictures could not tell them
    // apart; the check on the scene's file name has to.
    fuzzing::Require(picture.SaveImageFile(fuzzing::ScratchFolder() / kPicture).ok, "the outside picture is written");
    return folder;
}

// Scenes come timeline by timeline, then by index, so the lists of two motions can be compared
// position by position.
std::vector<std::shared_ptr<kelo::SceneInfo>> ScenesOf(const kelo::MotionInfo& motion)
{
    std::vector<std::shared_ptr<kelo::SceneInfo>> scenes;
    for (const auto& [index, timeline] : motion.EventTimelines())
        for (int i = 0; i < timeline->SceneCount(); ++i)
            scenes.push_back(timeline->GetSceneInfo(i));
    return scenes;
}

bool SamePicture(const kelo::SceneInfo& a, const kelo::SceneInfo& b)
{
    // Two scenes without a picture match, one with and one without do not, and two pictures are
    // compared by content, not by pointer.
    return a.Texture() == nullptr ? b.Texture() == nullptr : b.Texture() != nullptr && *a.Texture() == *b.Texture();
}

// The deepest nesting of containers in a text, as the JSON library's own parser sees it; -1 when
// the text is not JSON.
class NestingDepth : public nlohmann::json_sax<nlohmann::json> {
public:
    // For {"a":[1]} the object opens at depth 1 and the array at 2, giving 2; a bare 5 opens
    // nothing and gives 0.
    static int Of(std::string_view text)
    {
        NestingDepth counter;
        return nlohmann::json::sax_parse(text, &counter) ? counter._deepest : -1;
    }

    // Scalars and keys leave the depth alone; returning true keeps the parser going, while false
    // would end the parse and read as -1.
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
    // The deepest value stays when a container closes, so siblings do not add up: [[],[]] gives 2,
    // not 3.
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

// Any document is loaded or refused as unreadable with a reason. A loaded motion's stored form
// writes back to a text that reads the same; its live form finds a picture only under a plain
// name in its image folder; and saving it gives a folder that loads as what was saved.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the folder and its pictures are made on the first input and reused; only the
    // document is overwritten each time.
    static const fs::path folder = PrepareFolder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = QuarnMotionFolder::DocumentPath(folder, "motion");
    fuzzing::Require(engine::AtomicFile::WriteAtomically(document, text).ok, "the input document is written");
    const auto read = QuarnMotionFolder::Read(document, QuarnMotionFolder::ImagesFolder(folder));
    const int depth = NestingDepth::Of(text);
    constexpr int kMaxDepth = QuarnMotionDocument::kMaxDepth;
    if (read.status != QuarnMotionFolder::Status::Loaded) {
        fuzzing::Require(read.status == QuarnMotionFolder::Status::Unreadable && !read.message.empty(),
            "a document that cannot be used is unreadable, with the reason");
        // Broken JSON measures -1, so it also fails this check if the reader calls it valid but
        // too deep.
        const bool refusedForDepth = read.message.starts_with(document.string() + ": valid JSON nested deeper than");
        fuzzing::Require(
            !refusedForDepth || depth > kMaxDepth, "only JSON nested past the limit is refused for its depth");
        const bool calledNotJson = read.message.starts_with(document.string() + ": not JSON at");
        // The library's parser ends its text at a NUL byte, where the reader refuses it.
        const bool hasNul = text.find('\0') != std::string_view::npos;
        fuzzing::Require(!calledNotJson || depth == -1 || hasNul, "only text that is not JSON is called not JSON");
        return 0;
    }
    // The lower bound rules out a bare scalar, which measures 0, as well as text that is not JSON.
    fuzzing::Require(depth >= 1 && depth <= kMaxDepth, "a motion read is JSON within the depth limit");

    const auto written = QuarnMotionDocument::Write(*read.stored);
    const auto reread = QuarnMotionDocument::Read(written);
    fuzzing::Require(reread.motion != nullptr, "a written motion reads back");
    // The second text is compared with the first written one, not with the input, whose spacing
    // may differ.
    fuzzing::Require(QuarnMotionDocument::Write(*reread.motion) == written, "a written motion reads back the same");

    const auto scenes = ScenesOf(*read.motion);
    for (const auto& scene : scenes)
        fuzzing::Require(!scene->Texture() || scene->ImageFilename == kPicture,
            "a picture is found only under its plain name in the image folder");

    const auto saved = fuzzing::ScratchFolder() / "saved";
    // Files left by an earlier input could otherwise stand in for ones this save failed to write.
    fs::remove_all(saved);
    fuzzing::Require(QuarnMotionFolder::Write(saved, "motion", *read.motion).ok, "a loaded motion saves");
    const auto loaded = QuarnMotionFolder::Read(
        QuarnMotionFolder::DocumentPath(saved, "motion"), QuarnMotionFolder::ImagesFolder(saved));
    fuzzing::Require(loaded.status == QuarnMotionFolder::Status::Loaded, "a saved motion loads");
    fuzzing::Require(
        QuarnMotionDocument::Write(*loaded.stored) == QuarnMotionDocument::Write(kelo::StoredMotionInfo(*read.motion)),
        "a saved motion loads as it was saved");
    const auto loadedScenes = ScenesOf(*loaded.motion);
    // This must come before the loop, which indexes both lists by the size of the first.
    fuzzing::Require(loadedScenes.size() == scenes.size(), "a saved motion loads all its scenes");
    for (std::size_t i = 0; i < scenes.size(); ++i)
        fuzzing::Require(SamePicture(*scenes[i], *loadedScenes[i]), "a saved motion loads with its pictures");
    return 0;
}
