#include "DataModel/Motions/SceneInfo.h"

#include "DataModel/Motions/FolderPath.h"
#include "DataModel/Motions/PictureFileName.h"

#include <system_error>

namespace kelo {
namespace {

SceneInfo::Picture CopyOf(const SceneInfo::Picture& picture)
{
    return picture ? std::make_shared<engine::Texture2D>(*picture) : nullptr;
}

// The decoder and the capped reader both say "over the limit" when a file breaks the limits.
bool IsOverLimit(const engine::IoResult& result)
{
    return result.message.find("over the limit") != std::string::npos;
}

} // namespace

SceneInfo::SceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime, Picture picture)
{
    ControlInfo = std::move(controlInfo);
    PlayTime = playTime;
    TakePicture(std::move(picture));
    ImageFilename = PictureFileName::Now();
}

SceneInfo::SceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime, std::string imageFileName,
    const std::filesystem::path& path)
{
    ControlInfo = std::move(controlInfo);
    PlayTime = playTime;
    ImageFilename = std::move(imageFileName);
    LoadImage(path);
}

SceneInfo::SceneInfo(const SceneInfo& sceneInfo)
    : SceneInfoT<IControlInfo>()
{
    ControlInfo = sceneInfo.ControlInfo ? sceneInfo.ControlInfo->Duplicate() : nullptr;
    PlayTime = sceneInfo.PlayTime;
    TakePicture(CopyOf(sceneInfo._texture));
    ImageFilename = PictureFileName::Now();
}

void SceneInfo::SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, Picture picture)
{
    ControlInfo = std::move(controlInfo);
    TakePicture(std::move(picture));
    ImageFilename = PictureFileName::Now();
}

void SceneInfo::SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime, Picture picture)
{
    ControlInfo = std::move(controlInfo);
    PlayTime = playTime;
    TakePicture(std::move(picture));
}

void SceneInfo::SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime)
{
    ControlInfo = std::move(controlInfo);
    PlayTime = playTime;
}

engine::IoResult SceneInfo::SaveImage(const std::filesystem::path& path)
{
    if (!_texture)
        return engine::IoResult::Success();
    if (!PictureFileName::IsPlain(ImageFilename))
        return engine::IoResult::Failure("picture name \"" + ImageFilename + "\" is not a plain file name");
    auto result = _texture->SaveImageFile(path / ImageFilename);
    if (result.ok)
        _writtenFolder = FolderPath::Normalized(path);
    return result;
}

void SceneInfo::LoadImage(const std::filesystem::path& path)
{
    if (!PictureFileName::IsPlain(ImageFilename)) {
        _pictureState = PictureState::Rejected;
        _texture.reset();
        return;
    }
    // Without a folder (a packaged motion) there is nowhere to look: never the working folder.
    const auto file = path / ImageFilename;
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(file, error))
        return;
    auto picture = std::make_shared<engine::Texture2D>(
        kDefaultPictureWidth, kDefaultPictureHeight, engine::TextureFormat::RGB24);
    const auto loaded = picture->LoadImageFile(file);
    if (!loaded.ok) {
        // Not reported: the scene plays without a picture and the next save drops the file.
        _texture.reset();
        _pictureState = IsOverLimit(loaded) ? PictureState::Rejected : PictureState::Unreadable;
        return;
    }
    _texture = std::move(picture);
    _pictureState = PictureState::Present;
    _writtenFolder = FolderPath::Normalized(path);
}

bool SceneInfo::IsPictureWrittenTo(const std::filesystem::path& path) const
{
    return _texture && !_writtenFolder.empty() && _writtenFolder == FolderPath::Normalized(path);
}

void SceneInfo::TakePicture(Picture picture)
{
    _texture = std::move(picture);
    _pictureState = _texture ? PictureState::Present : PictureState::Missing;
    _writtenFolder.clear();
}

} // namespace kelo
