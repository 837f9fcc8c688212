#include "Engine/Core/AtomicFile.h"
#include "FuzzSupport.h"
#include "Quarn/Scripts/MotionArchive.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::MuteLog();
    return 0;
}

namespace {

namespace fs = std::filesystem;

// What an unpacked archive may leave: one document at the top, plain pictures in "images".
bool IsMotionFolder(const fs::path& folder)
{
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto status = fs::symlink_status(entry.path());
        if (entry.path().filename() == "images" && fs::is_directory(status)) {
            for (const auto& picture : fs::directory_iterator(entry.path()))
                if (!fs::is_regular_file(fs::symlink_status(picture.path())))
                    return false;
            continue;
        }
        if (!fs::is_regular_file(status) || entry.path().extension() != ".quarn"
            || fs::file_size(entry.path()) > kelo::QuarnMotionDocument::kMaxBytes)
            return false;
        ++documents;
    }
    return documents == 1;
}

} // namespace

// Any file is judged without a crash; whatever is unpacked stays inside the folder given and has
// the layout of a motion folder, and nothing else appears beside it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto scratch = fuzzing::ScratchFolder() / "archive";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "into");
    const auto file = scratch / "motion.kelo";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzing::Require(engine::AtomicFile::WriteAtomically(file, bytes).ok, "the input file is written");

    const auto unpacked = kelo::MotionArchive::Unpack(file, scratch / "into");
    int beside = 0;
    for (const auto& entry : fs::directory_iterator(scratch))
        beside += entry.path() == file || entry.path() == scratch / "into" ? 0 : 1;
    fuzzing::Require(beside == 0, "nothing is written beside the folder unpacked into");
    if (unpacked)
        fuzzing::Require(IsMotionFolder(scratch / "into"), "an unpacked archive is a motion folder");
    return 0;
}
