/*
 * Manages a live scene's snapshot, play time and picture, along with the folder known to hold that
 * picture. Setting a picture forgets that folder, while a successful save or load records it, and
 * comparing it with a target folder tells whether the picture is already there. Folders are
 * compared in their normalised spelling, so both sides must go through the same normalisation.
 */
#include "DataModel/Motions/SceneInfo.h"

#include "DataModel/Motions/FolderPath.h"
#include "DataModel/Motions/PictureFileName.h"

namespace kelo {
namespace {

// Copies the texture itself, not just the pointer, so a duplicated scene does not share its
// picture with the source; null stays null.
SceneInfo::Picture CopyOf(const SceneInfo::Picture& picture)
{
    return picture ? std::make_shared<engine::Texture2D>(*picture) : nullptr;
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
    // Runs after ImageFilename is set, since the lookup uses that name.
    LoadImage(path);
}

SceneInfo::SceneInfo(
    std::shared_ptr<IControlInfo> controlInfo, float playTime, std::string imageFileName, PictureLibrary& pictures)
{
    ControlInfo = std::move(controlInfo);
    PlayTime = playTime;
    ImageFilename = std::move(imageFileName);
    LoadImage(pictures);
}

// The base starts empty and the body fills each field, because the base's own copy would share the
// snapshot. The new file name keeps the duplicate's picture from being saved over the source's.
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
    // Although the file name stays, this forgets the written folder, so the new picture counts as
    // unsaved.
    TakePicture(std::move(picture));
}

void SceneInfo::SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime)
{
    // The picture, its state and its written folder are untouched, so a change of snapshot or time
    // alone does not make the picture count as unsaved.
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
    // A failed write leaves the earlier record as it was, so the picture is not taken to be in
    // this folder because of it.
    if (result.ok)
        _writtenFolder = FolderPath::Normalized(path);
    return result;
}

void SceneInfo::LoadImage(const std::filesystem::path& path)
{
    PictureLibrary pictures(path);
    LoadImage(pictures);
}

void SceneInfo::LoadImage(PictureLibrary& pictures)
{
    auto found = pictures.Find(ImageFilename);
    // No file of that name: the scene keeps the picture it had.
    if (found.state == PictureState::Missing)
        return;
    // For an unreadable or rejected file the found picture is null, so this drops the old one and
    // the state keeps the reason.
    _texture = std::move(found.picture);
    _pictureState = found.state;
    _writtenFolder = _texture ? pictures.Folder() : std::filesystem::path();
}

bool SceneInfo::IsPictureWrittenTo(const std::filesystem::path& path) const
{
    // An empty folder means "not written anywhere" and must not match, whatever the given path
    // normalises to.
    return _texture && !_writtenFolder.empty() && _writtenFolder == FolderPath::Normalized(path);
}

void SceneInfo::TakePicture(Picture picture)
{
    _texture = std::move(picture);
    _pictureState = _texture ? PictureState::Present : PictureState::Missing;
    _writtenFolder.clear();
}

} // namespace kelo
