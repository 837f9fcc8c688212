/*
 * Looks up a motion's pictures by file name and hands out shared textures whose decoding is put
 * off. Find screens the name and remembers each answer; Decode does the file checks, cheapest
 * first, and charges the picture's pixels to the budget. The budget and the remembered answers
 * last as long as the library object, so the order of lookups decides which pictures still fit.
 */
#include "DataModel/Motions/PictureLibrary.h"

#include "DataModel/Motions/FolderPath.h"
#include "DataModel/Motions/PictureFileName.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PictureFile.h"
#include "Engine/Core/PngCodec.h"

#include <span>
#include <system_error>

namespace kelo {
namespace {

std::span<const std::uint8_t> AsBytes(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

PictureLibrary::PictureLibrary(const std::filesystem::path& folder, std::int64_t pixelBudget)
    : _folder(folder.empty() ? folder : FolderPath::Normalized(folder))
    , _pixelBudget(pixelBudget)
    , _pixelsLeft(pixelBudget)
{
}

PictureLibrary::Found PictureLibrary::Find(const std::string& name)
{
    if (!PictureFileName::IsPlain(name))
        return {nullptr, PictureState::Rejected};
    if (_folder.empty())
        return {};
    if (const auto found = _found.find(name); found != _found.end())
        return found->second;
    // Failures are remembered as well, so a file that appears later is not noticed by this
    // library.
    return _found[name] = Decode(name);
}

PictureLibrary::Found PictureLibrary::Decode(const std::string& name)
{
    const auto file = _folder / name;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    // Tested after the existence check, so an absent file still reads Missing once the budget is
    // spent.
    if (_overBudget)
        return {nullptr, PictureState::Rejected};
    const auto opened = engine::PictureFile::Open(file, engine::Texture2D::kMaxLoadBytes);
    if (!opened.file)
        return {nullptr,
            opened.failure == engine::ReadFailure::OverLimit ? PictureState::Rejected : PictureState::Unreadable};
    const auto header = engine::PngCodec::ReadHeader(*opened.file);
    if (!header.ok)
        return {nullptr, PictureState::Unreadable};
    const auto limit = static_cast<std::uint32_t>(engine::Texture2D::kMaxLoadSide);
    if (header.width > limit || header.height > limit)
        return {nullptr, PictureState::Rejected};
    // Widened before multiplying, so the product cannot overflow 32 bits.
    const auto pixels = static_cast<std::int64_t>(header.width) * static_cast<std::int64_t>(header.height);
    // An exact fit passes: with 100 pixels left, a 10 x 10 picture is taken and leaves 0. The flag
    // then refuses even smaller new files, which also keeps the warning to one.
    if (pixels > _pixelsLeft) {
        _overBudget = true;
        engine::Log::Warning("motion pictures: " + file.string() + " and the pictures after it are not loaded: "
            + "the motion's pictures would take more than " + std::to_string(_pixelBudget) + " pixels");
        return {nullptr, PictureState::Rejected};
    }
    // Decoded when first shown. Not reported: the scene plays without a picture, and its file stays.
    auto picture = Deferred(opened.file);
    if (!picture)
        return {nullptr, PictureState::Unreadable};
    // Charged only once a texture exists, so a failed picture uses up no budget.
    _pixelsLeft -= pixels;
    return {std::move(picture), PictureState::Present};
}

PictureLibrary::Picture PictureLibrary::Deferred(const std::shared_ptr<const engine::PictureFile>& file)
{
    if (engine::PictureFile::CanHoldMore())
        return engine::Texture2D::Deferred(file);
    // Out of descriptors to spare: the bytes stay in memory instead, and the file closes.
    const auto bytes = file->Read();
    return bytes ? engine::Texture2D::Deferred(AsBytes(bytes.bytes)) : nullptr;
}

} // namespace kelo
